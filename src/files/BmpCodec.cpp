#include "files/PictureCodecs.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// Windows bitmaps: every header version (core, info, V2 to V5), 1/4/8-bit palettes, RLE4 and
// RLE8, 16/24/32-bit with or without bit-field masks, bottom-up and top-down. Every offset and
// length comes from the file, so each one is checked against the file's size before use.

namespace {

enum : std::uint32_t {
    kBiRgb = 0,
    kBiRle8 = 1,
    kBiRle4 = 2,
    kBiBitfields = 3,
    kBiAlphaBitfields = 6
};

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// One colour channel given by a bit mask, scaled to 8 bits.
struct TMaskChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    explicit TMaskChannel(std::uint32_t mask = 0) : Mask(mask) {
        if (mask) {
            Shift = std::countr_zero(mask);
            // The span of the mask, so that a mask with gaps cannot scale past 255.
            Bits = std::bit_width(mask >> Shift);
        }
    }
    int Get(std::uint32_t v) const {
        if (!Mask)
            return 0;
        const std::uint32_t x = (v & Mask) >> Shift;
        if (Bits >= 8)
            return int(x >> (Bits - 8));
        return int((x * 255 + ((1u << Bits) - 1) / 2) / ((1u << Bits) - 1));
    }
};

struct TBmpInfo {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = kBiRgb;
    std::uint32_t Masks[4] = {0, 0, 0, 0}; // R, G, B, A
    // Plain 32-bit data: the fourth byte is alpha only if some pixel uses it.
    bool ImplicitAlpha = false;
    std::vector<TColor32> Palette;
};

bool ReadHeader(const std::uint8_t* data, std::size_t size, TBmpInfo& info, QString& error) {
    if (size < 26) {
        error = QStringLiteral("BMP: file is truncated");
        return false;
    }
    const std::uint32_t headerSize = U32(data + 14);
    const bool core = headerSize == 12;
    if (!core && headerSize < 40) {
        error = QStringLiteral("BMP: unknown header size %1").arg(headerSize);
        return false;
    }
    if (std::uint64_t(14) + headerSize > size) {
        error = QStringLiteral("BMP: file is truncated");
        return false;
    }
    const std::uint8_t* h = data + 14;
    if (core) {
        info.Width = U16(h + 4);
        info.Height = U16(h + 6);
        info.BitCount = U16(h + 10);
    } else {
        info.Width = std::int32_t(U32(h + 4));
        const std::int32_t height = std::int32_t(U32(h + 8));
        info.TopDown = height < 0;
        info.Height = info.TopDown ? -std::int64_t(height) : height;
        info.BitCount = U16(h + 14);
        info.Compression = U32(h + 16);
    }
    if (!CheckPictureSize(info.Width, info.Height, error))
        return false;

    // Masks sit inside V2 and later headers, or follow a plain info header.
    std::size_t paletteAt = 14 + headerSize;
    if (info.Compression == kBiBitfields || info.Compression == kBiAlphaBitfields) {
        const int count = info.Compression == kBiAlphaBitfields ? 4 : 3;
        const std::uint8_t* m = h + 40;
        const bool masksFollow = headerSize < 52;
        if (masksFollow) {
            if (paletteAt + 4 * std::size_t(count) > size) {
                error = QStringLiteral("BMP: file is truncated");
                return false;
            }
            m = data + paletteAt;
            paletteAt += 4 * std::size_t(count);
        }
        // V3 and later headers carry an alpha mask as well.
        const int available = masksFollow ? count : headerSize >= 56 ? 4 : 3;
        for (int i = 0; i < available; ++i)
            info.Masks[i] = U32(m + 4 * i);
    }

    if (info.BitCount <= 8) {
        if (info.BitCount != 1 && info.BitCount != 2 && info.BitCount != 4 && info.BitCount != 8) {
            error = QStringLiteral("BMP: unsupported bit count %1").arg(info.BitCount);
            return false;
        }
        std::uint32_t colours = core ? 0 : U32(h + 32);
        const std::uint32_t maxColours = 1u << info.BitCount;
        if (colours == 0 || colours > maxColours)
            colours = maxColours;
        const std::size_t entry = core ? 3 : 4;
        // Files may end their palette early; what is there is used, the rest stays black.
        const std::size_t pixelOffset = U32(data + 10);
        const std::size_t limit = std::min(size, pixelOffset > paletteAt ? pixelOffset : size);
        info.Palette.assign(maxColours, 0xFF000000u);
        for (std::uint32_t i = 0; i < colours && paletteAt + entry * (i + 1) <= limit; ++i) {
            const std::uint8_t* p = data + paletteAt + entry * i;
            info.Palette[i] = Color32(p[2], p[1], p[0]);
        }
    } else if (info.BitCount != 16 && info.BitCount != 24 && info.BitCount != 32) {
        error = QStringLiteral("BMP: unsupported bit count %1").arg(info.BitCount);
        return false;
    }

    const bool rle = info.Compression == kBiRle8 || info.Compression == kBiRle4;
    const bool fields = info.Compression == kBiBitfields || info.Compression == kBiAlphaBitfields;
    const bool valid = info.Compression == kBiRgb ||
                       (info.Compression == kBiRle8 && info.BitCount == 8) ||
                       (info.Compression == kBiRle4 && info.BitCount == 4) ||
                       (fields && (info.BitCount == 16 || info.BitCount == 32));
    if (!valid || (rle && info.TopDown)) {
        error = QStringLiteral("BMP: unsupported compression %1").arg(info.Compression);
        return false;
    }
    if (!fields) {
        // Defaults of plain data: 5-5-5 for 16 bits, 8-8-8 for 32 bits.
        if (info.BitCount == 16) {
            info.Masks[0] = 0x7C00;
            info.Masks[1] = 0x03E0;
            info.Masks[2] = 0x001F;
        } else {
            info.Masks[0] = 0x00FF0000;
            info.Masks[1] = 0x0000FF00;
            info.Masks[2] = 0x000000FF;
        }
    }
    if (info.BitCount == 32 && !fields) {
        info.Masks[3] = 0xFF000000;
        info.ImplicitAlpha = true;
    }
    return true;
}

