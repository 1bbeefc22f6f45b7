/*
 * Carries out the changes to a mask. Each edit builds its shape in the working set of the mask
 * raster layer, clips it to the image rectangle and copies the result into the current mask and
 * the host's outline. ApplyMaskShape is the central path: Negate, merging, selection and the list
 * operations go through it, while grow, shrink and smooth write through StoreResult. SetBitMap
 * must run before any edit, since it sets the rectangle every result is clipped to. Undo steps and
 * refreshes go through the host, and TLayerUpdate groups raster changes into one redraw.
 */
#include "masks/MaskOperations.h"

#include "masks/BitmapLayerMaske.h"
#include "masks/MaskenList.h"
#include "masks/Wizard.h"
#include "model/EnumText.h"
#include "model/MaskSettings.h"

#include <array>
#include <cmath>

namespace {

// Listed in the order of the TMaskEditModus values.
const std::array<const char*, 3> kModusNames{"medmo_Add", "medmo_Sub", "medmo_View"};

// Several working-set changes, one raster redraw.
class TLayerUpdate {
public:
    // EndUpdate runs when the object leaves its scope, even on an early return. Copying is deleted
    // so that each BeginUpdate is matched by exactly one EndUpdate.
    explicit TLayerUpdate(TBitmapLayerMaske& layer) : FLayer(layer) { FLayer.BeginUpdate(); }
    ~TLayerUpdate() { FLayer.EndUpdate(); }
    TLayerUpdate(const TLayerUpdate&) = delete;
    TLayerUpdate& operator=(const TLayerUpdate&) = delete;

private:
    TBitmapLayerMaske& FLayer;
};

} // namespace

QString TMaskEditModusToText(TMaskEditModus m) {
    return EnumToText(m, kModusNames);
}

TMaskEditModus TextToTMaskEditModus(const QString& text) {
    return EnumFromText(text, kModusNames, medmo_Add);
}

TArrayOfArrayOfFloatPoint OffsetMaskPolys(const TArrayOfArrayOfFloatPoint& polys, double delta) {
    return OffsetPolygons(polys, delta, TOffsetOptions{TOffsetJoin::ojRound, 2.0, 0.1});
}

TArrayOfArrayOfFloatPoint SmoothMaskPolys(const TArrayOfArrayOfFloatPoint& polys) {
    TArrayOfArrayOfFloatPoint result;
    result.reserve(polys.size());
    for (const TArrayOfFloatPoint& poly : polys) {
        const std::size_t n = poly.size();
        TArrayOfFloatPoint smooth = poly;
        // Polygons of up to two points are copied unchanged. The loop reads from poly rather than
        // smooth, so each point is moved using its unmoved neighbours.
        if (n > 2) {
            for (std::size_t i = 0; i < n; ++i) {
                // Adding n before the modulo wraps index 0 to n - 1 without unsigned underflow;
                // the polygon is treated as closed.
                const TFloatPoint& prev = poly[(i + n - 1) % n];
                const TFloatPoint& p = poly[i];
                const TFloatPoint& next = poly[(i + 1) % n];
                const double dx = double(next.X) - double(prev.X);
                const double dy = double(next.Y) - double(prev.Y);
                // Worked example: prev (0,0), p (1,3), next (2,0) lie 2 pixels apart. The mean of
                // the three is (1,1), so p becomes (0.8*1 + 0.2*1, 0.8*1 + 0.2*3) = (1, 1.4).
                // Neighbours 5 or more pixels apart leave p unchanged.
                if (std::sqrt(dx * dx + dy * dy) < 5.0) {
                    smooth[i].X = float(0.8 * (double(prev.X) + p.X + next.X) / 3.0 + 0.2 * p.X);
                    smooth[i].Y = float(0.8 * (double(prev.Y) + p.Y + next.Y) / 3.0 + 0.2 * p.Y);
                }
            }
        }
        result.push_back(std::move(smooth));
    }
    return result;
}

