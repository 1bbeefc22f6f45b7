#pragma once

#include <QFrame>

class QHBoxLayout;
class QAction;
class QToolButton;
class TEditZahlSpin;

// One option panel of the top tool bar: a row of controls in a flat frame, shown only with the
// tools it belongs to.
class TOptionPanel : public QFrame {
    Q_OBJECT
public:
    TOptionPanel(const char* name, QWidget* parent);

    QHBoxLayout* Row() const { return FRow; }
    QToolButton* AddAction(QAction* action);
    void AddSeparator();
    // A caption and its number field (range, step), named as given.
    TEditZahlSpin* AddField(const char* name, const QString& caption, int min, int max,
                            int step = 1);

private:
    QHBoxLayout* FRow;
};
