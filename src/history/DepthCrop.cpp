#include "history/DepthCrop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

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

inline TColor32 Grey(std::uint8_t r) {
    return 0xFF000000u | TColor32(r) * 0x010101u;
}

// One row of plane K. Returns the bitwise or of the values, so an all-zero row shows as 0.
template <int K> std::uint8_t ExtractRowT(const TColor32* s, int w, std::uint8_t* out) {
    std::uint8_t any = 0;
    for (int x = 0; x < w; ++x) {
        const std::uint8_t v = PlaneOf<K>(s[x]);
        out[x] = v;
        any |= v;
    }
    return any;
}

std::uint8_t ExtractRow(int k, const TColor32* s, int w, std::uint8_t* out) {
    switch (k) {
    case 0:
        return ExtractRowT<0>(s, w, out);
    case 1:
        return ExtractRowT<1>(s, w, out);
    case 2:
        return ExtractRowT<2>(s, w, out);
    default:
        return ExtractRowT<3>(s, w, out);
    }
}

// The red plane of a row as ExtractRowT<0>, also telling whether some pixel of the row is not
// opaque grey: only such rows can need the other planes.
std::uint8_t ExtractRed(const TColor32* s, int w, std::uint8_t* out, bool& offGrey) {
    std::uint8_t any = 0;
    TColor32 off = 0;
    for (int x = 0; x < w; ++x) {
        const auto r = std::uint8_t(s[x] >> 16);
        out[x] = r;
        any |= r;
        off |= s[x] ^ Grey(r);
    }
    offGrey = off != 0;
    return any;
}

