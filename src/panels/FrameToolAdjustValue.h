#pragma once

#include "model/ToolDataTypes.h"

#include <QFrame>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TEbeneSelector;
class TEditZahlSpin;
class TToolAdjust;
class TToolAdjustValue;

// One value slot of the working tool: "Füllwert von:" in set mode, "Minuend:" and
// "Subtrahend:" in raise / lower mode. The source list chooses a constant (with the button that
// copies a measurement point's depth into it and the pipette), a plane (with the slot's plane
// commands) or a measurement point's depth; the set slot also has the offset and the sum. The
// rows shown follow the source.
class TFrameToolAdjustValue : public QFrame {
    Q_OBJECT
public:
    TFrameToolAdjustValue(int index, QWidget* parent = nullptr);

    // The tool panel's logic, the slot's four plane actions (add, edit, duplicate, delete) and
    // its pipette.
    void InitFrame(TToolAdjust* tool, const std::array<QAction*, 4>& planeActions,
                   QAction* pipette);
    void ReadFromStoredata();

    QLabel* LabelCaption() const { return FCaption; }
    QComboBox* ComboBoxFillwert() const { return FSource; }
    TEditZahlSpin* EditZahlSpinFillWert() const { return FKonst; }
    QToolButton* ToolButtonMPQuelle() const { return FMPQuelle; }
    QMenu* PopupMenuMPQuelle() const { return FMenu; }
    QComboBox* ComboBoxFillwertEbene() const;
    QLabel* LabelMPTiefe() const { return FWert; }
    TEditZahlSpin* EditZahlSpinOffset() const { return FOffset; }
    QLabel* LabelSumme() const { return FSumme; }
    QWidget* KonstRow() const { return FKonstRow; }
    QWidget* EbeneRow() const;
    QWidget* WertRow() const { return FWertRow; }
    QWidget* OffsetRow() const { return FOffsetRow; }
    QWidget* SummeRow() const { return FSummeRow; }

private:
    void Change();
    TToolAdjustValue& Logic() const;

    int FIndex;
    bool FinUpdate = true;
    TToolAdjust* FTool = nullptr;
    QLabel* FCaption;
    QComboBox* FSource;
    QWidget* FKonstRow;
    TEditZahlSpin* FKonst;
    QToolButton* FMPQuelle;
    QMenu* FMenu;
    QToolButton* FPipette;
    TEbeneSelector* FEbeneRow;
    QWidget* FWertRow;
    QLabel* FWert;
    QWidget* FOffsetRow;
    TEditZahlSpin* FOffset;
    QWidget* FSummeRow;
    QLabel* FSumme;
    QCheckBox* FAdjust;
};
