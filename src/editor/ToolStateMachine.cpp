/*
 * Applies the tool, mouse-usage and pipette-target rules by writing the controller's fields
 * directly. SetAktTool derives the usage through UpdateToolMouseUsage. SetMouseUsageTiefe may in
 * turn switch the tool and usage, and UpdateMouseUsageTiefe with KeepPlaneTarget picks a target
 * that fits the current preset or edited plane. The static helpers take each armed target to lie
 * three values after its not-armed form, and the A, B, C points to be consecutive. Every effective
 * change ends in Refresh.
 */
#include "editor/ToolStateMachine.h"

#include "editor/DataModuleMain.h"
#include "model/EbeneData.h"
#include "model/ModelContext.h"
#include "model/ToolData.h"

TToolStateMachine::TToolStateMachine(TDataModuleMain& dm) : FDm(dm) {}

// ---- target classes -------------------------------------------------------------------------

bool TToolStateMachine::IsArmed(TMouseUsageTiefe t) {
    return (t >= museti_Pipette_EinzT && t <= museti_Pipette_SubtT) ||
           (t >= museti_Pipette_Ebene_AT && t <= museti_Pipette_Ebene_CT) ||
           (t >= museti_Pipette_Swiv_AT && t <= museti_Pipette_Swiv_CT);
}

// None and targets that are already armed come back unchanged, so calling Armed twice gives the
// same result as calling it once.
TMouseUsageTiefe TToolStateMachine::Armed(TMouseUsageTiefe t) {
    if (t == museti_None || IsArmed(t))
        return t;
    return TMouseUsageTiefe(t + 3);
}

TMouseUsageTiefe TToolStateMachine::NotArmed(TMouseUsageTiefe t) {
    return IsArmed(t) ? TMouseUsageTiefe(t - 3) : t;
}

// Covers the not-armed and the armed plane targets as one range, so all six values must be
// contiguous; the same holds for swivel targets below.
bool TToolStateMachine::IsPlaneTarget(TMouseUsageTiefe t) {
    return t >= museti_Pipette_Ebene_A && t <= museti_Pipette_Ebene_CT;
}

bool TToolStateMachine::IsSwivelTarget(TMouseUsageTiefe t) {
    return t >= museti_Pipette_Swiv_A && t <= museti_Pipette_Swiv_CT;
}

TData_FillmodusSrc TToolStateMachine::SlotOf(TMouseUsageTiefe t) {
    // Armed targets are mapped through their not-armed form. Example: museti_Pipette_Ebene_BT
    // becomes Ebene_B, whose PunktOf is 1, so the slot is dfms_Ebene_A + 1.
    switch (NotArmed(t)) {
    case museti_Pipette_Minu:
        return dfms_Minu;
    case museti_Pipette_Subt:
        return dfms_Subt;
    case museti_Pipette_Ebene_A:
    case museti_Pipette_Ebene_B:
    case museti_Pipette_Ebene_C:
        return TData_FillmodusSrc(dfms_Ebene_A + PunktOf(t));
    case museti_Pipette_Swiv_A:
    case museti_Pipette_Swiv_B:
    case museti_Pipette_Swiv_C:
        return TData_FillmodusSrc(dfms_Swiv_A + PunktOf(t));
    default:
        return dfms_Einz;
    }
}

// Returns the offset 0 .. 2 within the plane or swivel run; callers cast it to TEbenenPunkt.
int TToolStateMachine::PunktOf(TMouseUsageTiefe t) {
    const TMouseUsageTiefe n = NotArmed(t);
    if (n >= museti_Pipette_Ebene_A && n <= museti_Pipette_Ebene_C)
        return n - museti_Pipette_Ebene_A;
    if (n >= museti_Pipette_Swiv_A && n <= museti_Pipette_Swiv_C)
        return n - museti_Pipette_Swiv_A;
    return ebp_A;
}

TEbeneData* TToolStateMachine::EditedEbene() {
    const TModelContext& context = ModelContext();
    // The context's callback may be unset; in that case there is no edited plane.
    return context.EditedEbene ? context.EditedEbene() : nullptr;
}

