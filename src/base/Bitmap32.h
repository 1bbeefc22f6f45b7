#pragma once

#include "base/Colour.h"
#include "base/Rect.h"
#include "base/Rounding.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

enum class TDrawMode { dmOpaque, dmBlend };

// 32-bit ARGB bitmap, rows top to bottom, one TColor32 per pixel (bytes B, G, R, A in memory,
// the layout of QImage::Format_ARGB32). The pixels are one contiguous block, so a row is
// Bits() + y * Width().
//
// Threading: a Bitmap32 is not locked. Band kernels may write disjoint rows from several
// threads at once; size changes and notifications belong to the UI thread.
class Bitmap32 {
public:
    Bitmap32() = default;
    Bitmap32(int width, int height, TColor32 fill = 0);
    Bitmap32(const Bitmap32& other);
    Bitmap32& operator=(const Bitmap32& other);
    Bitmap32(Bitmap32&& other) noexcept;
    Bitmap32& operator=(Bitmap32&& other) noexcept;
    ~Bitmap32() = default;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
    TRect BoundsRect() const { return TRect{0, 0, FWidth, FHeight}; }
    std::size_t PixelCount() const { return std::size_t(FWidth) * std::size_t(FHeight); }

    // New size; every pixel becomes fill. A size of 0 in either direction empties the bitmap.
    // Throws std::bad_alloc when the memory cannot be had; the bitmap is then left empty.
    void SetSize(int width, int height, TColor32 fill = 0);
    // New size without touching the pixels, for decoders that write every pixel themselves.
    void SetSizeUninitialized(int width, int height);
    // Releases the pixels.
    void Delete();

    TColor32* Bits() { return FBits.get(); }
    const TColor32* Bits() const { return FBits.get(); }
    TColor32* Row(int y) { return FBits.get() + std::size_t(y) * std::size_t(FWidth); }
    const TColor32* Row(int y) const { return FBits.get() + std::size_t(y) * std::size_t(FWidth); }
    TColor32 Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, TColor32 c) { Row(y)[x] = c; }
    // Pixel access that answers `outside` for positions off the bitmap.
    TColor32 PixelChecked(int x, int y, TColor32 outside = 0) const;

    // Clip rectangle: drawing operations (FillRect, DrawTo into this bitmap) stay inside it.
    TRect ClipRect() const { return FClipRect; }
    void SetClipRect(const TRect& r) { FClipRect = IntersectRect(r, BoundsRect()); }
    void ResetClipRect() { FClipRect = BoundsRect(); }

    // Master opacity and draw mode used when this bitmap is drawn onto another one.
    int MasterAlpha() const { return FMasterAlpha; }
    void SetMasterAlpha(int alpha) { FMasterAlpha = Clamp(alpha, 0, 255); }
    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode mode) { FDrawMode = mode; }

    void Clear(TColor32 c);
    void FillRect(const TRect& r, TColor32 c);

    // Copies src's rectangle srcRect to (dstX, dstY) of this bitmap, pixel for pixel, clipped
    // to both bitmaps and to this bitmap's clip rectangle.
    void CopyRect(const Bitmap32& src, const TRect& srcRect, int dstX, int dstY);
    // The rectangle as a new bitmap (clipped to the bounds).
    Bitmap32 Crop(const TRect& r) const;

    // Draws srcRect of this bitmap onto dst at (dstX, dstY): opaque mode copies, blend mode
    // blends every pixel with its own alpha and this bitmap's master opacity.
    void DrawTo(Bitmap32& dst, int dstX, int dstY, const TRect& srcRect) const;
    void DrawTo(Bitmap32& dst, int dstX = 0, int dstY = 0) const {
        DrawTo(dst, dstX, dstY, BoundsRect());
    }

    // Non-owning QImage views over the pixels (Format_ARGB32). Valid while the bitmap keeps
    // its size; never copies.
    QImage AsQImage();
    QImage AsQImage() const;
    // Deep copy from any QImage (converted to ARGB32).
    void AssignQImage(const QImage& image);

    // Change notification: called with the changed area by Changed(); the bitmap never calls it
    // on its own, writers say when they are done.
    std::function<void(const TRect&)> OnChange;
    void Changed(const TRect& area) const;
    void Changed() const { Changed(BoundsRect()); }

    bool SamePixels(const Bitmap32& other) const;

private:
    struct FreeDeleter {
        void operator()(TColor32* p) const;
    };
    std::unique_ptr<TColor32[], FreeDeleter> FBits;
    int FWidth = 0;
    int FHeight = 0;
    TRect FClipRect{};
    int FMasterAlpha = 255;
    TDrawMode FDrawMode = TDrawMode::dmOpaque;
};
