/*
 * Queues the brush's painting jobs and runs them in order. The Add methods only append
 * TQueueRecords, several of them also a topographic-map job for their area, and AddDraw inserts
 * extra stamps along a fast drag. DrawOueue drains the queue, and Process hands each record to
 * stamping, line drawing, history or preview work and to OnDrawing. FLastRect holds the previous
 * stamp for that interpolation, and FNewLine, set by BeginDraw, marks a stroke's first stamp.
 */
#include "paint/PinselDraw.h"

#include "base/Rasteriser.h"
#include "history/DatenHistEntryBmp.h"
#include "history/History.h"
#include "masks/PinselMask.h"
#include "model/ToolData.h"
#include "paint/DepthPixel.h"
#include "views/PreviewMaker.h"

#include <cmath>

TPinselDraw::TPinselDraw(TToolData* aToolData, Bitmap32* aBmpSource, Bitmap32* aBmpStatus,
                         const Bitmap32* aBmpDrawMask, TPinselMask* aPinselMask,
                         TPinselMask* aPinselMaskEdgeFiller, TBandPool& pool)
    : FToolData(aToolData), FBmpSource(aBmpSource), FBmpStatus(aBmpStatus),
      FBmpDrawMsk(aBmpDrawMask), FPinselMask(aPinselMask),
      FPinselMaskEdgefiller(aPinselMaskEdgeFiller), FThreadManagerDraw(pool) {
    // FLastRect is the template copied for interpolated stamps, so it starts as a plain stamp with
    // no edge-fill mode.
    FLastRect.QueType = qrt_Draw;
    FLastRect.EdgeFillModus = muse_None;
}

TPinselDraw::~TPinselDraw() = default;

void TPinselDraw::AddDraw(const TRect& DrawBereich, bool MaskAktiv, bool EdgeSoothing) {
    // On a stroke's first stamp the previous position equals this one, so dx and dy are 0 and
    // nothing is interpolated.
    if (FNewLine) {
        FLastRect.Rect = DrawBereich;
        FNewLine = false;
    }
    FLastRect.DrawMask = MaskAktiv;
    FLastRect.EdgeSoothing = EdgeSoothing;

    const int w = DrawBereich.Width();
    const double dx = double(DrawBereich.Left) - double(FLastRect.Rect.Left);
    const double dy = double(DrawBereich.Top) - double(FLastRect.Rect.Top);
    const double e = std::sqrt(dx * dx + dy * dy);
    const int f = Round(e);
    TRect queued = DrawBereich;
    // Example: w = 20, previous corner (0, 0), new corner (30, 40): e = 50 > 5, s = 5, steps = 10,
    // giving stamps at (3, 4), (6, 8) up to (30, 40), each 20 by 20.
    if (w > 0 && f > w / 4.0) {
        // A fast drag: stamps every quarter of the stamp width along the jump.
        const double s = w / 4.0;
        const int steps = Trunc(e / s);
        const int x0 = FLastRect.Rect.Left, y0 = FLastRect.Rect.Top;
        for (int i = 1; i <= steps; ++i) {
            const int cx = x0 + Round(i * s * dx / e);
            const int cy = y0 + Round(i * s * dy / e);
            // Each copy carries the DrawMask and EdgeSoothing just stored in FLastRect.
            TQueueRecord r = FLastRect;
            r.Rect = TRect{cx, cy, cx + w, cy + w};
            Enqueue(r);
            queued = UnionRect(queued, r.Rect);
        }
    }
    Enqueue({.QueType = qrt_Draw,
             .Rect = DrawBereich,
             .DrawMask = MaskAktiv,
             .EdgeSoothing = EdgeSoothing,
             .EdgeFillModus = muse_None});
    // One topographic-map job covers the union of every stamp queued by this call.
    AddTopoMap(queued);
    FLastRect.Rect = DrawBereich;
}

void TPinselDraw::AddDrawEdgeFillers(const TRect& DrawBereich, bool MaskAktiv, bool EdgeSoothing,
                                     TColor32 FillColorInnen, TColor32 FillColorAussn,
                                     TMouseUsage EdgeFillModus) {
    Enqueue({.QueType = qrt_DrawEdgeFillers,
             .Rect = DrawBereich,
             .DrawMask = MaskAktiv,
             .EdgeSoothing = EdgeSoothing,
             .FillColorInnen = FillColorInnen,
             .FillColorAussn = FillColorAussn,
             .EdgeFillModus = std::uint8_t(EdgeFillModus)});
    AddTopoMap(DrawBereich);
    // Kept so that a following AddDraw interpolates from the edge-filler stamp, unless a stroke
    // start is pending.
    FLastRect.Rect = DrawBereich;
}

void TPinselDraw::AddLineDraw(TFloatPoint Pos1, TFloatPoint Pos2, bool MaskAktiv) {
    Enqueue({.QueType = qrt_LineDraw, .Pos1 = Pos1, .Pos2 = Pos2, .LineMaske = MaskAktiv});
}

