/*
 * Drives the contour-line dialog. The calculation builds a table of height lines matched to masks;
 * both fill actions rebuild it through BeginFill, which saves the depth map and locks the history.
 * Then they either fill each matched mask or sample all outlines into a Delaunay mesh queued on
 * the paint engine. FStrgList and FLineMasks stay parallel, with index 0 the header, so line i and
 * mask i belong together. Both fills unlock the history and restore the buttons and progress on
 * success and on exception.
 */
#include "paint/CalcHoehenlinien.h"

#include "base/UserDialogs.h"
#include "history/DatenHistEntryBmp.h"
#include "history/History.h"
#include "masks/MaskenList.h"
#include "paint/DepthPaintContext.h"
#include "paint/FillOperations.h"
#include "paint/NetzData.h"
#include "paint/PinselDraw.h"
#include "texts/Text.h"

TCalcHoehenlinien::TCalcHoehenlinien(TDepthPaintContext& context, IUserDialogs& dialogs,
                                     TNetzData& netz)
    : FContext(context), FDialogs(dialogs), FNetz(netz) {}

void TCalcHoehenlinien::Progress(int percent) const {
    if (OnProgress)
        OnProgress(percent);
}

void TCalcHoehenlinien::Buttons(bool enabled) const {
    if (OnButtonsEnabled)
        OnButtonsEnabled(enabled);
}

// The computed step distance is written back so the window shows it. On error each error text line
// gets a null mask, which keeps both lists the same length.
void TCalcHoehenlinien::ButtonCalculateClick() {
    const THoehenlinienTabelle t = BerechneHoehenlinienTabelle(Eingabe);
    Eingabe.Distance = t.Distance;
    FStrgList.clear();
    FLineMasks.clear();
    if (!t.Ok) {
        FStrgList = t.Fehler.split(QLatin1Char('\n'));
        FLineMasks.assign(std::size_t(FStrgList.size()), nullptr);
        return;
    }
    FStrgList << Txt(t_CalcHoeLinTabCapt);
    FLineMasks.push_back(nullptr);
    for (const THoehenlinieWert& z : t.Zeilen) {
        // A height without a mask named after it leaves nullptr. A matched mask's tag carries the
        // line's depth value.
        TMaskenData* mask =
            FContext.MaskenList ? FContext.MaskenList->FindNrImName(double(z.Hoehe)) : nullptr;
        if (mask)
            mask->SetTag(z.Wert);
        FStrgList << HoehenlinienZeile(z, mask ? mask->Name() : QStringLiteral("---"));
        FLineMasks.push_back(mask);
    }
}

bool TCalcHoehenlinien::TableWithMasks() {
    ButtonCalculateClick();
    bool any = false;
    for (const TMaskenData* m : FLineMasks)
        any = any || m != nullptr;
    // A size of 1 would mean the header alone. Error results fail here as well, since all their
    // masks are null.
    if (!any || FStrgList.size() <= 1) {
        FDialogs.ShowMessage(TMsgKind::mkError, Txt(t_ErrorCalcHoeLinMask));
        return false;
    }
    return true;
}

bool TCalcHoehenlinien::BeginFill() {
    if (!TableWithMasks())
        return false;
    if (FContext.HistBmp)
        FContext.HistBmp->SaveBmpBefor();
    if (FContext.History)
        FContext.History->Lock();
    Buttons(false);
    return true;
}

void TCalcHoehenlinien::ButtonFillClick() {
    if (!BeginFill())
        return;
    // Runs on the normal path and on the exception path, so the history is unlocked and one entry
    // recorded even after a no answer or a failed fill.
    const auto finish = [this] {
        if (FContext.History) {
            FContext.History->UnLock();
            FContext.History->Execute(hstact_NewEntry);
            FContext.History->Execute(hstact_WriteHist);
        }
        Buttons(true);
        Progress(-1);
    };
    try {
        const int n = int(FStrgList.size());
        const bool forward = FillDir == 0;
        const TMsgButton answer =
            FDialogs.Ask(TMsgKind::mkConfirmation, Txt(forward ? t_RunInfoFirst : t_RunInfoLast),
                         {TMsgButton::mbYes, TMsgButton::mbNo}, TMsgButton::mbYes);
        if (answer == TMsgButton::mbYes) {
            for (int k = 1; k < n; ++k) {
                const int i = forward ? k : n - k;
                Progress(forward ? i * 100 / n : (n - i) * 100 / n);
                if (TMaskenData* mask = FLineMasks[std::size_t(i)])
                    FillMitMaskenData(FContext, mask);
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TCalcHoehenlinien::ButtonDelaunayClick() {
    if (!BeginFill())
        return;
    // Unlike the mask fill, this writes no history entry here; the engine queue receives its own
    // new-entry request instead.
    const auto finish = [this] {
        Progress(-1);
        if (FContext.History)
            FContext.History->UnLock();
        Buttons(true);
    };
    try {
        FNetz.ClearNetz();
        const int n = int(FStrgList.size());
        for (int i = 1; i < n; ++i) {
            Progress(i * 100 / n);
            if (const TMaskenData* mask = FLineMasks[std::size_t(i)]; mask && FContext.TiefenMap)
                ErstelleNetzDataAusMaskenData(FNetz, *mask, *FContext.TiefenMap,
                                              float(Eingabe.Distance));
        }
        Progress(80);
        FNetz.CalculateDelauny();
        if (OnShowNetz)
            OnShowNetz(&FNetz);
        Progress(90);
        if (FContext.Engine) {
            // Queued in this order: the saved before-state, the mesh fill, then a new history
            // entry.
            FContext.Engine->AddHistory(FContext.HistBmp);
            FContext.Engine->AddNetz(&FNetz, false);
            FContext.Engine->AddHistory(qrt_HistoryNewEntry);
        }
        Progress(100);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
