/*
 * Turns presses, moves and releases of the seven mask tools into shapes and applies them to the
 * current mask through the mask operations. Press and Release choose by the active tool, Move by
 * the mouse usage, which FStates sets and FDm reports back. That usage is the state shared between
 * calls: a press starts a shape and sets it, moves extend the shape in the line layer, and a later
 * press or release applies the shape and resets the usage. FPenHidden tells the cursor whether the
 * mask brush is drawing.
 */
#include "editor/MaskTools.h"

#include "base/Rounding.h"
#include "editor/DataModuleMain.h"
#include "editor/ToolStateMachine.h"
#include "layers/LayerLine.h"
#include "masks/SobelSnap.h"
#include "paint/EdgefillerGeometry.h"

#include <cmath>

TMaskTools::TMaskTools(TDataModuleMain& dm, TToolStateMachine& states, TLayerLine& line)
    : FDm(dm), FStates(states), FLine(line) {}

// The edit mode is read at the moment of applying, so Alt held then decides between add and
// subtract.
void TMaskTools::Apply(int source) {
    TMaskOperations& ops = FDm.MaskOperations();
    ops.ApplyMaskShape(ops.EffectiveMaskEditModus(), true, source);
}

void TMaskTools::HideShape() {
    FLine.SetMaskPolyVisible(false);
}

// ---- press ------------------------------------------------------------------------------------

void TMaskTools::Press(const TToolMouse& m) {
    // A first press has no mask usage yet, so the choice here is made by the tool.
    switch (FDm.AktTool()) {
    case ttool_MaskiereRahmen:
        if (m.Left()) {
            FStates.SetMouseUsage(muse_MaskeRahmen);
            FLine.SetMaskRect(lpt_First, m.P);
        }
        break;
    case ttool_MaskierePolygon:
        PressPolygon(m);
        break;
    case ttool_MaskierePinsel:
        if (m.Left()) {
            FStates.SetMouseUsage(muse_MaskePinsel);
            FLine.SetMaskPinselPos(lpt_First, m.P);
            // Move keeps this flag equal to the left button while the brush draws.
            FPenHidden = true;
        }
        break;
    case ttool_MaskiereLinie:
        PressLinie(m);
        break;
    case ttool_MaskiereMagnet:
        PressMagnet(m);
        break;
    case ttool_MaskiereWizard:
        if (m.Left()) {
            const TMaskSettings& settings = FDm.MaskSettings();
            // The wand searches the Sobel edges or the mono image, as the settings say, and
            // Apply(1) takes its result; Release resets the usage to none.
            const Bitmap32& image =
                settings.WizardFillMode() == wizfm_Sobel ? FDm.SobelBitmap() : FDm.Monobild();
            FDm.Wizard().Wizard(image, m.P, settings);
            Apply(1);
        }
        break;
    case ttool_MaskiereFill:
        PressFill(m);
        break;
    default:
        break;
    }
}

void TMaskTools::PressPolygon(const TToolMouse& m) {
    const TMouseUsage usage = FDm.MouseUsage();
    const bool drawing = usage == muse_MaskePolygon || usage == muse_MaskePolygonEnd;
    if (m.Right()) {
        // Only a polygon being drawn is applied: a stray right click leaves the mask alone.
        if (drawing) {
            HideShape();
            Apply(0);
            FStates.SetMouseUsage(muse_None);
        }
        return;
    }
    if (!m.Left())
        return;
    // The usage is muse_MaskePolygonEnd only after Move found the pointer near the first corner.
    if (usage == muse_MaskePolygonEnd) {
        // The corner that followed the pointer closes onto the first one.
        FLine.SetMaskPolyPoint(lpt_Move, FLine.MaskPoly().front());
        FStates.SetMouseUsage(muse_None);
        HideShape();
        Apply(0);
    } else if (usage == muse_MaskePolygon) {
        FLine.SetMaskPolyPoint(lpt_Add, m.P);
    } else {
        // The first click puts two points on the same spot, the fixed corner and the one Move
        // drags.
        FStates.SetMouseUsage(muse_MaskePolygon);
        FLine.SetMaskPolyPoint(lpt_First, m.P);
        FLine.SetMaskPolyPoint(lpt_Add, m.P); // the corner that follows the pointer
    }
}

