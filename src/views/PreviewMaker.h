#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/FloatRect.h"
#include "base/Rect.h"
#include "views/StereoMode.h"

#include <functional>

enum TStereoEye { steye_Left, steye_Right };

// The part the line layer of the main view plays in a preview update: it learns the per-view
// shift it places plane outlines with, and paints the outlines into one view. PaintTo must not
// paint outside the area it returns (the views are cleared only where something was painted).
struct TPreviewOutlines {
    std::function<void(float maxShift)> SetMaxShift;
    std::function<TFloatRect(Bitmap32& view, TStereoEye eye)> PaintTo;
    // False when PaintTo would paint nothing into either view: the update then needs no views
    // and computes the anaglyph in one pass. Unset counts as true whenever PaintTo is set.
    std::function<bool()> Painting;
};

// Keeps the anaglyph of the open pair up to date while the depth map is edited. The controller
// reports every changed area of the depth map; an update shifts the mono image by the depth map
// over the united changed area, lets the line layer paint the plane outlines into both views and
// recomputes the anaglyph over the widened area. When nothing needs the views (a colour mode and
// no outlines to paint) the same anaglyph comes from one pass over mono image and depth map per
// band of rows (ProcessDepthShiftAnaglyph), for a whole pair as for a brush stamp.
//
// Threading: everything runs on the UI thread; the shift and the anaglyph block it while the
// pool's workers run.
class TPreviewMaker {
public:
    explicit TPreviewMaker(TPreviewOutlines outlines = {}, TBandPool& pool = TBandPool::Shared());
    TPreviewMaker(const TPreviewMaker&) = delete;
    TPreviewMaker& operator=(const TPreviewMaker&) = delete;

    void SetOutlines(TPreviewOutlines outlines) { FOutlines = std::move(outlines); }

    // Binds the maker to a newly opened pair (none of the bitmaps is owned). The whole depth map
    // becomes pending, and the anaglyph gets master opacity 255 and becomes a copy of the mono
    // image, so the preview shows the mono image until the first update. A caller that makes the
    // whole preview right away (before anything is painted) passes showMono = false and saves
    // the copy.
    void SetBitmaps(const Bitmap32* mono, const Bitmap32* depthMap, Bitmap32* anaglyph,
                    bool showMono = true);

    // Unites an area into the pending one; an empty area changes nothing (unless nothing is
    // pending, which stays so).
    void AddModifiedArea(const TRect& value);
    const TRect& ModifiedArea() const { return FModifiedArea; }

    // The preview's stereo mode (stm_DuboisRedCyan until set). A colour mode (IsAnaglyphMode)
    // also becomes the colour of the anaglyph, which the main view's overlay shows as well; the
    // other modes keep the last colour and build their own pictures from the same views in
    // every update: side by side and a view alone into `first`, wiggle its left view into
    // `first` and its right view into `second` (see StereoView.h; either may be null, neither
    // is owned). The pictures start as the mode's picture of the mono image, and the whole
    // image becomes pending, so that the next update shows the mode over the whole pair.
    void SetStereoMode(TStereoMode mode, bool halfWidth = false, Bitmap32* first = nullptr,
                       Bitmap32* second = nullptr);
    TStereoMode StereoMode() const { return FStereoMode; }
    TStereoMode AnaglyphColours() const { return FAnaglyphColours; }
    bool HalfWidth() const { return FHalfWidth; }
    // The area of the mode's pictures that the last update rebuilt (empty in colour modes).
    const TRect& PictureArea() const { return FPictureArea; }

    // Recomputes views and anaglyph for the pending area and clears it. Returns the anaglyph
    // area that was recomputed (the area widened by one view's shift, united with the painted
    // outlines), empty when nothing was done.
    TRect GenerateStereoscopicImages();

private:
    // The mode each picture shows (wiggle: its two frames), and whether a picture is bound.
    TStereoMode PictureMode(int index) const;
    void ShowMonoInPictures();
    // True when the update must build the views: a picture of a view mode or outlines to paint.
    bool NeedsViews() const;

    TBandPool& FPool;
    TPreviewOutlines FOutlines;
    const Bitmap32* FMono = nullptr;
    const Bitmap32* FDepthMap = nullptr;
    Bitmap32* FResult_Anaglyphe = nullptr;
    // The views are all holes between updates: each update clears what it wrote once the
    // anaglyph is done, so that a small update after a full one clears no more than it wrote.
    Bitmap32 FResult_L;
    Bitmap32 FResult_R;
    TRect FModifiedArea;
    TStereoMode FStereoMode = stm_DuboisRedCyan;
    TStereoMode FAnaglyphColours = stm_DuboisRedCyan;
    bool FHalfWidth = false;
    Bitmap32* FPictures[2] = {nullptr, nullptr};
    TRect FPictureArea;
    TRect FViewsUsed; // during an update: the part of the views that may hold anything but holes
};
