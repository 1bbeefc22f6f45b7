#pragma once

#include <QWidget>

class QComboBox;
class TDataModuleMain;
class TEditZahlSpin;
class TOptionPanel;
struct TToolOptionPanels;

// The mask part of the top tool bar's option panels: PanelMask (the mask selector, the edit
// mode buttons of PanelMaskEdit and the mask commands), PanelMaskWizardParameter (detection
// mode and tolerance), PanelMaskSobelParameter (threshold) and PanelMaskMagnetParameter (search
// radius). The fields forward their values to the mask-tool settings; while the threshold field
// has the focus the Sobel edges are shown over the picture.
class TMaskOptions : public QWidget {
    Q_OBJECT
public:
    TMaskOptions(TDataModuleMain& dm, QWidget* parent = nullptr);

    // Shows the panels of the active tool.
    void ShowTool(const TToolOptionPanels& panels);
    // The fields take the settings' values where they differ.
    void ShowSettings();
    // The detection modes' names from the message table.
    void ShowTexts();
    // Refills the mask selector from the mask list unless it already shows the current mask
    // under its name.
    void UpdateMaskList();

    QComboBox* ComboBoxMasken() const { return FComboBoxMasken; }
    QComboBox* ComboBoxWizardFillModus() const { return FComboBoxWizardFillModus; }
    TEditZahlSpin* Toleranz() const { return FToleranz; }
    TEditZahlSpin* SobelThreshold() const { return FSobelThreshold; }
    TEditZahlSpin* EdgeSearchRadius() const { return FEdgeSearchRadius; }

signals:
    // The Sobel edge overlay was shown or hidden.
    void ViewLayersChanged();

private:
    void BuildPanelMask();
    void BuildParameterPanels();
    void SobelFieldFocus(bool focused);

    TDataModuleMain& FDm;
    TOptionPanel* FPanelMask;
    QWidget* FPanelMaskEdit;
    TOptionPanel* FPanelWizard;
    TOptionPanel* FPanelSobel;
    TOptionPanel* FPanelMagnet;
    QComboBox* FComboBoxMasken;
    QComboBox* FComboBoxWizardFillModus;
    TEditZahlSpin* FToleranz;
    TEditZahlSpin* FSobelThreshold;
    TEditZahlSpin* FEdgeSearchRadius;
};