// Row y of the picture as stored (rows run bottom-up unless the height was negative).
TColor32* TargetRow(Bitmap32& out, const TBmpInfo& info, std::int64_t storedRow) {
    return out.Row(int(info.TopDown ? storedRow : info.Height - 1 - storedRow));
}

std::size_t Stride(const TBmpInfo& info) {
    return ((std::size_t(info.Width) * info.BitCount + 31) / 32) * 4;
}

// Uncompressed rows take their full size in the file: a header that announces more rows than
// the file holds is refused before any pixel memory is taken.
bool RowsFit(std::size_t size, std::size_t offset, const TBmpInfo& info) {
    return offset <= size && Stride(info) * std::size_t(info.Height) <= size - offset;
}

// Every pixel is written; the rows must fit (RowsFit).
void ReadUncompressed(const std::uint8_t* data, std::size_t offset, const TBmpInfo& info,
                      Bitmap32& out) {
    const std::size_t stride = Stride(info);
    const TMaskChannel r(info.Masks[0]), g(info.Masks[1]), b(info.Masks[2]), a(info.Masks[3]);
    const bool standard32 = info.BitCount == 32 && info.Masks[0] == 0x00FF0000 &&
                            info.Masks[1] == 0x0000FF00 && info.Masks[2] == 0x000000FF;
    const int width = int(info.Width);
    for (std::int64_t y = 0; y < info.Height; ++y) {
        const std::uint8_t* src = data + offset + std::size_t(y) * stride;
        TColor32* dst = TargetRow(out, info, y);
        switch (info.BitCount) {
        case 1:
        case 2:
        case 4:
        case 8: {
            const int bits = info.BitCount, perByte = 8 / bits, mask = (1 << bits) - 1;
            for (int x = 0; x < width; ++x) {
                const int shift = 8 - bits * (x % perByte + 1);
                dst[x] = info.Palette[std::size_t((src[x / perByte] >> shift) & mask)];
            }
            break;
        }
        case 24:
            for (int x = 0; x < width; ++x, src += 3)
                dst[x] = Color32(src[2], src[1], src[0]);
            break;
        case 16:
            for (int x = 0; x < width; ++x, src += 2) {
                const std::uint32_t v = U16(src);
                dst[x] =
                    Color32(std::uint8_t(r.Get(v)), std::uint8_t(g.Get(v)), std::uint8_t(b.Get(v)),
                            info.Masks[3] ? std::uint8_t(a.Get(v)) : 255);
            }
            break;
        case 32:
            if (standard32 && info.Masks[3] == 0xFF000000) {
                std::memcpy(dst, src, std::size_t(width) * 4); // already B, G, R, A
            } else {
                for (int x = 0; x < width; ++x, src += 4) {
                    const std::uint32_t v = U32(src);
                    dst[x] = Color32(std::uint8_t(r.Get(v)), std::uint8_t(g.Get(v)),
                                     std::uint8_t(b.Get(v)),
                                     info.Masks[3] ? std::uint8_t(a.Get(v)) : 255);
                }
            }
            break;
        }
    }
}

// Run-length data: runs, literal groups, end of line, end of picture and jumps. Pixels a jump
// passes over keep the first palette colour.
bool ReadRle(const std::uint8_t* data, std::size_t size, std::size_t offset, const TBmpInfo& info,
             Bitmap32& out) {
    const bool four = info.Compression == kBiRle4;
    out.Clear(info.Palette[0]);
    std::int64_t x = 0, y = 0;
    std::size_t p = offset;
    const auto put = [&](int index) {
        if (x < info.Width && y < info.Height)
            TargetRow(out, info, y)[x] = info.Palette[std::size_t(index)];
        ++x;
    };
    while (p + 2 <= size) {
        const int count = data[p], value = data[p + 1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of picture
            return true;
        } else if (value == 2) { // jump
            if (p + 2 > size)
                return false;
            x += data[p];
            y += data[p + 1];
            p += 2;
        } else { // literal group, padded to 16 bits
            const std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : std::size_t(value);
            if (p + bytes > size)
                return false;
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 ? data[p + std::size_t(i) / 2] & 15
                                  : data[p + std::size_t(i) / 2] >> 4)
                         : data[p + std::size_t(i)]);
            p += (bytes + 1) & ~std::size_t(1);
        }
        if (y > info.Height)
            return true;
    }
    return false; // the data ended without its end mark
}

