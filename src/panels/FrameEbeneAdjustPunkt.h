#pragma once

#include "model/EbeneDataTypes.h"

#include <QFrame>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;
class TEbenePunktAdjust;
class TEditZahlSpin;

// One point (A, B or C) of a plane: where its depth comes from (the depth map, a constant or a
// measurement point), the constant with the button that copies a value into it and the
// pipette, the value found now, the offset and the sum. The plane panel shows the points of its
// working copy; the swivel panel those of the tool's destination plane, where the depth-map
// source reads "Schwenkpunkt" and the value "Zielwert".
//
// The panel shows TEbenePunktAdjust and forwards the person's changes to it; PanelSelect lights
// up sky blue while the point's handle is under the pointer or the point is the pipette target.
class TFrameEbeneAdjustPunkt : public QFrame {
    Q_OBJECT
public:
    TFrameEbeneAdjustPunkt(TEbenenPunkt punkt, bool swivel, QWidget* parent = nullptr);

    // The point's logic and the pipette action of its constant.
    void InitFrame(TEbenePunktAdjust* logic, QAction* pipette);
    // Fills the controls from the point.
    void ReadFromStoredata();

    bool Select() const { return FSelect; }
    void SetSelect(bool value);

    TEbenenPunkt Punkt() const { return FPunkt; }
    QComboBox* ComboBoxValueSrc() const { return FValueSrc; }
    TEditZahlSpin* EditZahlSpinFillWert() const { return FKonst; }
    TEditZahlSpin* EditZahlSpinOffset() const { return FOffset; }
    QToolButton* ToolButtonMPQuelle() const { return FMPQuelle; }
    QMenu* PopupMenuMPQuelle() const { return FMenu; }
    QLabel* LabelTiefe() const { return FWert; }
    QLabel* LabelSumme() const { return FSumme; }
    QWidget* KonstRow() const { return FKonstRow; }
    QWidget* WertRow() const { return FWertRow; }

private:
    void Change();

    TEbenenPunkt FPunkt;
    bool FSwivel;
    bool FinUpdate = true;
    bool FSelect = false;
    TEbenePunktAdjust* FLogic = nullptr;
    QFrame* FPanelSelect;
    QGroupBox* FGroup;
    QComboBox* FValueSrc;
    QWidget* FKonstRow;
    TEditZahlSpin* FKonst;
    QToolButton* FMPQuelle;
    QMenu* FMenu;
    QToolButton* FPipette;
    QWidget* FWertRow;
    QLabel* FWert;
    TEditZahlSpin* FOffset;
    QLabel* FSumme;
    QCheckBox* FAdjust;
};
