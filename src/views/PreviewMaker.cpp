/*
 * Keeps the preview's anaglyph and stereo pictures in step with depth-map edits by collecting
 * pending areas and rebuilding them on request. SetBitmaps and SetStereoMode bind bitmaps, show
 * the mono image and mark the whole depth map pending; AddModifiedArea grows that area;
 * GenerateStereoscopicImages consumes it. An update either runs the one-pass
 * ProcessDepthShiftAnaglyph, or shifts into the member views, lets the outline callbacks paint,
 * then derives anaglyph and pictures from the views. The views are cleared again afterwards over
 * FViewsUsed.
 */
#include "views/PreviewMaker.h"

#include "views/Anaglyph.h"
#include "views/DepthShift.h"
#include "views/PreviewAnaglyph.h"
#include "views/StereoView.h"

#include <cmath>

namespace {

constexpr float kOutlineCoordLimit = float(1 << 28);

// NaN becomes 0 and the rest is clamped to ±2^28, so Round and the floor/ceil widening by one
// pixel stay inside int range.
float SaneCoord(float v) {
    if (std::isnan(v))
        return 0;
    return Clamp(v, -kOutlineCoordLimit, kOutlineCoordLimit);
}

} // namespace

TPreviewMaker::TPreviewMaker(TPreviewOutlines outlines, TBandPool& pool)
    : FPool(pool), FOutlines(std::move(outlines)) {}

void TPreviewMaker::SetBitmaps(const Bitmap32* mono, const Bitmap32* depthMap, Bitmap32* anaglyph,
                               bool showMono) {
    // A new pair drops whatever was pending for the previous one.
    FModifiedArea = TRect{};
    if (depthMap)
        AddModifiedArea(depthMap->BoundsRect());
    FMono = mono;
    FDepthMap = depthMap;
    FResult_Anaglyphe = anaglyph;
    // The copy is skipped when anaglyph and mono are one bitmap. The master opacity is set even
    // without the copy.
    if (anaglyph && mono && anaglyph != mono) {
        if (showMono)
            *anaglyph = *mono;
        anaglyph->SetMasterAlpha(255);
        if (showMono)
            anaglyph->Changed();
    }
    ShowMonoInPictures();
}

void TPreviewMaker::SetStereoMode(TStereoMode mode, bool halfWidth, Bitmap32* first,
                                  Bitmap32* second) {
    FStereoMode = mode;
    FHalfWidth = halfWidth;
    // Colour modes bind no pictures. Other modes keep the previous anaglyph colour.
    FPictures[0] = FPictures[1] = nullptr;
    if (IsAnaglyphMode(mode)) {
        FAnaglyphColours = mode;
    } else {
        FPictures[0] = first;
        FPictures[1] = mode == stm_Wiggle ? second : nullptr;
    }
    ShowMonoInPictures();
    if (FDepthMap)
        AddModifiedArea(FDepthMap->BoundsRect());
}

// In wiggle, index 0 shows the left view and 1 the right one. Every other mode shows itself in
// each picture.
TStereoMode TPreviewMaker::PictureMode(int index) const {
    if (FStereoMode == stm_Wiggle)
        return index == 0 ? stm_LeftView : stm_RightView;
    return FStereoMode;
}

// The mono image is passed as both views, so each picture starts as the mode's layout of the
// unshifted image.
void TPreviewMaker::ShowMonoInPictures() {
    if (!FMono)
        return;
    for (int i = 0; i < 2; ++i)
        if (FPictures[i])
            ProcessStereoView(PictureMode(i), FHalfWidth, *FMono, *FMono, *FPictures[i],
                              FMono->BoundsRect(), FPool);
}

// An empty pending area is replaced even by an empty value. Any empty result is normalised to
// TRect{}.
void TPreviewMaker::AddModifiedArea(const TRect& value) {
    if (FModifiedArea.IsEmpty())
        FModifiedArea = value;
    else if (!value.IsEmpty())
        FModifiedArea = UnionRect(FModifiedArea, value);
    if (FModifiedArea.IsEmpty())
        FModifiedArea = TRect{};
}

