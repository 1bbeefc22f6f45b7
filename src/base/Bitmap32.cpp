/*
 * Pixel storage and drawing for Bitmap32: one 64-byte aligned block released with free, which
 * every sizing path allocates through SetSizeUninitialized. Copying and drawing clip twice, first
 * the source rectangle to the source bounds, then the shifted destination rectangle to the
 * destination's clip rectangle, and derive the source origin back from the clipped destination.
 * Copy assignment reuses the block when the size matches, while move assignment hands over the
 * block and OnChange and leaves the source empty.
 */
#include "base/Bitmap32.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

TColor32* AllocatePixels(std::size_t count) {
    // 64-byte alignment keeps rows of kernels on cache lines and allows wide loads.
    const std::size_t bytes = ((count * sizeof(TColor32)) + 63) & ~std::size_t(63);
    void* p = std::aligned_alloc(64, bytes == 0 ? 64 : bytes);
    if (!p)
        throw std::bad_alloc();
    return static_cast<TColor32*>(p);
}

void FillPixels(TColor32* p, std::size_t count, TColor32 c) {
    // A zero colour is all-zero bytes, so one memset does the whole fill.
    if (c == 0)
        std::memset(p, 0, count * sizeof(TColor32));
    else
        std::fill_n(p, count, c);
}

} // namespace

void Bitmap32::FreeDeleter::operator()(TColor32* p) const {
    std::free(p);
}

Bitmap32::Bitmap32(int width, int height, TColor32 fill) {
    SetSize(width, height, fill);
}

Bitmap32::Bitmap32(const Bitmap32& other) {
    *this = other;
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other) {
    if (this == &other)
        return *this;
    // A block of the same size is reused; otherwise the old one is released first, and an empty
    // source leaves this bitmap empty.
    if (FWidth != other.FWidth || FHeight != other.FHeight || !FBits) {
        Delete();
        if (!other.Empty()) {
            FBits.reset(AllocatePixels(other.PixelCount()));
            FWidth = other.FWidth;
            FHeight = other.FHeight;
        }
    }
    if (!other.Empty())
        std::memcpy(FBits.get(), other.FBits.get(), other.PixelCount() * sizeof(TColor32));
    // Clip, opacity and draw mode follow the source, but OnChange stays this bitmap's own.
    FClipRect = other.FClipRect;
    FMasterAlpha = other.FMasterAlpha;
    FDrawMode = other.FDrawMode;
    return *this;
}

Bitmap32::Bitmap32(Bitmap32&& other) noexcept {
    *this = std::move(other);
}

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept {
    if (this == &other)
        return *this;
    FBits = std::move(other.FBits);
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FClipRect = other.FClipRect;
    FMasterAlpha = other.FMasterAlpha;
    FDrawMode = other.FDrawMode;
    OnChange = std::move(other.OnChange);
    // The moved-from bitmap ends with zero size and an empty clip, so Empty() holds for it.
    other.FWidth = other.FHeight = 0;
    other.FClipRect = TRect{};
    return *this;
}

void Bitmap32::SetSize(int width, int height, TColor32 fill) {
    SetSizeUninitialized(width, height);
    if (!Empty())
        FillPixels(FBits.get(), PixelCount(), fill);
}

void Bitmap32::SetSizeUninitialized(int width, int height) {
    if (width <= 0 || height <= 0) {
        Delete();
        return;
    }
    // With the same size and a block already present, the old pixels stay as they were, which
    // SetSize then overwrites.
    if (width != FWidth || height != FHeight || !FBits) {
        Delete();
        FBits.reset(AllocatePixels(std::size_t(width) * std::size_t(height)));
        FWidth = width;
        FHeight = height;
    }
    // The clip is reset on every successful sizing, even when the block is kept.
    ResetClipRect();
}

void Bitmap32::Delete() {
    FBits.reset();
    FWidth = FHeight = 0;
    FClipRect = TRect{};
}

TColor32 Bitmap32::PixelChecked(int x, int y, TColor32 outside) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return outside;
    return Pixel(x, y);
}

void Bitmap32::Clear(TColor32 c) {
    if (!Empty())
        FillPixels(FBits.get(), PixelCount(), c);
}

void Bitmap32::FillRect(const TRect& r, TColor32 c) {
    const TRect a = IntersectRect(r, FClipRect);
    if (a.IsEmpty())
        return;
    for (int y = a.Top; y < a.Bottom; ++y)
        std::fill(Row(y) + a.Left, Row(y) + a.Right, c);
}

