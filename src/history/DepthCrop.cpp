#include "history/DepthCrop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Below this many pixels a crop is one chunk stored on the calling thread: waking the pool
// costs more than the work.
constexpr std::size_t kInlinePixels = 1u << 16;

// The four planes of a pixel: red, alpha xor FF, green - red, blue - red (bytes, modulo 256).
// An opaque grey pixel has only a red plane value.
template <int K> inline std::uint8_t PlaneOf(TColor32 p) {
    const auto r = std::uint8_t(p >> 16);
    if constexpr (K == 0)
        return r;
    else if constexpr (K == 1)
        return std::uint8_t(std::uint8_t(p >> 24) ^ 0xFF);
    else if constexpr (K == 2)
        return std::uint8_t(std::uint8_t(p >> 8) - r);
    else
        return std::uint8_t(std::uint8_t(p) - r);
}

inline TColor32 PixelOf(std::uint8_t r, std::uint8_t a, std::uint8_t g, std::uint8_t b) {
    return (TColor32(std::uint8_t(a ^ 0xFF)) << 24) | (TColor32(r) << 16) |
           (TColor32(std::uint8_t(g + r)) << 8) | TColor32(std::uint8_t(b + r));
}

template <int K> void ExtractRowT(const TColor32* s, const TColor32* b, int w, std::uint8_t* out) {
    if (b) {
        for (int x = 0; x < w; ++x)
            out[x] = std::uint8_t(PlaneOf<K>(s[x]) - PlaneOf<K>(b[x]));
    } else {
        for (int x = 0; x < w; ++x)
            out[x] = PlaneOf<K>(s[x]);
    }
}

// One row of plane k; b is the base row of a difference crop or nullptr.
void ExtractRow(int k, const TColor32* s, const TColor32* b, int w, std::uint8_t* out) {
    switch (k) {
    case 0:
        ExtractRowT<0>(s, b, w, out);
        break;
    case 1:
        ExtractRowT<1>(s, b, w, out);
        break;
    case 2:
        ExtractRowT<2>(s, b, w, out);
        break;
    default:
        ExtractRowT<3>(s, b, w, out);
        break;
    }
}

// Bit k set when plane k (k = 1..3) has a non-zero value in the row.
unsigned ExtraPlanesOfRow(const TColor32* s, const TColor32* b, int w) {
    std::uint8_t a = 0, g = 0, bl = 0;
    if (b) {
        for (int x = 0; x < w; ++x) {
            a |= std::uint8_t(PlaneOf<1>(s[x]) - PlaneOf<1>(b[x]));
            g |= std::uint8_t(PlaneOf<2>(s[x]) - PlaneOf<2>(b[x]));
            bl |= std::uint8_t(PlaneOf<3>(s[x]) - PlaneOf<3>(b[x]));
        }
    } else {
        for (int x = 0; x < w; ++x) {
            a |= PlaneOf<1>(s[x]);
            g |= PlaneOf<2>(s[x]);
            bl |= PlaneOf<3>(s[x]);
        }
    }
    return (a ? 2u : 0u) | (g ? 4u : 0u) | (bl ? 8u : 0u);
}

// Run-length packing of one row. A control byte c < 128 is followed by c + 1 literal bytes;
// c >= 128 repeats the next byte c - 125 times (3 to 130). The worst case is one control byte
// per 128 bytes.
constexpr int kMinRun = 3;
constexpr int kMaxRun = 130;
constexpr int kMaxLiteral = 128;

std::size_t PackedRowBound(int w) {
    return std::size_t(w) + std::size_t((w + kMaxLiteral - 1) / kMaxLiteral);
}

std::size_t PackRow(const std::uint8_t* in, int n, std::uint8_t* out) {
    std::uint8_t* o = out;
    int i = 0;
    while (i < n) {
        int j = i + 1;
        const int runEnd = std::min(n, i + kMaxRun);
        while (j < runEnd && in[j] == in[i])
            ++j;
        if (j - i >= kMinRun) {
            *o++ = std::uint8_t(j - i + 125);
            *o++ = in[i];
            i = j;
            continue;
        }
        const int start = i;
        const int litEnd = std::min(n, start + kMaxLiteral);
        while (i < litEnd) {
            if (i + 2 < n && in[i] == in[i + 1] && in[i] == in[i + 2])
                break;
            ++i;
        }
        *o++ = std::uint8_t(i - start - 1);
        std::memcpy(o, in + start, std::size_t(i - start));
        o += i - start;
    }
    return std::size_t(o - out);
}

