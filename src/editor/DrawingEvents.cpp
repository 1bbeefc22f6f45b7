/*
 * Carries out the painting jobs the engine hands back, chosen by each job's QueType: it refreshes
 * the topographic map and its legend, marks the anaglyph changed, reads the point depths again or
 * moves a dragged measurement point. UpdateTiefen is also public, and HistoryRestored refreshes
 * the derived views after an undo or redo.
 */
#include "editor/DrawingEvents.h"

#include "editor/DataModuleMain.h"
#include "model/ModelContext.h"
#include "model/TiefeAtPoint.h"
#include "views/Topomap.h"

void TDrawingEvents::HandleJob(const TQueueRecord& job) {
    switch (job.QueType) {
    case qrt_Topomap:
        UpdateTopomap(job.Rect);
        break;
    case qrt_TopomapLines:
        // A job that is not TopomapReady clears the map to 0 before the legend is drawn with the
        // job's Divisor.
        if (!job.TopomapReady)
            FDm.Topomap().Clear(0);
        DrawTopoLegend(FDm.TopoLegend(), job.Divisor);
        FDm.Topomap().Changed();
        FDm.TopoLegend().Changed();
        break;
    case qrt_Preview:
        // The anaglyph overlay shows the preview window's bitmap itself.
        FDm.Anaglyphe().SetDrawMode(TDrawMode::dmOpaque);
        FDm.Anaglyphe().Changed();
        break;
    case qrt_UpdateTiefen:
        UpdateTiefen(job.MouseUsage);
        break;
    case qrt_MPMove: {
        TMesspunktData* p = FDm.MesspunktList().Messpunkt(job.MessPkt);
        p->SetTiefe(std::uint8_t(job.Tiefe));
        p->SetPosition(job.MPMovPos);
        break;
    }
    default:
        break;
    }
}

void TDrawingEvents::UpdateTopomap(const TRect& area) {
    Bitmap32& topo = FDm.Topomap();
    const Bitmap32& depth = FDm.Tiefenmap();
    if (area.IsEmpty() || topo.Empty() || depth.Empty())
        return;
    // ProcessTopmap returns the rectangle it actually redrew, and only that part is marked
    // changed.
    const TRect changed =
        ProcessTopmap(depth, topo, FDm.FrameEbeneTopo().Divisor(), area, FDm.Pool());
    if (!changed.IsEmpty())
        topo.Changed(changed);
}

void TDrawingEvents::UpdateTiefen(TMouseUsage usage) {
    if (FDm.IsGlobalLock())
        return;
    const Bitmap32* depth = &FDm.Tiefenmap();
    TMesspunktList& points = FDm.MesspunktList();
    for (int i = 0; i < points.Count(); ++i) {
        TMesspunktData* p = points.GetMesspunkt(i);
        const int d = TiefeAtPoint(depth, p->Position());
        // Point i is the one being dragged when usage is muse_MP1_Move + i; for example i = 2
        // matches muse_MP1_Move + 2. Only that point also takes d as its move depth, while every
        // point gets it as its depth.
        if (usage == TMouseUsage(muse_MP1_Move + i))
            p->SetTiefeMove(std::uint8_t(d));
        p->SetTiefe(std::uint8_t(d));
    }
    TEbeneList& planes = FDm.EbeneList();
    for (int i = 0; i < planes.Count(); ++i)
        planes.Ebene(i)->UpdateTiefeVomEbenenPunkt(depth);
    const TModelContext& context = ModelContext();
    // Only for a drag of plane point A to C, and only while the hook is set and yields an edited
    // copy; usage - muse_Punkt_A picks the point.
    if (usage >= muse_Punkt_A && usage <= muse_Punkt_C && context.EditedEbene)
        if (TEbeneData* edited = context.EditedEbene())
            edited->UpdateTiefeVomEbenenPunktMove(depth, TEbenenPunkt(usage - muse_Punkt_A));
}

void TDrawingEvents::HistoryRestored(THistoryAction, const TRect& drawn) {
    if (!drawn.IsEmpty()) {
        FDm.PreviewMaker().AddModifiedArea(drawn);
        FDm.PinselDraw().AddUpdateDraw(drawn);
        FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
    }
    FDm.StatusBitmap().Clear(0);
    FDm.StatusBitmap().Changed();
    // Back at the state the file holds: the depth map has nothing left to save.
    if (FDm.History().IsClean() && FDm.ChangedTMap().Contains(chgst_TMap)) {
        FDm.ExcludeChangedTMap(chgst_TMap);
        FDm.SetChangedTMap(chgst_Update);
    }
    FDm.UpdateActions();
}
