/*
 * Tracks up to four planes chosen from the tool preset and turns their movements into repaint
 * areas. UpdateFrom records where the old triangles lay, releases the old planes, picks new ones
 * by fill mode and hooks their change event. It then reports the union of old and new areas to
 * OnMoved and to the preview builder; HandlerEbeneChanged does the same for a single plane that
 * moved. FShown keeps each slot's main-view triangle, so a moved triangle can be erased where it
 * was. Paint draws the main-view triangles through a stipple pen, and PaintTo draws one eye's
 * shifted triangles into a preview image and returns the area it touched.
 */
#include "layers/LinePlanes.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels the 1-pixel outline may reach beyond its corners.
constexpr double kPenRoom = 1;

TPaintToStatus StatusOf(TStereoEye eye) {
    // Any eye other than the left one maps to the right-eye status.
    return eye == steye_Left ? ptst_L : ptst_R;
}

} // namespace

TLinePlanes::TTriangle TLinePlanes::Positions(const TEbeneData& plane) {
    return {plane.PunktPosition(ebp_A), plane.PunktPosition(ebp_B), plane.PunktPosition(ebp_C)};
}

TBounds TLinePlanes::PreviewBounds(const TEbeneData& plane) const {
    TBounds bounds;
    for (TPaintToStatus eye : {ptst_L, ptst_R})
        for (TEbenenPunkt p : {ebp_A, ebp_B, ebp_C}) {
            // Uses the last drawn positions, not the current ones, and skips non-finite corners so
            // that one bad corner does not spoil the bounds.
            const TFloatPoint q = plane.LastDrawPos(p).PosShift(eye, FMaxShift);
            if (std::isfinite(q.X) && std::isfinite(q.Y))
                bounds = Unite(bounds, QPointF(q.X, q.Y));
        }
    return bounds;
}

void TLinePlanes::AddPreviewArea(const TBounds& area) const {
    if (!FPreviewMaker || !area)
        return;
    // Widened by the pen's reach before rounding: x from 10 to 20 becomes 9 to 21.
    const QRectF r = area->adjusted(-kPenRoom, -kPenRoom, kPenRoom, kPenRoom);
    FPreviewMaker->AddModifiedArea(RoundRect(
        TFloatRect{float(r.left()), float(r.top()), float(r.right()), float(r.bottom())}));
}

void TLinePlanes::Release() {
    const TNotifyEvent mine = ChangeEvent();
    for (TEbeneData*& plane : FSlots) {
        // The handler is cleared only while it is still this object's, so a plane hooked by
        // someone else keeps that hook; every slot is emptied either way.
        if (plane && plane->OnEbeneChanged() == mine)
            plane->SetOnEbeneChanged(nullptr);
        plane = nullptr;
    }
}

void TLinePlanes::UpdateFrom(const TToolData& tool) {
    // Where the old triangles were, in both views.
    TBounds shown;
    TBounds preview;
    // The old areas are gathered before Release, because Release empties the slots.
    for (int i = 0; i < SlotCount; ++i)
        if (const TEbeneData* plane = FSlots[std::size_t(i)]) {
            shown = Unite(shown, BoundsOf(FShown[std::size_t(i)]));
            preview = Unite(preview, PreviewBounds(*plane));
        }
    // Releasing first unhooks every old plane; a plane that is chosen again is hooked again below.
    Release();
    const auto choose = [&tool](TData_FillmodusSrc slot) -> TEbeneData* {
        return tool.ValueSrc(slot) == tfvs_Ebene ? tool.EbeneData(slot) : nullptr;
    };
    // Only the slots of the current fill mode are filled; any other mode leaves all four empty.
    switch (tool.FillMode()) {
    case tfm_Fill:
        FSlots[0] = choose(dfms_Einz);
        break;
    case tfm_Move:
        FSlots[1] = choose(dfms_Minu);
        FSlots[2] = choose(dfms_Subt);
        break;
    case tfm_Swiv:
        FSlots[3] = choose(dfms_Swiv);
        break;
    default:
        break;
    }
    for (int i = 0; i < SlotCount; ++i)
        if (TEbeneData* plane = FSlots[std::size_t(i)]) {
            plane->SetOnEbeneChanged(ChangeEvent());
            // The last drawn positions are refreshed before PreviewBounds reads them, so the
            // preview area covers where the triangle is now.
            plane->UpdateLastDrwPos();
            FShown[std::size_t(i)] = Positions(*plane);
            shown = Unite(shown, BoundsOf(FShown[std::size_t(i)]));
            preview = Unite(preview, PreviewBounds(*plane));
        }
    AddPreviewArea(preview);
    if (OnMoved)
        OnMoved(shown);
}