TMaskOperations::TMaskOperations(TMaskenList& masks, TBitmapLayerMaske& overlay, TWizard& wizard,
                                 IUserDialogs& dialogs, IMaskEditorHost& host, TStoreList* tools)
    : FMasks(masks), FOverlayMask(overlay), FWizard(wizard), FDialogs(dialogs), FHost(host),
      FTools(tools),
      FImportSettings(std::make_unique<TMaskSettings>(QStringLiteral("ImportMaske"))) {
    FImportSettings->SetWizardFillMode(wizfm_RGB);
    FImportSettings->SetWizardToleranz(10);
    FImportSettings->SetMaskFillBereichVisible(false);
}

TMaskOperations::~TMaskOperations() = default;

// Item() first gives an empty list one mask and moves an out-of-range index to the nearest end.
TMaskenData* TMaskOperations::Current() {
    return FMasks.Item();
}

void TMaskOperations::SetBitMap(const Bitmap32& depthMap) {
    FOverlayMask.SetBitMap(depthMap);
    // FBoundPolys holds only the raster rectangle, and ApplyMaskShape intersects every result with
    // it. Before this call it is empty.
    FBoundPolys = {FOverlayMask.RasterRectPolygon()};
}

void TMaskOperations::SetMaskEditModus(TMaskEditModus value) {
    FMaskEditModus = value;
    FHost.RefreshActions();
}

TMaskEditModus TMaskOperations::EffectiveMaskEditModus() const {
    // Only add and subtract swap; view mode stays view while Alt is held.
    if (FHost.KeyAltPressed()) {
        if (FMaskEditModus == medmo_Add)
            return medmo_Sub;
        if (FMaskEditModus == medmo_Sub)
            return medmo_Add;
    }
    return FMaskEditModus;
}

void TMaskOperations::ApplyMaskShape(TMaskEditModus mode, bool record, int source) {
    // An editing mode turns on the overlay and the frame when both are off; view mode leaves them
    // as they are.
    if (mode != medmo_View && !FHost.MaskOverlayChecked() && !FHost.MaskFrameChecked())
        FHost.CheckMaskOverlayAndFrame();
    {
        // The inner braces end the update before the polygons are read back below.
        TLayerUpdate update(FOverlayMask);
        switch (mode) {
        case medmo_Add:
            // Adding opens the shape, so an empty mask starts from a fully covered image.
            if (FOverlayMask.IsEmpty()) {
                FOverlayMask.SetClipType(TClipType::ctUnion);
                FOverlayMask.AddPolygon(FOverlayMask.RasterRectPolygon());
            }
            // In add mode the drawn shape is cut out of the covered area, which opens it; in
            // subtract mode it is joined in, which covers it.
            FOverlayMask.SetClipType(TClipType::ctDifference);
            break;
        case medmo_Sub:
            FOverlayMask.SetClipType(TClipType::ctUnion);
            break;
        case medmo_View:
            FOverlayMask.Clear();
            FOverlayMask.SetClipType(TClipType::ctUnion);
            break;
        }
        switch (source) {
        case 1:
            FOverlayMask.AddPolyPolygon(FWizard.MaskUmriss());
            break;
        case 2:
            FOverlayMask.SetPolys(Current()->Polys());
            break;
        default:
            FOverlayMask.AddPolygon(FHost.MaskPoly());
            break;
        }
        // Clip to the image; an empty working set takes the image rectangle, so a mask without
        // polygons comes out covering everything.
        FOverlayMask.SetClipType(TClipType::ctIntersection);
        FOverlayMask.AddPolyPolygon(FBoundPolys);
    }
    // The mask and the outline take the same polygons as the raster, so that all three stay equal.
    Current()->SetPolys(FOverlayMask.Polys());
    FHost.SetMaskUmriss(FOverlayMask.Polys());
    if (record)
        FHost.RecordMaskChange();
    FHost.RefreshMaskStatus();
}

void TMaskOperations::Negate() {
    // The drawn shape is emptied first, so the source-0 call below adds no shape of its own after
    // the XOR.
    FHost.ClearMaskPoly();
    TLayerUpdate update(FOverlayMask);
    // XOR with the whole raster rectangle swaps the covered and open areas.
    FOverlayMask.SetClipType(TClipType::ctXor);
    FOverlayMask.AddPolygon(FOverlayMask.RasterRectPolygon());
    ApplyMaskShape(EffectiveMaskEditModus(), true, 0);
}

