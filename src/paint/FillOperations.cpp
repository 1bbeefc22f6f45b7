/*
 * Runs the two masked fills of the depth map and passes a mask's outline to the mesh builder. Both
 * fills go through FillWhole, which turns an EPaintError into a returned partial area and a stored
 * exception, so the caller can record and refresh what changed before rethrowing. QueueRefresh
 * then sends that area to the preview or the engine and marks the depth map changed. Require
 * guards the two bitmaps that every path dereferences.
 */
#include "paint/FillOperations.h"

#include "history/DatenHistEntryBmp.h"
#include "history/History.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskOperations.h"
#include "masks/MaskenList.h"
#include "model/ToolData.h"
#include "paint/DepthPaintContext.h"
#include "paint/DepthPixel.h"
#include "paint/FillMaske.h"
#include "paint/NetzFill.h"
#include "paint/PinselDraw.h"
#include "views/PreviewMaker.h"

#include <stdexcept>

namespace {

// Without an overlay mask an empty bitmap is returned; being a function-local static, it outlives
// the call, so the returned reference stays valid.
const Bitmap32& MaskRasterOf(const TDepthPaintContext& c) {
    static const Bitmap32 noMask;
    return c.OverlayMask ? c.OverlayMask->Bitmap() : noMask;
}

// The masked fill over the whole depth map; a failure still hands back what it changed.
TRect FillWhole(TDepthPaintContext& c, const TToolData& tool, bool edgeSmoothing,
                std::exception_ptr& failure) {
    try {
        return FillMaske(*c.TiefenMap, MaskRasterOf(c), *c.Status, tool, 255,
                         c.TiefenMap->BoundsRect(), edgeSmoothing, c.BandPool());
    } catch (const EPaintError& e) {
        // The error is kept rather than propagated so the caller can still record the partial area
        // first.
        failure = std::current_exception();
        return e.ModifiedArea();
    }
}

// The modified area to the preview, then the display update and the preview job.
void QueueRefresh(TDepthPaintContext& c, const TRect& area) {
    if (c.Preview) {
        c.Preview->AddModifiedArea(area);
        if (c.Engine) {
            // The update covers the preview's whole pending area, which may hold earlier areas
            // besides this one.
            c.Engine->AddUpdateDraw(c.Preview->ModifiedArea());
            c.Engine->AddPreview(c.Preview, true, false);
        }
    } else if (c.Engine) {
        c.Engine->AddUpdateDraw(area);
    }
    c.TMapChanged();
}

void Require(const TDepthPaintContext& c) {
    if (!c.TiefenMap || !c.Status)
        throw std::logic_error("depth fill without depth map or status bitmap");
}

} // namespace

TRect ActionFillExecute(TDepthPaintContext& c) {
    Require(c);
    if (!c.Tool)
        throw std::logic_error("ActionFillExecute without a tool");
    // Saved before the fill so the history entry holds the pixels as they were.
    if (c.HistBmp)
        c.HistBmp->SaveBmpBefor();
    c.Status->Clear(0);
    // Without a mask list edge smoothing is on.
    const bool smoothing = c.MaskenList ? c.MaskenList->Item()->FillEdgeSoothing() : true;
    std::exception_ptr failure;
    const TRect area = FillWhole(c, *c.Tool, smoothing, failure);
    if (c.OnRepaint)
        c.OnRepaint();
    if (c.HistBmp)
        c.HistBmp->Data.AddModifiedArea(area);
    if (c.History) {
        c.History->Execute(hstact_NewEntry);
        c.History->Execute(hstact_WriteHist);
    }
    QueueRefresh(c, area);
    // The rethrow comes only after history and refresh, so a partial fill is still one undo step
    // and is shown.
    if (failure)
        std::rethrow_exception(failure);
    return area;
}

TRect FillMitMaskenData(TDepthPaintContext& c, TMaskenData* aMaske) {
    Require(c);
    // A null mask changes nothing, not even the selection.
    if (!aMaske)
        return TRect{};
    if (c.MaskenList) {
        const int index = c.MaskenList->IndexOf(aMaske);
        // A mask not in the list (index -1) leaves the selection as it is.
        if (c.MaskOperations && index >= 0)
            c.MaskOperations->SelectMask(index);
        else if (index >= 0)
            c.MaskenList->SetItemIndex(index);
    }
    TToolData tool(QStringLiteral("Tools_Tool"));
    tool.SetFillMode(tfm_Fill);
    tool.SetValueSrc(dfms_Einz, tfvs_Konst);
    tool.SetFillWert(dfms_Einz, aMaske->Tag());
    tool.SetOffset(0);
    std::exception_ptr failure;
    const TRect area = FillWhole(c, tool, aMaske->FillEdgeSoothing(), failure);
    if (c.HistBmp)
        c.HistBmp->Data.AddModifiedArea(area);
    QueueRefresh(c, area);
    if (failure)
        std::rethrow_exception(failure);
    return area;
}

void ErstelleNetzDataAusMaskenData(TNetzData& aNetzData, const TMaskenData& aMaske,
                                   const Bitmap32& depthMap, float maxDistance) {
    ErstelleNetzDataAusPolygonen(aNetzData, aMaske.Polys(), aMaske.Tag(), depthMap.Width(),
                                 depthMap.Height(), maxDistance);
}
