/*
 * Derives which tool-bar option panels a tool shows, one flag per panel, from the tool and the
 * wand's detection mode, and turns a typed search radius into a multiple of 5.
 */
#include "editor/ToolOptionPanels.h"

#include "base/Rounding.h"

TToolOptionPanels ToolOptionPanelsFor(TToolTypes tool, TWizardFillMode mode) {
    const bool wand = tool == ttool_MaskiereWizard || tool == ttool_MaskiereFill;
    TToolOptionPanels p;
    p.Size = tool == ttool_Pinsel || tool == ttool_Linie || tool == ttool_MaskierePinsel ||
             tool == ttool_MaskiereLinie;
    p.Pinsel = tool == ttool_Pinsel || tool == ttool_Linie;
    p.MaskMagnet = tool == ttool_MaskiereMagnet;
    p.MaskWizard = wand;
    // The magnet always shows the Sobel panel; the wand and same-colour tools show it only in
    // wizfm_Sobel mode.
    p.MaskSobel = tool == ttool_MaskiereMagnet || (wand && mode == wizfm_Sobel);
    p.MaskEdit = IsMaskTool(tool);
    p.Edgefillers = IsEdgefillerTool(tool);
    p.FillBereich = tool == ttool_MaskiereFill;
    return p;
}

int EdgeSearchRadiusOfField(double value) {
    // Divides, rounds and multiplies back: 22 gives 4.4, which rounds to 4, which gives 20.
    return 5 * Round(value / 5.0);
}
