#include "files/PictureSize.h"

#include "files/PictureCodecs.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Reads pieces of a file at given offsets; every read is checked against the file's end.
class THeaderReader {
public:
    bool Open(const QString& fileName, QString& error) {
        const QFileInfo info(fileName);
        if (fileName.isEmpty() || !info.exists()) {
            error = fileName.isEmpty() ? QStringLiteral("no file name given")
                                       : QStringLiteral("file not found");
            return false;
        }
        if (!info.isFile()) {
            error = info.isDir() ? QStringLiteral("is a folder, not a file")
                                 : QStringLiteral("not a regular file");
            return false;
        }
        FFile.setFileName(fileName);
        if (!FFile.open(QIODevice::ReadOnly)) {
            error = FFile.errorString();
            return false;
        }
        if (FFile.size() <= 0) {
            error = QStringLiteral("file is empty");
            return false;
        }
        return true;
    }
    std::uint64_t Size() const { return std::uint64_t(FFile.size()); }
    // n bytes at offset into out; false when the file ends before.
    bool Read(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
        if (offset > Size() || n > Size() - offset || !FFile.seek(qint64(offset)))
            return false;
        return FFile.read(reinterpret_cast<char*>(out), qint64(n)) == qint64(n);
    }

private:
    QFile FFile;
};

std::uint32_t Be16(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 8 | p[1];
}
std::uint32_t Be32(const std::uint8_t* p) {
    return Be16(p) << 16 | Be16(p + 2);
}
std::uint32_t Le16(const std::uint8_t* p) {
    return std::uint32_t(p[1]) << 8 | p[0];
}
std::uint32_t Le32(const std::uint8_t* p) {
    return Le16(p + 2) << 16 | Le16(p);
}

using TSize = std::array<std::int64_t, 2>;

// JPEG: the markers up to the first frame header, each segment skipped by its length.
bool JpegSize(THeaderReader& f, TSize& size, QString& error) {
    std::uint64_t at = 2; // after the start-of-image marker
    std::uint8_t b[8];
    for (;;) {
        if (!f.Read(at, b, 2)) {
            error = QStringLiteral("JPEG: file ends before the frame header");
            return false;
        }
        if (b[0] != 0xFF) {
            // Bytes between segments are passed over up to the next 0xFF, as the decoder does
            // (it only warns about them): a file that loads has a size here too.
            ++at;
            std::uint8_t block[4096];
            for (;;) {
                const std::size_t n = std::size_t(
                    std::min<std::uint64_t>(sizeof block, at < f.Size() ? f.Size() - at : 0));
                if (n == 0 || !f.Read(at, block, n))
                    break;
                const std::uint8_t* ff = std::find(block, block + n, std::uint8_t(0xFF));
                at += std::uint64_t(ff - block);
                if (ff != block + n)
                    break;
            }
            continue;
        }
        const std::uint8_t marker = b[1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00) { // a stuffed zero is no marker: passed over like other bytes
            at += 2;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a segment
        if (marker == 0xD9 || marker == 0xDA) {
            error = QStringLiteral("JPEG: no frame header before the image data");
            return false;
        }
        if (!f.Read(at, b, 2)) {
            error = QStringLiteral("JPEG: damaged segment");
            return false;
        }
        if (Be16(b) < 2) {
            // The decoder skips application, comment and line-count segments by their length
            // less two: one that says less skips nothing beyond the length, and the search for
            // the next marker passes over the rest. Other segments with it fail to decode.
            const bool skipped =
                (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE || marker == 0xDC;
            if (!skipped) {
                error = QStringLiteral("JPEG: damaged segment");
                return false;
            }
            at += 2;
            continue;
        }
        const std::uint32_t length = Be16(b);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8 || !f.Read(at + 2, b, 5)) {
                error = QStringLiteral("JPEG: damaged frame header");
                return false;
            }
            size = {Be16(b + 3), Be16(b + 1)};
            return true;
        }
        at += length;
    }
}

bool PngSize(THeaderReader& f, TSize& size, QString& error) {
    std::uint8_t b[16];
    if (!f.Read(8, b, 16) || Be32(b) != 13 || b[4] != 'I' || b[5] != 'H' || b[6] != 'D' ||
        b[7] != 'R') {
        error = QStringLiteral("PNG: no image header");
        return false;
    }
    size = {Be32(b + 8), Be32(b + 12)};
    return true;
}

// BMP: the core header holds 16-bit sizes, the later ones a signed height (negative for rows
// stored top-down).
bool BmpSize(THeaderReader& f, TSize& size, QString& error) {
    std::uint8_t b[12];
    if (!f.Read(14, b, 12)) {
        error = QStringLiteral("BMP: file is truncated");
        return false;
    }
    const std::uint32_t headerSize = Le32(b);
    if (headerSize == 12) {
        size = {Le16(b + 4), Le16(b + 6)};
        return true;
    }
    if (headerSize < 40) {
        error = QStringLiteral("BMP: unknown header size %1").arg(headerSize);
        return false;
    }
    const std::int64_t height = std::int32_t(Le32(b + 8));
    size = {std::int32_t(Le32(b + 4)), height < 0 ? -height : height};
    return true;
}