// Unpacks one row of w bytes; returns the bytes consumed. Never writes past w nor reads past
// end, whatever the stream holds.
std::size_t UnpackRow(const std::uint8_t* in, const std::uint8_t* end, int w, std::uint8_t* out) {
    const std::uint8_t* p = in;
    int x = 0;
    while (x < w && p < end) {
        const int c = *p++;
        if (c < 128) {
            const int n = std::min({c + 1, w - x, int(end - p)});
            std::memcpy(out + x, p, std::size_t(n));
            p += n;
            x += n;
        } else {
            if (p >= end)
                break;
            const int n = std::min(c - 125, w - x);
            std::memset(out + x, *p++, std::size_t(n));
            x += n;
        }
    }
    if (x < w)
        std::memset(out + x, 0, std::size_t(w - x));
    return std::size_t(p - in);
}

} // namespace

void TDepthCrop::TFreeDeleter::operator()(std::uint8_t* p) const {
    std::free(p);
}

TDepthCrop::TDepthCrop(const TDepthCrop& other) {
    *this = other;
}

TDepthCrop& TDepthCrop::operator=(const TDepthCrop& other) {
    if (this == &other)
        return *this;
    std::vector<TChunk> chunks(other.FChunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const TChunk& src = other.FChunks[i];
        TChunk& dst = chunks[i];
        dst.Top = src.Top;
        dst.Bottom = src.Bottom;
        dst.Planes = src.Planes;
        if (src.DataSize > 0) {
            dst.Data.reset(static_cast<std::uint8_t*>(std::malloc(src.DataSize)));
            if (!dst.Data)
                throw std::bad_alloc();
            std::memcpy(dst.Data.get(), src.Data.get(), src.DataSize);
            dst.DataSize = src.DataSize;
        }
    }
    FChunks = std::move(chunks);
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FDifference = other.FDifference;
    return *this;
}

void TDepthCrop::Clear() {
    FChunks.clear();
    FWidth = FHeight = 0;
    FDifference = false;
}

std::size_t TDepthCrop::ByteSize() const {
    std::size_t n = 0;
    for (const TChunk& c : FChunks)
        n += c.DataSize;
    return n;
}

void TDepthCrop::StoreChunk(TChunk& chunk, const Bitmap32& src, const Bitmap32* base, int left,
                            int top, int width) {
    const int rows = chunk.Bottom - chunk.Top;
    if (rows <= 0 || width <= 0)
        return;
    const std::size_t raw = std::size_t(width) * std::size_t(rows);
    const std::size_t bound = PackedRowBound(width) * std::size_t(rows);
    // Allocated for the worst case but only touched as far as written, then shrunk in place.
    auto* buf = static_cast<std::uint8_t*>(std::malloc(bound * kPlanes));
    if (!buf)
        throw std::bad_alloc();
    TBytes data(buf);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));

    auto srcRow = [&](int cy) { return src.Row(top + cy) + left; };
    auto baseRow = [&](int cy) { return base ? base->Row(top + cy) + left : nullptr; };

    unsigned needed = 1;
    std::size_t offset = 0;
    for (int k = 0; k < kPlanes; ++k) {
        TPlane& plane = chunk.Planes[std::size_t(k)];
        plane = TPlane{};
        if (!(needed & (1u << k)))
            continue;
        std::uint8_t* out = buf + offset;
        std::size_t size = 0;
        std::uint8_t any = 0;
        for (int cy = chunk.Top; cy < chunk.Bottom; ++cy) {
            ExtractRow(k, srcRow(cy), baseRow(cy), width, row.data());
            if (k == 0)
                needed |= ExtraPlanesOfRow(srcRow(cy), baseRow(cy), width);
            for (std::uint8_t v : row)
                any |= v;
            size += PackRow(row.data(), width, out + size);
        }
        if (!any)
            continue; // an all-zero plane is not kept
        plane.Offset = offset;
        if (size < raw) {
            plane.Mode = pm_Packed;
            plane.Size = size;
        } else {
            plane.Mode = pm_Raw;
            plane.Size = raw;
            for (int cy = chunk.Top; cy < chunk.Bottom; ++cy)
                ExtractRow(k, srcRow(cy), baseRow(cy), width,
                           out + std::size_t(cy - chunk.Top) * std::size_t(width));
        }
        offset += plane.Size;
    }
    if (offset == 0)
        return;
    if (auto* shrunk = static_cast<std::uint8_t*>(std::realloc(buf, offset))) {
        (void)data.release();
        data.reset(shrunk);
    }
    chunk.Data = std::move(data);
    chunk.DataSize = offset;
}