// Grow, shrink and smooth record their undo step together with the masks' change mark, like
// every other mask edit: without the mark the changed mask would not count as unsaved, and
// closing the pair or an auto-save could lose it.
void TMaskOperations::StoreResult(const TArrayOfArrayOfFloatPoint& polys) {
    // Unlike ApplyMaskShape, this does not clip the result to FBoundPolys.
    Current()->SetPolys(polys);
    FOverlayMask.SetPolys(polys);
    FHost.SetMaskUmriss(polys);
    FHost.RecordMaskChange();
    FHost.RefreshMaskStatus();
}

void TMaskOperations::Inflate() {
    // Delta -1 shrinks the covered area, and Deflate's +1 grows it.
    StoreResult(OffsetMaskPolys(Current()->Polys(), -1.0));
}

void TMaskOperations::Deflate() {
    StoreResult(OffsetMaskPolys(Current()->Polys(), 1.0));
}

void TMaskOperations::SmoothEdges() {
    StoreResult(SmoothMaskPolys(Current()->Polys()));
}

void TMaskOperations::DeleteMaskFrame() {
    ClearMask();
    FHost.RecordMaskChange();
}

void TMaskOperations::ToggleFillEdgeSmoothing() {
    TMaskenData* mask = Current();
    // This records no undo step; the changed value fires the mask's OnChange.
    mask->SetFillEdgeSoothing(!mask->FillEdgeSoothing());
    FHost.RefreshActions();
}

void TMaskOperations::ClearMask() {
    Current()->SetPolys(TArrayOfArrayOfFloatPoint{});
    FOverlayMask.Clear();
    FHost.SetMaskUmriss({});
    FHost.ClearMaskPoly();
    FHost.RefreshMaskStatus();
}

void TMaskOperations::MergeMasken(const TArrayOfArrayOfFloatPoint& polysSource,
                                  const TArrayOfArrayOfFloatPoint& polysMerge, TClipType clipType,
                                  bool preview) {
    // When the source is empty, the merge set also takes its place as the subject.
    const TArrayOfArrayOfFloatPoint& subject = polysSource.empty() ? polysMerge : polysSource;
    const TArrayOfArrayOfFloatPoint result = ClipPolygons(subject, polysMerge, clipType);
    // A preview changes only the outline and the working set. The mask and the undo history stay
    // as they are, and CancelMerge rebuilds both from the mask.
    if (preview) {
        FHost.SetMaskUmriss(result);
        FOverlayMask.SetPolys(result);
        return;
    }
    Current()->SetPolys(result);
    // Source 2 in view mode reloads the stored result into the raster, clipped to the image, with
    // one undo step.
    ApplyMaskShape(medmo_View, true, 2);
}

void TMaskOperations::CancelMerge() {
    // This records no undo step.
    ApplyMaskShape(medmo_View, false, 2);
}

// Index 1 and any unlisted index give a union.
TClipType TMaskOperations::MergeClipType(int index) {
    switch (index) {
    case 0:
        return TClipType::ctIntersection;
    case 2:
        return TClipType::ctDifference;
    case 3:
        return TClipType::ctXor;
    default:
        return TClipType::ctUnion;
    }
}

void TMaskOperations::SelectMask(int index) {
    FMasks.SetItemIndex(index);
    ShowSelectedMask(true);
}

void TMaskOperations::ShowSelectedMask(bool record) {
    const TMaskenData* mask = Current();
    FHost.RefreshMaskSelector();
    FExportFileName = mask->Name();
    // The working set is rebuilt from the mask's polygons. A mask without polygons comes out
    // covering the whole image, for the reason given at the clip step.
    ApplyMaskShape(medmo_View, record, 2);
    // The tool changes only when a tool list exists, auto-select is checked and FindBestMatch
    // returns a tool.
    if (FTools && FHost.AutoToolSelectChecked())
        if (TStoreData* tool = FTools->FindBestMatch(mask->Name()))
            FTools->SetItemIndex(FTools->IndexOf(tool));
}
