#pragma once

#include "base/Subscription.h"

#include <QFrame>

#include <array>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class TDataModuleMain;
class TEditZahlSpin;
class TFrameToolAdjustSwivel;
class TFrameToolAdjustValue;
class TToolAdjust;

// The tool panel: the preset list with its commands (rename, add, lock, delete), the fill mode
// and, by mode, the set slot, the two raise / lower slots with the offset and the amount, or
// the swivel slot; "Übernehmen" and "Verwerfen" end the edit of the working copy. Everything
// shown comes from the tool panel's editing logic; the controls forward to it.
class TFrameToolAdjust : public QFrame {
    Q_OBJECT
public:
    explicit TFrameToolAdjust(TDataModuleMain& dm, QWidget* parent = nullptr);
    ~TFrameToolAdjust() override;

    void ReadFromStoredata();
    // The highlights of the swivel points.
    void ShowSelection();

    QComboBox* ComboBoxToollist() const { return FPresets; }
    QComboBox* ComboBoxFillMode() const { return FFillMode; }
    TEditZahlSpin* EditZahlSpinOffset() const { return FOffset; }
    QLabel* LabelBetrag() const { return FBetrag; }
    QPushButton* ButtonOk() const { return FOk; }
    QPushButton* ButtonCancel() const { return FCancel; }
    QWidget* PanelFill() const { return FPanelFill; }
    QWidget* PanelHebenSenken() const { return FPanelHebenSenken; }
    QWidget* PanelSwivel() const { return FPanelSwivel; }
    TFrameToolAdjustValue* Value(int i) const { return FValues[std::size_t(i)]; }
    TFrameToolAdjustSwivel* Swivel() const { return FSwivel; }
    QMenu* PopupMenu() const { return FMenu; }

private:
    void Change();
    void ShowLayout();

    TDataModuleMain& FDm;
    TToolAdjust& FLogic;
    bool FinUpdate = true;
    QComboBox* FPresets;
    QToolBar* FToolBar;
    QMenu* FMenu;
    QComboBox* FFillMode;
    QWidget* FPanelFill;
    QWidget* FPanelHebenSenken;
    QWidget* FPanelSwivel;
    std::array<TFrameToolAdjustValue*, 3> FValues{};
    TFrameToolAdjustSwivel* FSwivel;
    TEditZahlSpin* FOffset;
    QLabel* FBetrag;
    QPushButton* FOk;
    QPushButton* FCancel;
    TSubscription FShowId; // ends the refresh with the panel
};