void TDepthCrop::Store(const Bitmap32& src, const TRect& r, const Bitmap32* base, TBandPool& pool) {
    Clear();
    TRect area = IntersectRect(r, src.BoundsRect());
    if (base)
        area = IntersectRect(area, base->BoundsRect());
    if (area.IsEmpty())
        return;
    const int width = area.Width();
    const int height = area.Height();
    std::vector<TChunk> chunks;
    if (std::size_t(width) * std::size_t(height) < kInlinePixels || pool.WorkerCount() <= 1) {
        chunks.resize(1);
        chunks[0].Top = 0;
        chunks[0].Bottom = height;
        StoreChunk(chunks[0], src, base, area.Left, area.Top, width);
    } else {
        const std::vector<TBand> bands = TBandPool::SplitBands(height, pool.WorkerCount());
        chunks.resize(bands.size());
        for (const TBand& band : bands) {
            chunks[std::size_t(band.Index)].Top = band.Begin;
            chunks[std::size_t(band.Index)].Bottom = band.End;
        }
        const bool ok = pool.RunBands(bands, [&](const TBand& band) {
            StoreChunk(chunks[std::size_t(band.Index)], src, base, area.Left, area.Top, width);
        });
        if (!ok)
            throw std::bad_alloc(); // the only way a band can fail
    }
    FChunks = std::move(chunks);
    FWidth = width;
    FHeight = height;
    FDifference = base != nullptr;
}

void TDepthCrop::RestoreChunk(const TChunk& chunk, Bitmap32& dst, int width, int x, int y,
                              bool difference) {
    const int rows = chunk.Bottom - chunk.Top;
    if (rows <= 0 || width <= 0)
        return;
    // Rows of all planes, zero for a plane that is not kept.
    std::vector<std::uint8_t> planeRows(std::size_t(width) * kPlanes, 0);
    std::array<const std::uint8_t*, kPlanes> cursor{};
    std::array<const std::uint8_t*, kPlanes> end{};
    for (int k = 0; k < kPlanes; ++k) {
        const TPlane& plane = chunk.Planes[std::size_t(k)];
        if (plane.Mode == pm_Zero)
            continue;
        cursor[std::size_t(k)] = chunk.Data.get() + plane.Offset;
        end[std::size_t(k)] = chunk.Data.get() + plane.Offset + plane.Size;
    }
    const int x0 = std::max(0, -x);
    const int x1 = std::min(width, dst.Width() - x);
    std::uint8_t* const pr = planeRows.data();
    std::uint8_t* const pa = pr + width;
    std::uint8_t* const pg = pa + width;
    std::uint8_t* const pb = pg + width;
    for (int cy = chunk.Top; cy < chunk.Bottom; ++cy) {
        for (int k = 0; k < kPlanes; ++k) {
            const TPlane& plane = chunk.Planes[std::size_t(k)];
            std::uint8_t* out = pr + std::size_t(k) * std::size_t(width);
            const std::uint8_t*& c = cursor[std::size_t(k)];
            if (plane.Mode == pm_Raw) {
                std::memcpy(out, c, std::size_t(width));
                c += width;
            } else if (plane.Mode == pm_Packed) {
                c += UnpackRow(c, end[std::size_t(k)], width, out);
            }
        }
        const int dy = y + cy;
        if (dy < 0 || dy >= dst.Height() || x0 >= x1)
            continue;
        TColor32* d = dst.Row(dy);
        if (difference) {
            for (int cx = x0; cx < x1; ++cx) {
                const TColor32 q = d[x + cx];
                d[x + cx] = PixelOf(
                    std::uint8_t(PlaneOf<0>(q) + pr[cx]), std::uint8_t(PlaneOf<1>(q) + pa[cx]),
                    std::uint8_t(PlaneOf<2>(q) + pg[cx]), std::uint8_t(PlaneOf<3>(q) + pb[cx]));
            }
        } else {
            for (int cx = x0; cx < x1; ++cx)
                d[x + cx] = PixelOf(pr[cx], pa[cx], pg[cx], pb[cx]);
        }
    }
}

void TDepthCrop::Restore(Bitmap32& dst, int x, int y, TBandPool& pool) const {
    if (IsEmpty())
        return;
    if (FChunks.size() == 1 || pool.WorkerCount() <= 1) {
        for (const TChunk& chunk : FChunks)
            RestoreChunk(chunk, dst, FWidth, x, y, FDifference);
        return;
    }
    // Chunks cover disjoint rows, so they are restored side by side.
    const bool ok = pool.Run(int(FChunks.size()), [&](const TBand& band) {
        for (int i = band.Begin; i < band.End; ++i)
            RestoreChunk(FChunks[std::size_t(i)], dst, FWidth, x, y, FDifference);
    });
    if (!ok)
        throw std::bad_alloc(); // the only way a band can fail
}
