#include "files/PngInflate.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <libdeflate.h>

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool IsChunkType(const std::uint8_t* type) {
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = type[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool TypeIs(const std::uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// The chunk's type and data against the check sum that follows them.
bool CrcHolds(const std::uint8_t* chunk, std::size_t length) {
    return PngCrc(0, chunk + 4, length + 4) == BigEndian32(chunk + 8 + length);
}

bool ReadHeader(const std::uint8_t* h, TPngPlain& png) {
    png.Width = BigEndian32(h);
    png.Height = BigEndian32(h + 4);
    png.BitDepth = h[8];
    png.ColourType = h[9];
    // Sizes beyond the format's 2^31 - 1, compression, filter method and interlacing other than
    // the standard ones: libpng says what is wrong, or reads what is unusual.
    if (png.Width == 0 || png.Height == 0 || png.Width > 0x7FFFFFFFu || png.Height > 0x7FFFFFFFu ||
        h[10] != 0 || h[11] != 0 || h[12] != 0)
        return false;
    if (png.BitDepth != 8 && png.BitDepth != 16)
        return false;
    switch (png.ColourType) {
    case 0:
        png.Channels = 1;
        break;
    case 2:
        png.Channels = 3;
        break;
    case 4:
        png.Channels = 2;
        break;
    case 6:
        png.Channels = 4;
        break;
    default:
        return false;
    }
    png.PixelBytes = png.Channels * png.BitDepth / 8;
    png.RowBytes = std::size_t(png.Width) * std::size_t(png.PixelBytes);
    return true;
}

// The left-dependent filters, unrolled for each pixel size.
template <int Bpp> void UnfilterSub(const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
    std::memcpy(out, in, Bpp < n ? Bpp : n);
    for (std::size_t i = Bpp; i < n; ++i)
        out[i] = std::uint8_t(in[i] + out[i - Bpp]);
}

template <int Bpp>
void UnfilterAverage(const std::uint8_t* in, const std::uint8_t* up, std::uint8_t* out,
                     std::size_t n) {
    std::size_t i = 0;
    for (; i < n && i < std::size_t(Bpp); ++i)
        out[i] = std::uint8_t(in[i] + (up[i] >> 1));
    for (; i < n; ++i)
        out[i] = std::uint8_t(in[i] + ((unsigned(out[i - Bpp]) + up[i]) >> 1));
}

inline std::uint8_t Paeth(int a, int b, int c) {
    // The predictor of the format, without branches: p = a + b - c; the nearest of a, b, c to
    // p, ties in that order.
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return std::uint8_t(pa <= pb && pa <= pc ? a : bc);
}

template <int Bpp>
void UnfilterPaeth(const std::uint8_t* in, const std::uint8_t* up, std::uint8_t* out,
                   std::size_t n) {
    std::size_t i = 0;
    // On the left edge a and c are 0, so the predictor is b.
    for (; i < n && i < std::size_t(Bpp); ++i)
        out[i] = std::uint8_t(in[i] + up[i]);
    for (; i < n; ++i)
        out[i] = std::uint8_t(in[i] + Paeth(out[i - Bpp], up[i], up[i - Bpp]));
}

template <int Bpp>
bool Unfilter(int filter, const std::uint8_t* in, const std::uint8_t* up, std::uint8_t* out,
              std::size_t n) {
    switch (filter) {
    case 0:
        std::memcpy(out, in, n);
        return true;
    case 1:
        UnfilterSub<Bpp>(in, out, n);
        return true;
    case 2:
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::uint8_t(in[i] + up[i]);
        return true;
    case 3:
        UnfilterAverage<Bpp>(in, up, out, n);
        return true;
    case 4:
        UnfilterPaeth<Bpp>(in, up, out, n);
        return true;
    default:
        return false;
    }
}

struct TDecompressor {
    libdeflate_decompressor* D = libdeflate_alloc_decompressor();
    ~TDecompressor() { libdeflate_free_decompressor(D); }
};

} // namespace

std::uint32_t PngCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    // libdeflate answers a null buffer with the starting value, whatever crc is.
    return size == 0 ? crc : libdeflate_crc32(crc, data, size);
}

bool ParsePlainPng(const std::uint8_t* data, std::size_t size, TPngPlain& png) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    png.ImageData.clear();
    if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0)
        return false;
    const std::uint8_t* ihdr = data + 8;
    if (BigEndian32(ihdr) != 13 || !TypeIs(ihdr + 4, "IHDR") || !CrcHolds(ihdr, 13) ||
        !ReadHeader(ihdr + 8, png))
        return false;
    enum { kBefore, kIn, kAfter } imageData = kBefore;
    for (std::size_t pos = 8 + 25;;) {
        if (size - pos < 12)
            return false; // no end chunk
        const std::uint8_t* chunk = data + pos;
        const std::uint32_t length = BigEndian32(chunk);
        const std::uint8_t* type = chunk + 4;
        if (length > 0x7FFFFFFFu || std::size_t(length) > size - pos - 12 || !IsChunkType(type))
            return false;
        const bool idat = TypeIs(type, "IDAT");
        if (idat) {
            if (imageData == kAfter || !CrcHolds(chunk, length))
                return false;
            imageData = kIn;
            if (length > 0)
                png.ImageData.push_back({chunk + 8, length});
        } else {
            if (imageData == kIn)
                imageData = kAfter;
            if (TypeIs(type, "IEND"))
                return imageData == kAfter && length == 0 && CrcHolds(chunk, 0);
            // Critical chunks (a capital first letter) other than these, and the transparency
            // key, change how the pixels are read.
            if ((type[0] & 0x20) == 0 || TypeIs(type, "tRNS"))
                return false;
        }
        pos += std::size_t(length) + 12;
    }
}