void TLinePlanes::HandlerEbeneChanged(TObject* sender) {
    TBounds shown;
    for (int i = 0; i < SlotCount; ++i) {
        TEbeneData* plane = FSlots[std::size_t(i)];
        // The sender is matched by address against every slot, so a plane that sits in several
        // slots updates each of them.
        if (!plane || plane != sender)
            continue;
        shown = Unite(shown, BoundsOf(FShown[std::size_t(i)]));
        FShown[std::size_t(i)] = Positions(*plane);
        shown = Unite(shown, BoundsOf(FShown[std::size_t(i)]));
        // The preview area is taken before UpdateLastDrwPos and is reported only when that call
        // says the drawn positions changed.
        const TBounds before = PreviewBounds(*plane);
        if (plane->UpdateLastDrwPos())
            AddPreviewArea(Unite(before, PreviewBounds(*plane)));
    }
    // OnMoved is called even when no slot matched, with empty bounds.
    if (OnMoved)
        OnMoved(shown);
}

TBounds TLinePlanes::Bounds() const {
    TBounds bounds;
    for (int i = 0; i < SlotCount; ++i)
        if (FSlots[std::size_t(i)])
            bounds = Unite(bounds, BoundsOf(FShown[std::size_t(i)]));
    return bounds;
}

void TLinePlanes::Paint(TStipplePen& pen, const TViewport& viewport, const QRectF& clip) const {
    for (int i = 0; i < SlotCount; ++i) {
        if (!FSlots[std::size_t(i)])
            continue;
        const TTriangle& t = FShown[std::size_t(i)];
        const QPointF corners[3] = {viewport.ToWidget(QPointF(t[0].X, t[0].Y)),
                                    viewport.ToWidget(QPointF(t[1].X, t[1].Y)),
                                    viewport.ToWidget(QPointF(t[2].X, t[2].Y))};
        // Each triangle is a closed polyline in widget coordinates, clipped to the given area.
        pen.Polyline(corners, 3, true, clip);
    }
}

bool TLinePlanes::AnyPlane() const {
    return std::any_of(FSlots.begin(), FSlots.end(),
                       [](const TEbeneData* plane) { return plane != nullptr; });
}

TFloatRect TLinePlanes::PaintTo(Bitmap32& view, TStereoEye eye) const {
    // An empty image takes no drawing and reports an empty area.
    if (view.Empty())
        return TFloatRect{};
    TStipplePen pen(gstpat_EbAna);
    const QRectF clip(0, 0, view.Width(), view.Height());
    TBounds painted;
    for (const TEbeneData* plane : FSlots) {
        if (!plane)
            continue;
        // The preview uses the space points shifted for the eye, unlike the main view's plane
        // positions.
        const TFloatPoint a = plane->GetSpacePointFrom(ebp_A).PosShift(StatusOf(eye), FMaxShift);
        const TFloatPoint b = plane->GetSpacePointFrom(ebp_B).PosShift(StatusOf(eye), FMaxShift);
        const TFloatPoint c = plane->GetSpacePointFrom(ebp_C).PosShift(StatusOf(eye), FMaxShift);
        // Starting at C makes the stipple pattern run C -> A -> B -> C.
        const QPointF corners[3] = {QPointF(c.X, c.Y), QPointF(a.X, a.Y), QPointF(b.X, b.Y)};
        pen.Polyline(corners, 3, true, clip);
        painted = Unite(painted, BoundsOf(std::array<TFloatPoint, 3>{a, b, c}));
    }
    // With no plane chosen, the image is not touched at all.
    if (!painted)
        return TFloatRect{};
    QImage image = view.AsQImage();
    QPainter painter(&image);
    // The pen only collected the lines; Flush is what paints them into the image.
    pen.Flush(painter);
    painter.end();
    // Widened by the pen's reach, then cut to the image: a triangle spanning x from -5 to 10 in a
    // 100-pixel image gives 0 to 11.
    const QRectF area =
        painted->adjusted(-kPenRoom, -kPenRoom, kPenRoom, kPenRoom).intersected(clip);
    if (area.isEmpty())
        return TFloatRect{};
    return TFloatRect{float(area.left()), float(area.top()), float(area.right()),
                      float(area.bottom())};
}