void TPinselDraw::AddUpdateDraw(const TRect& DrawBereich) {
    Enqueue({.QueType = qrt_UpdateDraw, .Rect = DrawBereich});
    AddTopoMap(DrawBereich);
}

void TPinselDraw::AddHistory(TDatenHistEntryBmp* Data) {
    Enqueue({.QueType = qrt_HistorySaveBmpBefor, .Data = Data});
}

void TPinselDraw::AddHistory(TQueueRecordType Value) {
    Enqueue({.QueType = Value});
}

void TPinselDraw::AddPreview(TPreviewMaker* Value, bool MitTiefenUpdate, bool ChangeReset) {
    // The preview record goes in before the depth update, so it is processed first.
    Enqueue({.QueType = qrt_Preview, .Preview = Value});
    if (MitTiefenUpdate)
        AddTiefenUpdate(muse_None, ChangeReset);
}

void TPinselDraw::AddTiefenUpdate(TMouseUsage muse, bool ChangeReset) {
    Enqueue({.QueType = qrt_UpdateTiefen, .MouseUsage = muse, .ChangeReset = ChangeReset});
}

void TPinselDraw::AddTopoMap(const TRect& DrawBereich) {
    Enqueue({.QueType = qrt_Topomap, .Rect = DrawBereich});
}

void TPinselDraw::AddTopoMapLines(int Divisor, bool mapReady) {
    Enqueue({.QueType = qrt_TopomapLines, .Divisor = Divisor, .TopomapReady = mapReady});
    // While the map is not ready, a whole-map topographic job follows the line job.
    if (!mapReady && FBmpSource && !FBmpSource->Empty())
        AddTopoMap(FBmpSource->BoundsRect());
}

void TPinselDraw::AddMPMove(TMessPunkt mpkt, TFloatPoint MausPos, int Tiefe) {
    Enqueue({.QueType = qrt_MPMove, .MPMovPos = MausPos, .MessPkt = mpkt, .Tiefe = Tiefe});
}

void TPinselDraw::AddNetz(TNetzData* aNetzData, bool MaskeAktiv) {
    Enqueue({.QueType = qrt_Netz, .NetzData = aNetzData, .MaskeAktiv = MaskeAktiv});
}

void TPinselDraw::BeginDraw() {
    // Pending jobs run first, so stamps queued earlier still see the old status marks.
    DrawOueue();
    if (FBmpStatus)
        FBmpStatus->Clear(0);
    FNewLine = true;
}

void TPinselDraw::DrawOueue() {
    // This is a re-entry guard: a call made while a job runs, for example from an OnDrawing
    // handler, returns at once. Jobs it queued are taken by the outer loop, which tests for
    // emptiness each round.
    if (FInDrawQueue)
        return;
    FInDrawQueue = true;
    while (!FQueue.empty()) {
        // Taken out before it is processed: a failing job is not retried.
        TQueueRecord r = FQueue.front();
        FQueue.pop_front();
        // A failing job goes to OnJobError and the loop goes on with the next; without a handler
        // the error is dropped.
        try {
            Process(r);
        } catch (const std::exception& e) {
            if (OnJobError)
                OnJobError(r, QString::fromUtf8(e.what()));
        } catch (...) {
            if (OnJobError)
                OnJobError(r, QStringLiteral("unknown error"));
        }
    }
    FInDrawQueue = false;
}

void TPinselDraw::Process(TQueueRecord& r) {
    switch (r.QueType) {
    case qrt_Draw:
    case qrt_DrawEdgeFillers:
        // OnDrawing follows the stamp so listeners see the changed pixels; line jobs call it
        // themselves inside DrawLine.
        DrawStamp(r);
        OnDrawing(this, r);
        break;
    case qrt_LineDraw:
        DrawLine(r);
        break;
    case qrt_HistorySaveBmpBefor:
        if (r.Data)
            r.Data->SaveBmpBefor();
        break;
    case qrt_HistoryNewEntry:
        if (FHistory) {
            FHistory->Execute(hstact_NewEntry);
            FHistory->Execute(hstact_WriteHist);
        }
        break;
    case qrt_Preview:
        if (r.Preview)
            r.Preview->GenerateStereoscopicImages();
        OnDrawing(this, r);
        break;
    default:
        OnDrawing(this, r);
        break;
    }
}

int TPinselDraw::MasterAlpha(const TPinselMask* mask) {
    const float t = mask ? mask->PinselTran() : 0.0f;
    // Example: PinselTran 0.25 gives 255 - 63.75 = 191.25, rounded to 191; no mask gives 255. The
    // clamp keeps PinselTran values outside 0..1 in range.
    return Clamp(Round(255.0f - 255.0f * t), 0, 255);
}

