#include "paint/PaintJobConsumer.h"

#include "history/DatenHistEntryBmp.h"
#include "masks/BitmapLayerMaske.h"
#include "paint/DepthPaintContext.h"
#include "paint/NetzData.h"
#include "paint/NetzFill.h"
#include "paint/PinselDraw.h"
#include "views/PreviewMaker.h"

void TPaintJobConsumer::HandleDrawing(TObject*, const TQueueRecord& job) {
    switch (job.QueType) {
    case qrt_DrawEdgeFillers:
    case qrt_Draw:
    case qrt_LineDraw:
        AddArea(job.Rect);
        break;
    case qrt_UpdateDraw:
        // Only shows pixels changed (and recorded) before: queued after the change's undo
        // step was written, its area would fall to the next step, which would then keep
        // pixels of before the earlier change and undo both at once.
        if (FContext.Preview)
            FContext.Preview->AddModifiedArea(job.Rect);
        break;
    case qrt_Netz:
        RunNetz(job);
        break;
    default:
        break;
    }
    if (OnJob)
        OnJob(job);
}

void TPaintJobConsumer::AddArea(const TRect& area) {
    if (FContext.HistBmp)
        FContext.HistBmp->Data.AddModifiedArea(area);
    if (FContext.Preview)
        FContext.Preview->AddModifiedArea(area);
}

void TPaintJobConsumer::RunNetz(const TQueueRecord& job) {
    if (!job.NetzData || !FContext.TiefenMap)
        return;
    static const Bitmap32 noMask;
    const Bitmap32& mask = FContext.OverlayMask ? FContext.OverlayMask->Bitmap() : noMask;
    TRect bereich{};
    try {
        ProcessNetz(*FContext.TiefenMap, mask, *job.NetzData, job.MaskeAktiv, bereich,
                    FContext.BandPool());
    } catch (...) {
        AddArea(bereich);
        throw;
    }
    AddArea(bereich);
    if (FContext.Engine && FContext.Preview) {
        FContext.Engine->AddUpdateDraw(FContext.Preview->ModifiedArea());
        FContext.Engine->AddPreview(FContext.Preview, true, false);
    }
    FContext.TMapChanged();
}
