#include "history/DatenObjectHistEntryBmp.h"

#include <algorithm>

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

void TDatenObjectHistEntryBmp::StoreCrops(const Bitmap32& before, const Bitmap32& after,
                                          const TRect& r, TBandPool& pool) {
    ClearCrops();
    const TRect area = IntersectRect(IntersectRect(r, before.BoundsRect()), after.BoundsRect());
    if (area.IsEmpty())
        return;
    FBitmapBefor.Store(before, area, nullptr, pool);
    FBitmapAfter.Store(after, area, &before, pool);
    FCropRect = area;
}

void TDatenObjectHistEntryBmp::ClearCrops() {
    FBitmapBefor.Clear();
    FBitmapAfter.Clear();
    FCropRect = TRect{};
}

void TDatenObjectHistEntryBmp::RestoreBefore(Bitmap32& dst, TBandPool& pool) const {
    FBitmapBefor.Restore(dst, FCropRect.Left, FCropRect.Top, pool);
}

void TDatenObjectHistEntryBmp::RestoreAfter(Bitmap32& dst, TBandPool& pool) const {
    RestoreBefore(dst, pool);
    FBitmapAfter.Restore(dst, FCropRect.Left, FCropRect.Top, pool);
}

Bitmap32 TDatenObjectHistEntryBmp::BitmapBefor() const {
    Bitmap32 bmp(FCropRect.Width(), FCropRect.Height());
    FBitmapBefor.Restore(bmp, 0, 0);
    return bmp;
}

Bitmap32 TDatenObjectHistEntryBmp::BitmapAfter() const {
    Bitmap32 bmp = BitmapBefor();
    FBitmapAfter.Restore(bmp, 0, 0);
    return bmp;
}

void TDatenObjectHistEntryBmp::Assign(const TDatenObjectHistEntryBmp& Source) {
    if (this == &Source)
        return;
    FModifiedArea = Source.FModifiedArea;
    FCropRect = Source.FCropRect;
    FBitmapBefor = Source.FBitmapBefor;
    FBitmapAfter = Source.FBitmapAfter;
}