void TPinselDraw::DrawStamp(const TQueueRecord& r) {
    if (!FBmpSource || !FToolData)
        return;
    const bool edge = r.QueType == qrt_DrawEdgeFillers;
    const TPinselMask* mask = edge ? FPinselMaskEdgefiller : FPinselMask;
    // Only the part of the stamp inside the depth map can change, so only that part is copied.
    // The area is the stamp rectangle itself, not a square of its width: a stamp rounded to
    // whole pixels can be a row taller or shorter than wide, and the history entry and the
    // preview hear of Rect only, so a square reaching a row beyond it would paint a row that
    // undo does not restore.
    const TRect area = IntersectRect(r.Rect, FBmpSource->BoundsRect());
    if (area.IsEmpty())
        return;
    // FBmpCombi receives a copy of the depth pixels under the stamp. The sampler writes into it,
    // and the blend below reads its red and alpha as depth and weight.
    FBmpCombi.SetSize(area.Width(), area.Height());
    FBmpCombi.CopyRect(*FBmpSource, area, 0, 0);

    TPinselSampler& s = FPinselSampler;
    s.ToolData = FToolData;
    s.SourceBmp = &FBmpCombi;
    s.PenMaskBmp = mask ? &mask->BmpPinselMask() : nullptr;
    s.StatBmp = FBmpStatus;
    s.DrawMaskBmp = FBmpDrawMsk;
    s.MaskAktiv = r.DrawMask;
    s.EdgeSoothing = r.EdgeSoothing;
    s.FillColorInnen = r.FillColorInnen;
    s.FillColorAussn = r.FillColorAussn;
    s.EdgeFillModus = edge ? r.EdgeFillModus : std::uint8_t(muse_None);
    s.TopLeft = TPoint{area.Left, area.Top};
    // PenOffset is where the clipped area starts inside the stamp: a Rect.Left of -3 clipped to 0
    // gives an x offset of 3.
    s.PenOffset = TPoint{area.Left - r.Rect.Left, area.Top - r.Rect.Top};
    s.SampleAll(FBmpCombi);

    const int m = MasterAlpha(mask);
    for (int y = 0; y < area.Height(); ++y) {
        const TColor32* src = FBmpCombi.Row(y);
        TColor32* dst = FBmpSource->Row(area.Top + y) + area.Left;
        for (int x = 0; x < area.Width(); ++x) {
            const TColor32 f = src[x];
            // Blending reads the destination pixel, not the copy, and combines the sampled weight
            // with the master alpha m.
            dst[x] = BlendDepth(RedOf(f), BlendWeight(AlphaOf(f), m), dst[x]);
        }
    }
    FBmpSource->Changed(area);
    if (FBmpStatus)
        FBmpStatus->Changed(area);
}

void TPinselDraw::DrawLine(TQueueRecord& r) {
    // Cleared first so the record reports an empty area unless a mask is built.
    r.Rect = TRect{};
    if (!FBmpSource || FBmpSource->Empty() || !FToolData || !FPinselMask || !FBmpStatus)
        return;
    TStrokeStyle style;
    style.Width = FPinselMask->PinselSize();
    // A round brush draws with round ends; a square one with ends reaching half the width
    // beyond each point.
    const bool round = FPinselMask->PinselForm() == tpf_Rund;
    style.Cap = round ? TLineCap::lcRound : TLineCap::lcSquare;
    style.Join = TLineJoin::ljRound;
    const TArrayOfArrayOfFloatPoint outline = OutlineThickLine({r.Pos1, r.Pos2}, false, style);

    Bitmap32& raster = FPinselMask->BmpPolygMask();
    // The polygon raster is resized to the depth map only when its size differs.
    if (raster.Width() != FBmpSource->Width() || raster.Height() != FBmpSource->Height())
        raster.SetSize(FBmpSource->Width(), FBmpSource->Height(), 0xFFFFFFFFu);
    for (const TArrayOfFloatPoint& poly : outline) {
        if (poly.size() < 3)
            continue;
        r.Rect = FPinselMask->ErstelleMaske(FixedPolygon(poly));
        break; // a straight segment has one outline
    }
    // An empty area is still reported to OnDrawing, with no pixel work.
    if (r.Rect.IsEmpty()) {
        OnDrawing(this, r);
        return;
    }
    static const Bitmap32 noMask;
    const Bitmap32& drawMask = FBmpDrawMsk ? *FBmpDrawMsk : noMask;
    try {
        FThreadManagerDraw.ProcessDraw(*FBmpSource, raster, drawMask, *FBmpStatus, *FToolData,
                                       MasterAlpha(FPinselMask), r.Rect, r.LineMaske);
    } catch (...) {
        OnDrawing(this, r);
        throw;
    }
    // The topographic-map job is queued only after a successful draw.
    AddTopoMap(r.Rect);
    OnDrawing(this, r);
}