// ---- tool and usage ---------------------------------------------------------------------------

void TToolStateMachine::SetAktTool(TToolTypes tool) {
    // Reselecting the current tool does nothing; without this check, reselecting the hand would
    // save the hand as the tool to hand back to.
    if (tool == FDm.FAktTool)
        return;
    // Example: going from the brush to the hand saves the brush and muse_PinselMove. Going from
    // the hand on to the pipette saves the hand, which is why the hand-back never returns to the
    // pipette itself.
    if (tool == ttool_Hand || tool == ttool_Ebene || tool == ttool_Pipette) {
        FDm.FSavedTool = FDm.FAktTool;
        FDm.FSavedMouseUsage = FDm.FMouseUsage;
    }
    FDm.FAktTool = tool;
    UpdateToolMouseUsage();
    Refresh();
}

void TToolStateMachine::UpdateToolMouseUsage(TMouseUsage usage) {
    if (usage != muse_Unknown) {
        SetMouseUsage(usage);
        FDm.UpdateActions();
        return;
    }
    const TMouseUsage now = FDm.FMouseUsage;
    TMouseUsage next = muse_None;
    switch (FDm.FAktTool) {
    case ttool_Messen:
        next = muse_MPMove;
        break;
    case ttool_Pinsel:
        next = muse_PinselMove;
        break;
    case ttool_Linie:
        // An ongoing line stays in its state, for example muse_LineDraw; any other usage restarts
        // the line tool at muse_LineMove.
        next = (now == muse_LineMove || now == muse_LineDraw || now == muse_LineMove2)
                   ? now
                   : muse_LineMove;
        break;
    case ttool_Ebene:
        next = muse_Punkt;
        break;
    case ttool_Pipette:
        // The pipette keeps the usage that SetMouseUsageTiefe chose for it.
        next = now;
        break;
    case ttool_MaskierePolygon:
        next = now == muse_MaskePolygon ? now : muse_None;
        break;
    case ttool_MaskierePinsel:
        next = muse_MaskePinselMove;
        break;
    case ttool_MaskiereLinie:
        next = (now == muse_MaskeLinieMove || now == muse_MaskeLinie) ? now : muse_MaskeLinieMove;
        break;
    case ttool_MaskiereMagnet:
        next = muse_MaskeMagnetMove;
        break;
    case ttool_EdgefillersL_:
        next = muse_EdgefillersL_;
        break;
    case ttool_EdgefillersLR:
        next = muse_EdgefillersLR;
        break;
    case ttool_Edgefillers_R:
        next = muse_Edgefillers_R;
        break;
    // Tools not listed get muse_None.
    default:
        break;
    }
    SetMouseUsage(next);
    FDm.UpdateActions();
}

void TToolStateMachine::SetMouseUsage(TMouseUsage usage) {
    const TMouseUsage old = FDm.FMouseUsage;
    if (usage == old)
        return;
    // Leaving an armed tool pipette only disarms it; the tool stays what the caller makes it.
    if (old == muse_Pipette_EinzT || old == muse_Pipette_MinuT || old == muse_Pipette_SubtT)
        FDm.FMouseUsageTiefe = TMouseUsageTiefe(museti_Pipette_Einz + (old - muse_Pipette_EinzT));
    // A size drag records the usage to return to, which overwrites any usage SetAktTool saved.
    if (usage == muse_PinselSize || usage == muse_EdgeFillersSize)
        FDm.FSavedMouseUsage = old;
    FDm.FMouseUsage = usage;
    Refresh();
}

// ---- pipette target ---------------------------------------------------------------------------

