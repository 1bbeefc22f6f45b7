#pragma once

#include "base/Event.h"
#include "base/FloatRect.h"
#include "history/DepthCrop.h"

// What the depth-map participant keeps per history entry: the area a change touched and the
// depth map inside it before and after the change.
//
// The "after" pixels are taken when the change is undone, from the live depth map, which at
// that moment shows exactly the state after the change; a redo needs them only after such an
// undo. So a recorded change costs one crop, and only undone changes hold two.
class TDatenObjectHistEntryBmp : public TObject {
public:
    const TFloatRect& ModifiedArea() const { return FModifiedArea; }
    void ClearModifiedArea() { FModifiedArea = TFloatRect{}; }
    // An empty area takes Value as it is; otherwise a non-empty Value widens the area to hold
    // both.
    void AddModifiedArea(const TFloatRect& Value);
    void AddModifiedArea(const TRect& Value) { AddModifiedArea(FloatRect(Value)); }

    // The rectangle of the depth map the crops belong to (empty when none).
    const TRect& CropRect() const { return FCropRect; }
    // Keeps rect r of before (clipped to it) as the state before the change, and drops the
    // "after" crop.
    void StoreBefore(const Bitmap32& before, const TRect& r, TBandPool& pool = TBandPool::Shared());
    // Keeps the crop rectangle of live as the state after the change.
    void StoreAfter(const Bitmap32& live, TBandPool& pool = TBandPool::Shared());
    bool HasAfter() const { return !FBitmapAfter.IsEmpty(); }
    void ClearCrops();
    // Draw the kept pixels into dst at the crop rectangle; false when there is nothing to draw.
    bool RestoreBefore(Bitmap32& dst, TBandPool& pool = TBandPool::Shared()) const;
    bool RestoreAfter(Bitmap32& dst, TBandPool& pool = TBandPool::Shared()) const;
    // The crops as bitmaps (empty when not kept).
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
