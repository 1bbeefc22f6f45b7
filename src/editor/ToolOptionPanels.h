#pragma once

#include "editor/DataModulTypes.h"
#include "model/MaskSettings.h"

// Which option panels of the top tool bar go with a tool. The main window only shows what this
// says; the rule lives here so that it is the same wherever it is asked.
struct TToolOptionPanels {
    bool Size = false;        // PanelSize: brush shape and size
    bool Pinsel = false;      // PanelPinsel: transparency, gradient, tool thumbnail
    bool MaskMagnet = false;  // PanelMaskMagnetParameter: search radius
    bool MaskWizard = false;  // PanelMaskWizardParameter: detection mode and tolerance
    bool MaskSobel = false;   // PanelMaskSobelParameter: Sobel threshold
    bool MaskEdit = false;    // PanelMaskEdit: add / subtract
    bool Edgefillers = false; // PanelEdgefillers: the three edge fillers and their size
    bool FillBereich = false; // the command "Suchbereich begrenzen"

    bool operator==(const TToolOptionPanels&) const = default;
};

// The panels of a tool; the wand and the same-colour tool add the Sobel threshold when they
// detect on Sobel edges.
TToolOptionPanels ToolOptionPanelsFor(TToolTypes tool, TWizardFillMode mode);

// The search radius a typed value of its field stands for: the nearest multiple of 5 (12 is
// 10, 13 is 15).
int EdgeSearchRadiusOfField(double value);