void TToolStateMachine::SetMouseUsageTiefe(TMouseUsageTiefe target) {
    if (target == FDm.FMouseUsageTiefe)
        return;
    // Stored before the tool and usage change because those calls read the controller's state;
    // SetMouseUsage may overwrite it when it leaves an armed usage.
    FDm.FMouseUsageTiefe = target;
    // Not-armed swivel targets and not-armed tool targets leave the tool as it is; SetAktTool does
    // nothing if the pipette is already active.
    if (IsArmed(target) || (target >= museti_Pipette_Ebene_A && target <= museti_Pipette_Ebene_C))
        SetAktTool(ttool_Pipette);
    switch (target) {
    case museti_Pipette_EinzT:
    case museti_Pipette_MinuT:
    case museti_Pipette_SubtT:
        // The offset carries over, so museti_Pipette_SubtT selects muse_Pipette_SubtT.
        UpdateToolMouseUsage(TMouseUsage(muse_Pipette_EinzT + (target - museti_Pipette_EinzT)));
        break;
    case museti_Pipette_Ebene_AT:
    case museti_Pipette_Ebene_BT:
    case museti_Pipette_Ebene_CT:
    case museti_Pipette_Swiv_AT:
    case museti_Pipette_Swiv_BT:
    case museti_Pipette_Swiv_CT:
        UpdateToolMouseUsage(muse_Pipette_Ebene);
        break;
    case museti_Pipette_Ebene_A:
    case museti_Pipette_Ebene_B:
    case museti_Pipette_Ebene_C:
    case museti_Pipette_Swiv_A:
    case museti_Pipette_Swiv_B:
    case museti_Pipette_Swiv_C:
        // Uses the tool's own usage rule, which under the pipette keeps the current usage.
        UpdateToolMouseUsage();
        break;
    // Reached for museti_None and for the not-armed tool targets.
    default: {
        const TMouseUsage u = FDm.FMouseUsage;
        if (u == muse_Pipette_EinzT || u == muse_Pipette_MinuT || u == muse_Pipette_SubtT) {
            // The pipette hands back to the tool it replaced (never to itself).
            const TToolTypes back = FDm.FSavedTool == ttool_Pipette ? ttool_Hand : FDm.FSavedTool;
            const TMouseUsage backUsage = FDm.FSavedMouseUsage;
            SetAktTool(back);
            // The saved usage is passed explicitly, so the tool resumes where it was instead of at
            // its default usage.
            UpdateToolMouseUsage(backUsage);
        } else {
            UpdateToolMouseUsage();
        }
        break;
    }
    }
    // Leaving an armed usage above disarms the target it leaves; the new target is stored
    // again so that arming the second tool pipette while the first is armed (or disarming
    // to none) keeps what was asked for instead of the old target's disarmed form.
    FDm.FMouseUsageTiefe = target;
    FDm.UpdateActions();
    Refresh();
}

void TToolStateMachine::TogglePipette(TMouseUsageTiefe target) {
    // Works with either form of the target: if the current target is museti_Pipette_Minu, toggling
    // arms it as MinuT, and toggling again goes back to Minu.
    const TMouseUsageTiefe notArmed = NotArmed(target);
    SetMouseUsageTiefe(FDm.FMouseUsageTiefe == Armed(notArmed) ? notArmed : Armed(notArmed));
}

void TToolStateMachine::KeepPlaneTarget(const TEbeneData* plane, TMouseUsageTiefe firstTarget) {
    int first = -1;
    // A null plane leaves first at -1, so the target becomes none.
    for (int p = ebp_A; p <= ebp_C && plane; ++p)
        if (plane->PunktValueSrc(TEbenenPunkt(p)) == eps_Konst) {
            first = p;
            break;
        }
    if (first < 0) {
        SetMouseUsageTiefe(museti_None);
        return;
    }
    const TMouseUsageTiefe now = FDm.FMouseUsageTiefe;
    const TMouseUsageTiefe base = NotArmed(now);
    // Compares not-armed forms, so an armed target on a point that is still constant stays armed.
    // Example: A computed, B and C constant, target Ebene_AT: point A is not constant, so the
    // target becomes Ebene_A + 1, not armed.
    const bool ofThisKind = base >= firstTarget && base <= TMouseUsageTiefe(firstTarget + 2);
    if (ofThisKind && plane->PunktValueSrc(TEbenenPunkt(base - firstTarget)) == eps_Konst)
        return;
    SetMouseUsageTiefe(TMouseUsageTiefe(firstTarget + first));
}