// Bit k set when plane k (k = 1..3) has a non-zero value in the row.
unsigned ExtraPlanesOfRow(const TColor32* s, int w) {
    std::uint8_t a = 0, g = 0, bl = 0;
    for (int x = 0; x < w; ++x) {
        a |= PlaneOf<1>(s[x]);
        g |= PlaneOf<2>(s[x]);
        bl |= PlaneOf<3>(s[x]);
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

inline std::uint64_t Load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Index of the first zero byte of v in memory order (little-endian), 8 when there is none.
// Borrows only create false hits after a true zero byte, so the first hit is exact.
inline int FirstZeroByte(std::uint64_t v) {
    const std::uint64_t t = (v - kOnes) & ~v & kHighs;
    return t ? __builtin_ctzll(t) / 8 : 8;
}

// Number of bytes from i on, before end, that equal in[i]; eight at a time.
inline int RunLength(const std::uint8_t* in, int i, int end) {
    const std::uint64_t pattern = in[i] * kOnes;
    int j = i;
    for (; j + 8 <= end; j += 8) {
        if (const std::uint64_t d = Load64(in + j) ^ pattern)
            return j + __builtin_ctzll(d) / 8 - i;
    }
    while (j < end && in[j] == in[i])
        ++j;
    return j - i;
}

// First k in [i, limit) where three equal bytes begin (k + 2 < n), else limit.
inline int FindRunStart(const std::uint8_t* in, int i, int limit, int n) {
    int k = i;
    for (; k < limit && k + 10 <= n; k += 8) {
        const std::uint64_t next = Load64(in + k + 1);
        const std::uint64_t differs = (Load64(in + k) ^ next) | (next ^ Load64(in + k + 2));
        const int z = FirstZeroByte(differs);
        if (z < 8)
            return std::min(k + z, limit);
    }
    for (; k < limit; ++k)
        if (k + 2 < n && in[k] == in[k + 1] && in[k] == in[k + 2])
            return k;
    return limit;
}

std::size_t PackRow(const std::uint8_t* in, int n, std::uint8_t* out) {
    std::uint8_t* o = out;
    int i = 0;
    while (i < n) {
        const int run = RunLength(in, i, std::min(n, i + kMaxRun));
        if (run >= kMinRun) {
            *o++ = std::uint8_t(run + 125);
            *o++ = in[i];
            i += run;
            continue;
        }
        const int end = FindRunStart(in, i + 1, std::min(n, i + kMaxLiteral), n);
        *o++ = std::uint8_t(end - i - 1);
        std::memcpy(o, in + i, std::size_t(end - i));
        o += end - i;
        i = end;
    }
    return std::size_t(o - out);
}

// A row of w zero bytes, packed without looking at it.
std::size_t PackZeroRow(int w, std::uint8_t* out) {
    std::uint8_t* o = out;
    int x = 0;
    for (; w - x >= kMinRun; x += std::min(kMaxRun, w - x)) {
        *o++ = std::uint8_t(std::min(kMaxRun, w - x) + 125);
        *o++ = 0;
    }
    if (x < w) { // one or two left: too short for a run
        *o++ = std::uint8_t(w - x - 1);
        for (; x < w; ++x)
            *o++ = 0;
    }
    return std::size_t(o - out);
}

// Walks the tokens of one packed row of w bytes, calling run(x, n, value) and
// literal(x, n, bytes); returns the bytes consumed. Never covers more than w bytes nor reads
// past end, whatever the stream holds; a stream that ends early leaves the rest of the row out.
template <class TRun, class TLiteral>
std::size_t WalkRow(const std::uint8_t* in, const std::uint8_t* end, int w, TRun&& run,
                    TLiteral&& literal) {
    const std::uint8_t* p = in;
    int x = 0;
    while (x < w && p < end) {
        const int c = *p++;
        if (c < 128) {
            const int n = std::min({c + 1, w - x, int(end - p)});
            literal(x, n, p);
            p += n;
            x += n;
        } else {
            if (p >= end)
                break;
            const int n = std::min(c - 125, w - x);
            run(x, n, *p++);
            x += n;
        }
    }
    return std::size_t(p - in);
}

// Unpacks one row into out (w bytes); bytes the stream does not hold become 0.
std::size_t UnpackRow(const std::uint8_t* in, const std::uint8_t* end, int w, std::uint8_t* out) {
    std::memset(out, 0, std::size_t(w));
    return WalkRow(
        in, end, w, [&](int x, int n, std::uint8_t v) { std::memset(out + x, v, std::size_t(n)); },
        [&](int x, int n, const std::uint8_t* p) { std::memcpy(out + x, p, std::size_t(n)); });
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
    return *this;
}

void TDepthCrop::Clear() {
    FChunks.clear();
    FWidth = FHeight = 0;
}

std::size_t TDepthCrop::ByteSize() const {
    std::size_t n = 0;
    for (const TChunk& c : FChunks)
        n += c.DataSize;
    return n;
}

void TDepthCrop::StoreChunk(TChunk& chunk, const Bitmap32& src, int left, int top, int width) {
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
            const TColor32* s = srcRow(cy);
            bool offGrey = false;
            const std::uint8_t rowAny = k == 0 ? ExtractRed(s, width, row.data(), offGrey)
                                               : ExtractRow(k, s, width, row.data());
            if (offGrey)
                needed |= ExtraPlanesOfRow(s, width);
            any |= rowAny;
            size +=
                rowAny ? PackRow(row.data(), width, out + size) : PackZeroRow(width, out + size);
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
                ExtractRow(k, srcRow(cy), width,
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

void TDepthCrop::Store(const Bitmap32& src, const TRect& r, TBandPool& pool) {
    Clear();
    const TRect area = IntersectRect(r, src.BoundsRect());
    if (area.IsEmpty())
        return;
    const int width = area.Width();
    const int height = area.Height();
    std::vector<TChunk> chunks;
    if (std::size_t(width) * std::size_t(height) < kInlinePixels || pool.WorkerCount() <= 1) {
        chunks.resize(1);
        chunks[0].Top = 0;
        chunks[0].Bottom = height;
        StoreChunk(chunks[0], src, area.Left, area.Top, width);
    } else {
        const std::vector<TBand> bands = TBandPool::SplitBands(height, pool.WorkerCount());
        chunks.resize(bands.size());
        for (const TBand& band : bands) {
            chunks[std::size_t(band.Index)].Top = band.Begin;
            chunks[std::size_t(band.Index)].Bottom = band.End;
        }
        const bool ok = pool.RunBands(bands, [&](const TBand& band) {
            StoreChunk(chunks[std::size_t(band.Index)], src, area.Left, area.Top, width);
        });
        if (!ok)
            throw std::bad_alloc(); // the only way a band can fail
    }
    FChunks = std::move(chunks);
    FWidth = width;
    FHeight = height;
}

// A crop whose only non-zero plane is red (every crop of an opaque grey depth map) is written
// straight from the tokens, a run as one fill.
void TDepthCrop::RestoreRedChunk(const TChunk& chunk, Bitmap32& dst, int width, int x, int y) {
    const TPlane& plane = chunk.Planes[0];
    const std::uint8_t* p = plane.Mode == pm_Zero ? nullptr : chunk.Data.get() + plane.Offset;
    const std::uint8_t* end = p ? p + plane.Size : nullptr;
    const int x0 = std::max(0, -x);
    const int x1 = std::min(width, dst.Width() - x);
    for (int cy = chunk.Top; cy < chunk.Bottom; ++cy) {
        const int dy = y + cy;
        const bool visible = dy >= 0 && dy < dst.Height() && x0 < x1;
        TColor32* d = visible ? dst.Row(dy) + x : nullptr; // indexed only within [x0, x1)
        auto run = [&](int cx, int n, std::uint8_t v) {
            const int a = std::max(cx, x0), e = std::min(cx + n, x1);
            if (d && a < e)
                std::fill(d + a, d + e, Grey(v));
        };
        auto literal = [&](int cx, int n, const std::uint8_t* v) {
            const int a = std::max(cx, x0), e = std::min(cx + n, x1);
            for (int i = a; d && i < e; ++i)
                d[i] = Grey(v[i - cx]);
        };
        if (plane.Mode == pm_Packed) {
            p += WalkRow(p, end, width, run, literal);
        } else if (plane.Mode == pm_Raw) {
            literal(0, width, p);
            p += width;
        } else {
            run(0, width, 0);
        }
    }
}

void TDepthCrop::RestoreChunk(const TChunk& chunk, Bitmap32& dst, int width, int x, int y) {
    if (chunk.Bottom <= chunk.Top || width <= 0)
        return;
    if (chunk.Planes[1].Mode == pm_Zero && chunk.Planes[2].Mode == pm_Zero &&
        chunk.Planes[3].Mode == pm_Zero) {
        RestoreRedChunk(chunk, dst, width, x, y);
        return;
    }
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
        TColor32* d = dst.Row(dy) + x; // indexed only within [x0, x1)
        for (int cx = x0; cx < x1; ++cx)
            d[cx] = PixelOf(pr[cx], pa[cx], pg[cx], pb[cx]);
    }
}

void TDepthCrop::Restore(Bitmap32& dst, int x, int y, TBandPool& pool) const {
    if (IsEmpty())
        return;
    if (FChunks.size() == 1 || pool.WorkerCount() <= 1) {
        for (const TChunk& chunk : FChunks)
            RestoreChunk(chunk, dst, FWidth, x, y);
        return;
    }
    // Chunks cover disjoint rows, so they are restored side by side.
    const bool ok = pool.Run(int(FChunks.size()), [&](const TBand& band) {
        for (int i = band.Begin; i < band.End; ++i)
            RestoreChunk(FChunks[std::size_t(i)], dst, FWidth, x, y);
    });
    if (!ok)
        throw std::bad_alloc(); // the only way a band can fail
}