bool ReadPlainPngRows(const TPngPlain& png, std::uint8_t* place, const TPngRowSink& row) {
    const std::size_t filtered = png.FilteredBytes();
    try {
        std::unique_ptr<std::uint8_t[]> own;
        if (!place) {
            own = std::make_unique_for_overwrite<std::uint8_t[]>(filtered);
            place = own.get();
        }
        // The stream usually comes in several chunks; libdeflate takes it in one piece.
        const std::uint8_t* stream = nullptr;
        std::size_t streamSize = 0;
        std::unique_ptr<std::uint8_t[]> joined;
        if (png.ImageData.size() == 1) {
            stream = png.ImageData[0].Data;
            streamSize = png.ImageData[0].Size;
        } else {
            for (const TPngPlain::TPiece& piece : png.ImageData)
                streamSize += piece.Size;
            joined = std::make_unique_for_overwrite<std::uint8_t[]>(streamSize);
            std::size_t at = 0;
            for (const TPngPlain::TPiece& piece : png.ImageData) {
                std::memcpy(joined.get() + at, piece.Data, piece.Size);
                at += piece.Size;
            }
            stream = joined.get();
        }
        // A stream that declares a window smaller than 32 KiB may reach further back than it
        // says, which zlib refuses and libdeflate does not look at: libpng judges those.
        if (streamSize < 2 || stream[0] != 0x78)
            return false;
        TDecompressor inflater;
        if (!inflater.D)
            return false;
        std::size_t used = 0;
        // Exactly the rows: a longer or shorter stream is for libpng to judge.
        if (libdeflate_zlib_decompress_ex(inflater.D, stream, streamSize, place, filtered, &used,
                                          nullptr) != LIBDEFLATE_SUCCESS)
            return false;
        joined.reset();

        const std::size_t n = png.RowBytes;
        std::vector<std::uint8_t> rows(2 * n, 0);
        std::uint8_t* previous = rows.data();
        std::uint8_t* current = previous + n;
        const std::uint8_t* in = place;
        for (std::uint32_t y = 0; y < png.Height; ++y, in += n + 1) {
            if (!UnfilterPngRow(in[0], in + 1, previous, current, n, png.PixelBytes))
                return false;
            row(int(y), current);
            std::swap(previous, current);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool UnfilterPngRow(int filter, const std::uint8_t* in, const std::uint8_t* previous,
                    std::uint8_t* out, std::size_t rowBytes, int pixelBytes) {
    switch (pixelBytes) {
    case 1:
        return Unfilter<1>(filter, in, previous, out, rowBytes);
    case 2:
        return Unfilter<2>(filter, in, previous, out, rowBytes);
    case 3:
        return Unfilter<3>(filter, in, previous, out, rowBytes);
    case 4:
        return Unfilter<4>(filter, in, previous, out, rowBytes);
    case 6:
        return Unfilter<6>(filter, in, previous, out, rowBytes);
    case 8:
        return Unfilter<8>(filter, in, previous, out, rowBytes);
    default:
        return false;
    }
}