void Bitmap32::CopyRect(const Bitmap32& src, const TRect& srcRect, int dstX, int dstY) {
    TRect s = IntersectRect(srcRect, src.BoundsRect());
    // Clipping the source moves the destination by the same amount: srcRect.Left of -2 clipped to
    // 0 moves dstX 2 to the right.
    dstX += s.Left - srcRect.Left;
    dstY += s.Top - srcRect.Top;
    const TRect d =
        IntersectRect(TRect{dstX, dstY, dstX + s.Width(), dstY + s.Height()}, FClipRect);
    if (d.IsEmpty())
        return;
    // The source origin moves by as much as the destination clip pushed d past (dstX, dstY).
    const int sx = s.Left + (d.Left - dstX);
    const int sy = s.Top + (d.Top - dstY);
    const std::size_t bytes = std::size_t(d.Width()) * sizeof(TColor32);
    // memmove keeps each row copy defined when src is this bitmap and a row's source and
    // destination bytes overlap.
    for (int y = 0; y < d.Height(); ++y)
        std::memmove(Row(d.Top + y) + d.Left, src.Row(sy + y) + sx, bytes);
}

Bitmap32 Bitmap32::Crop(const TRect& r) const {
    const TRect a = IntersectRect(r, BoundsRect());
    Bitmap32 out;
    if (a.IsEmpty())
        return out;
    out.SetSize(a.Width(), a.Height());
    out.CopyRect(*this, a, 0, 0);
    return out;
}

void Bitmap32::DrawTo(Bitmap32& dst, int dstX, int dstY, const TRect& srcRect) const {
    // Opaque at full opacity is a plain copy, with CopyRect's clipping.
    if (FDrawMode == TDrawMode::dmOpaque && FMasterAlpha == 255) {
        dst.CopyRect(*this, srcRect, dstX, dstY);
        return;
    }
    TRect s = IntersectRect(srcRect, BoundsRect());
    dstX += s.Left - srcRect.Left;
    dstY += s.Top - srcRect.Top;
    const TRect d =
        IntersectRect(TRect{dstX, dstY, dstX + s.Width(), dstY + s.Height()}, dst.FClipRect);
    if (d.IsEmpty())
        return;
    const int sx = s.Left + (d.Left - dstX);
    const int sy = s.Top + (d.Top - dstY);
    // In opaque mode every pixel counts as alpha 255, so only the master opacity thins it.
    const bool useAlpha = FDrawMode == TDrawMode::dmBlend;
    for (int y = 0; y < d.Height(); ++y) {
        const TColor32* sp = Row(sy + y) + sx;
        TColor32* dp = dst.Row(d.Top + y) + d.Left;
        for (int x = 0; x < d.Width(); ++x)
            dp[x] = BlendColor(sp[x], useAlpha ? AlphaOf(sp[x]) : 255, dp[x], FMasterAlpha);
    }
}

QImage Bitmap32::AsQImage() {
    if (Empty())
        return QImage();
    // The stride is Width * 4 bytes, since the rows are contiguous with no padding.
    return QImage(reinterpret_cast<uchar*>(FBits.get()), FWidth, FHeight, qsizetype(FWidth) * 4,
                  QImage::Format_ARGB32);
}

QImage Bitmap32::AsQImage() const {
    if (Empty())
        return QImage();
    // Built on const data, this QImage is read-only; Qt deep-copies it on any non-const use, so
    // writes never reach the bitmap.
    return QImage(reinterpret_cast<const uchar*>(FBits.get()), FWidth, FHeight,
                  qsizetype(FWidth) * 4, QImage::Format_ARGB32);
}

void Bitmap32::AssignQImage(const QImage& image) {
    // Converted only when the format differs, and otherwise shared with the caller's image.
    const QImage src = image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32);
    SetSize(src.width(), src.height());
    // Copied row by row through constScanLine, which follows the source's own bytes per line.
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(Row(y), src.constScanLine(y), std::size_t(FWidth) * 4);
}

void Bitmap32::Changed(const TRect& area) const {
    if (OnChange)
        OnChange(area);
}

bool Bitmap32::SamePixels(const Bitmap32& other) const {
    if (FWidth != other.FWidth || FHeight != other.FHeight)
        return false;
    // Two empty bitmaps of equal size compare equal without touching their null blocks.
    return Empty() ||
           std::memcmp(FBits.get(), other.FBits.get(), PixelCount() * sizeof(TColor32)) == 0;
}