// GIF: the logical screen; a side the screen leaves at 0 comes from the first frame.
bool GifSize(THeaderReader& f, TSize& size, QString& error) {
    std::uint8_t b[9];
    if (!f.Read(6, b, 7)) {
        error = QStringLiteral("GIF: file is truncated");
        return false;
    }
    size = {Le16(b), Le16(b + 2)};
    std::uint64_t at = 13 + ((b[4] & 0x80) ? 3u << ((b[4] & 7) + 1) : 0u);
    for (;;) {
        if (!f.Read(at, b, 1)) {
            error = QStringLiteral("GIF: file is truncated");
            return false;
        }
        if (b[0] == 0x2C) { // image descriptor: left, top, width, height
            if (!f.Read(at + 1, b, 8)) {
                error = QStringLiteral("GIF: file is truncated");
                return false;
            }
            const std::int64_t w = Le16(b + 4), h = Le16(b + 6);
            if (w <= 0 || h <= 0) {
                error = QStringLiteral("picture has no pixels (%1 x %2)").arg(w).arg(h);
                return false;
            }
            if (size[0] == 0)
                size[0] = Le16(b) + w;
            if (size[1] == 0)
                size[1] = Le16(b + 2) + h;
            return true;
        }
        if (b[0] != 0x21) {
            error = b[0] == 0x3B ? QStringLiteral("GIF: the file holds no picture")
                                 : QStringLiteral("GIF: damaged block");
            return false;
        }
        // Extension: label, then data blocks until an empty one.
        at += 2;
        for (;;) {
            if (!f.Read(at, b, 1)) {
                error = QStringLiteral("GIF: file is truncated");
                return false;
            }
            at += 1 + b[0];
            if (b[0] == 0)
                break;
        }
    }
}

// TIFF (classic and BigTIFF): the width and length tags of the first directory, wherever the
// file keeps it.
bool TiffSize(THeaderReader& f, TSize& size, QString& error) {
    std::uint8_t b[20];
    if (!f.Read(0, b, 16) && !f.Read(0, b, 8)) {
        error = QStringLiteral("TIFF: file is truncated");
        return false;
    }
    const bool big = b[0] == 'M';
    const auto u16 = [big](const std::uint8_t* p) { return big ? Be16(p) : Le16(p); };
    const auto u32 = [big](const std::uint8_t* p) { return big ? Be32(p) : Le32(p); };
    const auto u64 = [&](const std::uint8_t* p) {
        return big ? std::uint64_t(u32(p)) << 32 | u32(p + 4)
                   : std::uint64_t(u32(p + 4)) << 32 | u32(p);
    };
    const bool bigTiff = u16(b + 2) == 43;
    const std::uint64_t directory = bigTiff ? u64(b + 8) : u32(b + 4);
    const std::size_t entrySize = bigTiff ? 20 : 12;
    std::uint64_t count = 0;
    if (bigTiff ? !f.Read(directory, b, 8) : !f.Read(directory, b, 2)) {
        error = QStringLiteral("TIFF: cannot read the directory");
        return false;
    }
    count = bigTiff ? u64(b) : u16(b);
    const std::uint64_t first = directory + (bigTiff ? 8 : 2);
    size = {-1, -1};
    for (std::uint64_t i = 0; i < count && (size[0] < 0 || size[1] < 0); ++i) {
        if (!f.Read(first + i * entrySize, b, entrySize)) {
            error = QStringLiteral("TIFF: cannot read the directory");
            return false;
        }
        const std::uint32_t tag = u16(b), type = u16(b + 2);
        if (tag != 256 && tag != 257)
            continue;
        const std::uint8_t* value = b + (bigTiff ? 12 : 8);
        std::int64_t v = -1;
        if (type == 3) // SHORT
            v = u16(value);
        else if (type == 4) // LONG
            v = u32(value);
        else if (type == 16 && bigTiff) // LONG8
            v = std::int64_t(std::min<std::uint64_t>(u64(value), std::uint64_t(1) << 40));
        size[tag == 256 ? 0 : 1] = v;
    }
    if (size[0] < 0 || size[1] < 0) {
        error = QStringLiteral("TIFF: picture size missing");
        return false;
    }
    return true;
}

} // namespace

bool ReadPictureSize(const QString& fileName, int& width, int& height, QString* error) {
    QString reason;
    const auto fail = [&]() {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be read: %2").arg(fileName, reason);
        return false;
    };
    THeaderReader file;
    if (!file.Open(fileName, reason))
        return fail();
    std::uint8_t head[8] = {};
    const std::size_t n = std::size_t(std::min<std::uint64_t>(file.Size(), sizeof head));
    if (!file.Read(0, head, n)) {
        reason = QStringLiteral("file changed while it was read");
        return fail();
    }
    TSize size{0, 0};
    bool ok = false;
    if (LooksLikeJpeg(head, n))
        ok = JpegSize(file, size, reason);
    else if (LooksLikePng(head, n))
        ok = PngSize(file, size, reason);
    else if (LooksLikeTiff(head, n))
        ok = TiffSize(file, size, reason);
    else if (LooksLikeBmp(head, n))
        ok = BmpSize(file, size, reason);
    else if (LooksLikeGif(head, n))
        ok = GifSize(file, size, reason);
    else
        reason = QStringLiteral("unknown picture format");
    if (!ok || !CheckPictureSize(size[0], size[1], reason))
        return fail();
    width = int(size[0]);
    height = int(size[1]);
    return true;
}
