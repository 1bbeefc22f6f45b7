/*
 * Keeps one depth-map history entry: the float area a change touched, and TDepthCrop crops of the
 * pixels before and after it. StoreBefore fixes the crop rectangle; StoreAfter and both restores
 * reuse it, and with nothing kept they store or draw nothing.
 */
#include "history/DatenObjectHistEntryBmp.h"

#include <algorithm>

namespace {
Bitmap32 Decode(const TDepthCrop& crop) {
    Bitmap32 bmp(crop.Width(), crop.Height());
    crop.Restore(bmp, 0, 0);
    return bmp;
}
} // namespace

// Example: area (0,0,10,10) widened by (5,5,20,8) becomes (0,0,20,10), with each side taken on its
// own.
void TDatenObjectHistEntryBmp::AddModifiedArea(const TFloatRect& Value) {
    if (FModifiedArea.IsEmpty()) {
        FModifiedArea = Value;
    } else if (!Value.IsEmpty()) {
        FModifiedArea.Left = std::min(FModifiedArea.Left, Value.Left);
        FModifiedArea.Top = std::min(FModifiedArea.Top, Value.Top);
        FModifiedArea.Right = std::max(FModifiedArea.Right, Value.Right);
        FModifiedArea.Bottom = std::max(FModifiedArea.Bottom, Value.Bottom);
    }
}

void TDatenObjectHistEntryBmp::StoreBefore(const Bitmap32& before, const TRect& r,
                                           TBandPool& pool) {
    // Both crops go first, so an empty clipped rectangle leaves the entry with no crop rather than
    // a stale one.
    ClearCrops();
    const TRect area = IntersectRect(r, before.BoundsRect());
    if (area.IsEmpty())
        return;
    FBitmapBefor.Store(before, area, pool);
    FCropRect = area;
}

void TDatenObjectHistEntryBmp::StoreAfter(const Bitmap32& live, TBandPool& pool) {
    // Cleared even without a crop rectangle, so an earlier after crop is never restored.
    FBitmapAfter.Clear();
    if (!FCropRect.IsEmpty())
        FBitmapAfter.Store(live, FCropRect, pool);
}

void TDatenObjectHistEntryBmp::ClearCrops() {
    FBitmapBefor.Clear();
    FBitmapAfter.Clear();
    FCropRect = TRect{};
}

bool TDatenObjectHistEntryBmp::RestoreBefore(Bitmap32& dst, TBandPool& pool) const {
    if (FBitmapBefor.IsEmpty())
        return false;
    FBitmapBefor.Restore(dst, FCropRect.Left, FCropRect.Top, pool);
    return true;
}

bool TDatenObjectHistEntryBmp::RestoreAfter(Bitmap32& dst, TBandPool& pool) const {
    if (FBitmapAfter.IsEmpty())
        return false;
    FBitmapAfter.Restore(dst, FCropRect.Left, FCropRect.Top, pool);
    return true;
}

// Decodes into a new bitmap of the crop's size, placed at its origin rather than at the crop
// rectangle.
Bitmap32 TDatenObjectHistEntryBmp::BitmapBefor() const {
    return Decode(FBitmapBefor);
}

Bitmap32 TDatenObjectHistEntryBmp::BitmapAfter() const {
    return Decode(FBitmapAfter);
}

void TDatenObjectHistEntryBmp::Assign(const TDatenObjectHistEntryBmp& Source) {
    if (this == &Source)
        return;
    FModifiedArea = Source.FModifiedArea;
    FCropRect = Source.FCropRect;
    FBitmapBefor = Source.FBitmapBefor;
    FBitmapAfter = Source.FBitmapAfter;
}
