#pragma once

#include "editor/PanelEditTypes.h"

#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QToolButton;

// A tool slot's plane list with the slot's four plane commands (new, edit, duplicate, delete)
// beside it and on the list's context menu.
class TEbeneSelector : public QWidget {
    Q_OBJECT
public:
    TEbeneSelector(const char* name, QWidget* parent);

    // The commands in the order new, edit, duplicate, delete.
    void SetActions(const std::array<QAction*, 4>& actions);
    // The planes by name; the entry of `selected` is chosen (none when it is not there).
    void ShowEbenen(const std::vector<TEbeneEintrag>& entries, const QString& selected);
    // The chosen plane's EbeneID, empty without a choice.
    QString SelectedEbeneID() const;
    QComboBox* ComboBoxFillwertEbene() const { return FEbene; }

signals:
    // The person chose another plane.
    void Picked();

private:
    bool FinUpdate = false;
    QComboBox* FEbene;
    std::array<QToolButton*, 4> FButtons{};
};
