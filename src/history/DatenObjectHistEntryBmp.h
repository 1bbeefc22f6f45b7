#pragma once

#include "base/Event.h"
#include "history/DepthCrop.h"
#include "history/FloatRect.h"

// What the depth-map participant keeps per history entry: the area a change touched and the
// depth map inside it before and after the change.
//
// The "after" crop is kept as the difference to the "before" crop, which costs almost nothing
// where the change left pixels alone; restoring it therefore always restores "before" first.
class TDatenObjectHistEntryBmp : public TObject {
public:
    const TFloatRect& ModifiedArea() const { return FModifiedArea; }
    void ClearModifiedArea() { FModifiedArea = TFloatRect{}; }
    // An empty area takes Value as it is; otherwise a non-empty Value widens the area to hold
    // both.
    void AddModifiedArea(const TFloatRect& Value);
    void AddModifiedArea(const TRect& Value) { AddModifiedArea(FloatRect(Value)); }

    // The rectangle of the depth map the crops were taken from (empty when none).
    const TRect& CropRect() const { return FCropRect; }
    // Takes rect r (clipped to both bitmaps) of before and after, which have one geometry.
    void StoreCrops(const Bitmap32& before, const Bitmap32& after, const TRect& r,
                    TBandPool& pool = TBandPool::Shared());
    void ClearCrops();
    // Draws the before or the after pixels into dst at the crop rectangle.
    void RestoreBefore(Bitmap32& dst, TBandPool& pool = TBandPool::Shared()) const;
    void RestoreAfter(Bitmap32& dst, TBandPool& pool = TBandPool::Shared()) const;
    // The crops as bitmaps of the crop rectangle's size.
    Bitmap32 BitmapBefor() const;
    Bitmap32 BitmapAfter() const;
    // Memory held by the crops.
    std::size_t ByteSize() const { return FBitmapBefor.ByteSize() + FBitmapAfter.ByteSize(); }

    void Assign(const TDatenObjectHistEntryBmp& Source);

private:
    TFloatRect FModifiedArea;
    TRect FCropRect;
    TDepthCrop FBitmapBefor;
    TDepthCrop FBitmapAfter;
};