void TToolStateMachine::UpdateMouseUsageTiefe() {
    if (const TEbeneData* edited = EditedEbene()) {
        // A tool target is cleared first through SetMouseUsageTiefe, so an armed tool pipette
        // hands its tool back before a plane target is chosen.
        if (FDm.FMouseUsageTiefe != museti_None && !IsPlaneTarget(FDm.FMouseUsageTiefe))
            SetMouseUsageTiefe(museti_None);
        KeepPlaneTarget(edited, museti_Pipette_Ebene_A);
        return;
    }
    const TToolData* tool = FDm.AktToolData();
    // The lambda dereferences tool; it is only called in the fill-mode branches, which need a
    // non-null tool. An unknown source counts as constant.
    const auto konst = [tool](TData_FillmodusSrc slot) {
        const TToolFillValueScr s = tool->ValueSrc(slot);
        return s == tfvs_Konst || s == tfvs_Unkown;
    };
    const TMouseUsageTiefe now = FDm.FMouseUsageTiefe;
    const TMouseUsageTiefe base = NotArmed(now);
    // Without a preset the mode is tfm_Unknown, which ends in none.
    switch (tool ? tool->FillMode() : tfm_Unknown) {
    case tfm_Fill:
        if (!konst(dfms_Einz))
            SetMouseUsageTiefe(museti_None);
        else if (base != museti_Pipette_Einz)
            SetMouseUsageTiefe(museti_Pipette_Einz);
        break;
    case tfm_Move: {
        const bool minu = konst(dfms_Minu), subt = konst(dfms_Subt);
        const bool isMinu = base == museti_Pipette_Minu, isSubt = base == museti_Pipette_Subt;
        // When both slots are constant, the current one of the two is kept, for example Subt stays
        // Subt; only when neither is current does Minu become the target.
        if (minu && subt) {
            if (!isMinu && !isSubt)
                SetMouseUsageTiefe(museti_Pipette_Minu);
        } else if (minu) {
            if (!isMinu)
                SetMouseUsageTiefe(museti_Pipette_Minu);
        } else if (subt) {
            if (!isSubt)
                SetMouseUsageTiefe(museti_Pipette_Subt);
        } else {
            SetMouseUsageTiefe(museti_None);
        }
        break;
    }
    case tfm_Swiv:
        // An armed tool pipette ends first (its usage hands the tool back); only then may a
        // swivel point become the target.
        if (now != museti_None && !IsSwivelTarget(now))
            SetMouseUsageTiefe(museti_None);
        // A missing swivel plane reaches KeepPlaneTarget as null, which clears the target.
        KeepPlaneTarget(tool->SwivelEbeneData(), museti_Pipette_Swiv_A);
        break;
    default:
        SetMouseUsageTiefe(museti_None);
        break;
    }
}

bool TToolStateMachine::IsTargetValid(TMouseUsageTiefe target) const {
    if (target == museti_None)
        return false;
    const TEbeneData* edited = EditedEbene();
    // While a plane is edited, only its constant points are valid targets; every tool or swivel
    // target is refused.
    if (IsPlaneTarget(target))
        return edited && edited->PunktValueSrc(TEbenenPunkt(PunktOf(target))) == eps_Konst;
    if (edited)
        return false;
    const TToolData* tool = FDm.AktToolData();
    if (!tool)
        return false;
    if (IsSwivelTarget(target)) {
        const TEbeneData* dst = tool->SwivelEbeneData();
        return tool->FillMode() == tfm_Swiv && dst &&
               dst->PunktValueSrc(TEbenenPunkt(PunktOf(target))) == eps_Konst;
    }
    const TData_FillmodusSrc slot = SlotOf(target);
    const TToolFillValueScr src = tool->ValueSrc(slot);
    const bool konst = src == tfvs_Konst || src == tfvs_Unkown;
    // Einz needs a Fill preset, and Minu or Subt need a Move preset. Example: museti_Pipette_MinuT
    // on a Fill preset is refused even if the slot is constant.
    return konst && tool->FillMode() == (slot == dfms_Einz ? tfm_Fill : tfm_Move);
}

void TToolStateMachine::Refresh() {
    if (OnCursorChanged)
        OnCursorChanged();
}