void Put16(QByteArray& b, std::uint16_t v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& b, std::uint32_t v) {
    Put16(b, std::uint16_t(v & 0xFFFF));
    Put16(b, std::uint16_t(v >> 16));
}

} // namespace

bool LooksLikeBmp(const std::uint8_t* data, std::size_t size) {
    return size >= 2 && data[0] == 'B' && data[1] == 'M';
}

bool ReadBmp(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error) {
    TBmpInfo info;
    if (!ReadHeader(data, size, info, error))
        return false;
    const std::size_t offset = U32(data + 10);
    const bool rle = info.Compression == kBiRle8 || info.Compression == kBiRle4;
    if (!rle && !RowsFit(size, offset, info)) {
        error = QStringLiteral("BMP: file is truncated");
        return false;
    }
    // Both readers set every pixel (run-length data starts from the first palette colour).
    out.SetSizeUninitialized(int(info.Width), int(info.Height));
    if (rle) {
        if (!ReadRle(data, size, offset, info, out)) {
            error = QStringLiteral("BMP: file is truncated");
            return false;
        }
    } else {
        ReadUncompressed(data, offset, info, out);
    }
    // Many writers leave the fourth byte of plain 32-bit data 0 everywhere: it is padding.
    if (info.ImplicitAlpha) {
        TColor32* p = out.Bits();
        const std::size_t n = out.PixelCount();
        TColor32 any = 0;
        for (std::size_t i = 0; i < n; ++i)
            any |= p[i];
        if (!(any & 0xFF000000u))
            for (std::size_t i = 0; i < n; ++i)
                p[i] |= 0xFF000000u;
    }
    return true;
}

bool WriteBmp(const Bitmap32& bitmap, QIODevice& device, QString& error) {
    // Depth maps: 8-bit with a grey palette; opaque colour: 24-bit; with alpha: 32-bit with a
    // V4 header naming the alpha mask, so readers do not take the fourth byte as padding.
    const bool grey = IsOpaqueGrey(bitmap);
    const bool alpha = !grey && !IsOpaque(bitmap);
    const int bitCount = grey ? 8 : alpha ? 32 : 24;
    const std::uint32_t headerSize = alpha ? 108 : 40;
    const std::uint32_t paletteBytes = grey ? 1024 : 0;
    const std::uint32_t offset = 14 + headerSize + paletteBytes;
    const std::size_t stride = ((std::size_t(bitmap.Width()) * bitCount + 31) / 32) * 4;
    const std::uint64_t fileSize = offset + std::uint64_t(stride) * std::uint64_t(bitmap.Height());
    if (fileSize > 0xFFFFFFFFu) {
        error = QStringLiteral("BMP: picture too large for the format");
        return false;
    }
    QByteArray head;
    head.append("BM");
    Put32(head, std::uint32_t(fileSize));
    Put32(head, 0);
    Put32(head, offset);
    Put32(head, headerSize);
    Put32(head, std::uint32_t(bitmap.Width()));
    Put32(head, std::uint32_t(bitmap.Height())); // bottom-up, the form every reader knows
    Put16(head, 1);
    Put16(head, std::uint16_t(bitCount));
    Put32(head, alpha ? kBiBitfields : kBiRgb);
    Put32(head, std::uint32_t(stride * std::size_t(bitmap.Height())));
    Put32(head, 2835); // 72 dpi
    Put32(head, 2835);
    Put32(head, grey ? 256 : 0);
    Put32(head, 0);
    if (alpha) {
        Put32(head, 0x00FF0000);
        Put32(head, 0x0000FF00);
        Put32(head, 0x000000FF);
        Put32(head, 0xFF000000);
        Put32(head, 0x73524742); // 'sRGB'
        head.append(QByteArray(36 + 12, '\0'));
    }
    if (grey)
        for (int i = 0; i < 256; ++i)
            Put32(head, std::uint32_t(i) * 0x010101u);
    if (device.write(head) != head.size()) {
        error = device.errorString();
        return false;
    }
    std::vector<std::uint8_t> row(stride, 0);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const TColor32* src = bitmap.Row(y);
        std::uint8_t* d = row.data();
        if (grey) {
            for (int x = 0; x < bitmap.Width(); ++x)
                d[x] = RedOf(src[x]);
        } else if (alpha) {
            std::memcpy(d, src, std::size_t(bitmap.Width()) * 4);
        } else {
            for (int x = 0; x < bitmap.Width(); ++x, d += 3) {
                d[0] = BlueOf(src[x]);
                d[1] = GreenOf(src[x]);
                d[2] = RedOf(src[x]);
            }
        }
        if (device.write(reinterpret_cast<const char*>(row.data()), qint64(stride)) !=
            qint64(stride)) {
            error = device.errorString();
            return false;
        }
    }
    return true;
}