bool TPreviewMaker::NeedsViews() const {
    // The one-pass update writes anaglyph rows while it still reads mono rows.
    if (!FResult_Anaglyphe || FResult_Anaglyphe == FMono || FPictures[0] || FPictures[1])
        return true;
    return FOutlines.PaintTo && (!FOutlines.Painting || FOutlines.Painting());
}

// The pending area is clipped to the mono bounds, and pending and picture areas are reset before
// any work. An early return therefore still consumes the request.
TRect TPreviewMaker::GenerateStereoscopicImages() {
    if (!FMono || FMono->Empty() || !FDepthMap || FModifiedArea.IsEmpty())
        return TRect{};
    const TRect bounds = FMono->BoundsRect();
    TRect area{std::max(FModifiedArea.Left, bounds.Left), std::max(FModifiedArea.Top, bounds.Top),
               std::min(FModifiedArea.Right, bounds.Right),
               std::min(FModifiedArea.Bottom, bounds.Bottom)};
    FModifiedArea = TRect{};
    FPictureArea = TRect{};
    // An area of zero width or height is processed on: the disparity around it is shifted.
    if (area.Right < area.Left || area.Bottom < area.Top)
        return TRect{};
    // A squeezed picture pixel reads a few view columns around it: they must be shifted too.
    const bool squeezed = FPictures[0] && FHalfWidth &&
                          (FStereoMode == stm_SideBySide || FStereoMode == stm_CrossEyed);
    if (squeezed)
        area = InflateRect(area, kStereoViewMargin, 0);

    const double width = FMono->Width();
    if (FOutlines.SetMaxShift)
        FOutlines.SetMaxShift(float(width * kPreviewDisparity / 2));
    // This path leaves the member views untouched, and FPictureArea stays empty.
    if (!NeedsViews())
        return ProcessDepthShiftAnaglyph(FAnaglyphColours, *FMono, *FDepthMap, *FResult_Anaglyphe,
                                         area, float(width * kPreviewDisparity),
                                         kPreviewSpiegelBreite, FPool);
    TRect result = ProcessDepthShiftTracked(*FMono, *FDepthMap, FResult_L, FResult_R, area,
                                            float(width * kPreviewDisparity), kPreviewSpiegelBreite,
                                            FViewsUsed, FPool);

    // Each painted rectangle widens the returned area by its rounded bounds. FViewsUsed grows by
    // its floor/ceil bounds plus one pixel, clipped to the view. Example: left 10.3 and right 20.6
    // give 10..21 in the result and 9..22 as touched.
    if (FOutlines.PaintTo) {
        for (TStereoEye eye : {steye_Left, steye_Right}) {
            Bitmap32& view = eye == steye_Left ? FResult_L : FResult_R;
            const TFloatRect painted = FOutlines.PaintTo(view, eye);
            const float l = SaneCoord(painted.Left);
            const float t = SaneCoord(painted.Top);
            const float r = SaneCoord(painted.Right);
            const float b = SaneCoord(painted.Bottom);
            const TRect rounded{Round(l), Round(t), Round(r), Round(b)};
            if (rounded.IsEmpty())
                continue;
            result = UnionRect(result, rounded);
            if (result.IsEmpty())
                result = TRect{};
            // Anti-aliased edges reach into the pixels around the painted area.
            const TRect touched{int(std::floor(l)) - 1, int(std::floor(t)) - 1,
                                int(std::ceil(r)) + 1, int(std::ceil(b)) + 1};
            FViewsUsed = UnionNonEmpty(FViewsUsed, IntersectRect(touched, view.BoundsRect()));
        }
    }

    // The anaglyph is recomputed over the result including the outlines, before the views are
    // cleared.
    if (FResult_Anaglyphe)
        ProcessAnaglyph(FAnaglyphColours, FResult_L, FResult_R, *FResult_Anaglyphe, result, FPool);
    for (int i = 0; i < 2; ++i)
        if (FPictures[i])
            FPictureArea = UnionNonEmpty(
                FPictureArea, ProcessStereoView(PictureMode(i), FHalfWidth, FResult_L, FResult_R,
                                                *FPictures[i], result, FPool));
    FResult_L.Changed();
    FResult_R.Changed();
    // Clearing only FViewsUsed restores the all-holes state the next update relies on.
    ClearViewArea(FResult_L, FResult_R, FViewsUsed, FPool);
    FViewsUsed = TRect{};
    return result;
}