void TMaskTools::PressLinie(const TToolMouse& m) {
    const TMouseUsage usage = FDm.MouseUsage();
    // A right click ends the chain without applying anything further.
    if (m.Right() || (m.Left() && usage == muse_MaskeLinieEnd)) {
        HideShape();
        FStates.SetMouseUsage(muse_MaskeLinieMove);
        return;
    }
    if (!m.Left())
        return;
    // After the first click the usage stays muse_MaskeLinie, so each later left click applies
    // again.
    if (usage == muse_MaskeLinieMove) {
        FLine.SetMaskLinePos(lpt_First, m.P);
        FStates.SetMouseUsage(muse_MaskeLinie);
    } else if (usage == muse_MaskeLinie) {
        FLine.SetMaskLinePos(lpt_Add, m.P);
        Apply(0);
    }
}

// SnapToEdge may move snapped; a hit sets muse_MaskeMagnetEin, which lets Release apply. With
// first set and no hit, only the start point is placed; later moves without a hit just drag the
// last point.
void TMaskTools::MagnetTo(TFloatPoint p, bool first) {
    const TMaskSettings& settings = FDm.MaskSettings();
    TFloatPoint snapped = p;
    if (first)
        FLine.SetMaskPolyPoint(lpt_First, p);
    if (SnapToEdge(FDm.SobelBitmap(), snapped, settings.EdgeSearchRadius(),
                   settings.SobelThreshold())) {
        FStates.SetMouseUsage(muse_MaskeMagnetEin);
        FLine.SetMaskPolyPoint(first ? lpt_Add : lpt_Add_NoDuplikate, snapped);
    } else if (!first) {
        FLine.SetMaskPolyPoint(lpt_Move, p);
    }
}

void TMaskTools::PressMagnet(const TToolMouse& m) {
    const TMouseUsage usage = FDm.MouseUsage();
    if (m.Right()) {
        // A right click applies the outline whether its last point snapped or not.
        if (usage == muse_MaskeMagnetAus || usage == muse_MaskeMagnetEin) {
            HideShape();
            Apply(0);
            FStates.SetMouseUsage(muse_MaskeMagnetMove);
        }
        return;
    }
    // A left press starts an outline only from muse_MaskeMagnetMove; during an outline it does
    // nothing.
    if (m.Left() && usage == muse_MaskeMagnetMove) {
        FStates.SetMouseUsage(muse_MaskeMagnetAus);
        MagnetTo(m.P, true);
    }
}

void TMaskTools::PressFill(const TToolMouse& m) {
    TMaskSettings& settings = FDm.MaskSettings();
    const TMouseUsage usage = FDm.MouseUsage();
    // A left press with Resize() is not a colour pick; it draws the search area like the right
    // button.
    if (m.Left() && !m.Resize()) {
        // A left press while the area is drawn only ends the drawing.
        if (usage == muse_MaskeFillBereich) {
            FStates.SetMouseUsage(muse_None);
            return;
        }
        const bool sobel = settings.WizardFillMode() == wizfm_Sobel;
        const Bitmap32& image = sobel ? FDm.SobelBitmap() : FDm.Monobild();
        // Without a picture, nothing happens.
        if (image.Empty())
            return;
        // A visible search area with no part inside the picture is switched off before the import.
        if (settings.MaskFillBereichVisible() &&
            settings.GetMaskFillBereich(image.BoundsRect()).IsEmpty())
            settings.SetMaskFillBereichVisible(false);
        // The mono pixel is the nearest one, clamped to the picture: at (-3.4, 10.6) it is column
        // 0, row 11.
        const TColor32 colour = sobel ? SampleColor256(image, m.P)
                                      : image.Pixel(Clamp(Round(m.P.X), 0, image.Width() - 1),
                                                    Clamp(Round(m.P.Y), 0, image.Height() - 1));
        FDm.Wizard().Import(image, colour, settings);
        Apply(1);
        return;
    }
    if (!(m.Right() || m.Left()))
        return;
    // The first area press puts two points like the polygon; later ones add a point.
    if (usage == muse_MaskeFillBereich) {
        settings.SetMaskFillBereichPoint(lpt_Add, m.P);
    } else {
        settings.SetMaskFillBereichPoint(lpt_First, m.P);
        settings.SetMaskFillBereichPoint(lpt_Add, m.P);
        FStates.SetMouseUsage(muse_MaskeFillBereich);
    }
    // The option "Suchbereich begrenzen" and the line layer show the area.
    settings.SetMaskFillBereichVisible(true);
    FDm.UpdateActions();
}

// ---- move -------------------------------------------------------------------------------------

void TMaskTools::Move(const TToolMouse& m, double viewScale) {
    const TMouseUsage usage = FDm.MouseUsage();
    switch (usage) {
    case muse_MaskeRahmen:
        FLine.SetMaskRect(lpt_Add, m.P);
        break;
    case muse_MaskePolygon:
    case muse_MaskePolygonEnd: {
        // With the left button held the polygon takes points as the pointer passes.
        if (m.LeftHeld()) {
            FLine.SetMaskPolyPoint(lpt_Add_NoDuplikate, m.P);
            break;
        }
        FLine.SetMaskPolyPoint(lpt_Move, m.P);
        const TArrayOfFloatPoint& poly = FLine.MaskPoly();
        const TFloatPoint first = poly.front();
        // The distance is in picture pixels scaled to view pixels: 2 picture pixels at scale 4
        // give 8, too far; at scale 2 they give 4, below CloseDistance.
        const double d = std::hypot(double(m.P.X) - first.X, double(m.P.Y) - first.Y) * viewScale;
        // Three fixed corners and the one that follows the pointer make a polygon to close.
        const bool nearFirst = poly.size() >= 4 && d < CloseDistance;
        FStates.SetMouseUsage(nearFirst ? muse_MaskePolygonEnd : muse_MaskePolygon);
        break;
    }
    case muse_MaskePinsel:
        FPenHidden = m.LeftHeld();
        if (m.LeftHeld())
            FLine.SetMaskPinselPos(lpt_Move, m.P);
        break;
    case muse_MaskeLinie:
        FLine.SetMaskLinePos(lpt_Move, m.P);
        break;
    case muse_MaskeMagnetAus:
    case muse_MaskeMagnetEin:
        MagnetTo(m.P, false);
        break;
    case muse_MaskeFillBereich:
        // A held button adds area points; otherwise only the last point follows the pointer.
        FDm.MaskSettings().SetMaskFillBereichPoint(
            m.LeftHeld() || m.RightHeld() ? lpt_Add_NoDuplikate : lpt_Move, m.P);
        break;
    default:
        break;
    }
}

// ---- release ----------------------------------------------------------------------------------

void TMaskTools::Release(const TToolMouse& m) {
    const TMouseUsage usage = FDm.MouseUsage();
    switch (FDm.AktTool()) {
    case ttool_MaskiereRahmen:
        // The rectangle's last corner is the release position.
        if (usage == muse_MaskeRahmen) {
            FLine.SetMaskRect(lpt_Add, m.P);
            HideShape();
            Apply(0);
            FStates.SetMouseUsage(muse_None);
        }
        break;
    case ttool_MaskierePinsel:
        if (usage == muse_MaskePinsel) {
            Apply(0);
            FStates.SetMouseUsage(muse_MaskePinselMove);
        }
        FPenHidden = false;
        HideShape();
        break;
    case ttool_MaskiereMagnet:
        // An outline whose last point did not snap stays open after the release.
        if (usage == muse_MaskeMagnetEin) {
            HideShape();
            Apply(0);
            FStates.SetMouseUsage(muse_MaskeMagnetMove);
        }
        break;
    case ttool_MaskiereFill:
        // After a right or resize release the area drawing goes on; any other release ends the
        // usage.
        if (!(usage == muse_MaskeFillBereich && (m.Right() || m.Resize())))
            FStates.SetMouseUsage(muse_None);
        break;
    case ttool_MaskiereWizard:
        FStates.SetMouseUsage(muse_None);
        break;
    default:
        break;
    }
}
