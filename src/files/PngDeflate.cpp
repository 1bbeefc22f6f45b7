/*
 * Filters every row of a picture into one buffer, deflates that buffer into a single zlib stream
 * and writes the PNG as signature, IHDR, IDAT chunks and IEND. PngPictureOf wraps a bitmap as a
 * row callback that PngRowSamples fills in PNG sample order. WritePngWhole asks for the rows once
 * each, top to bottom, and frees the filtered buffer before anything reaches the device, so a
 * failed compression writes nothing.
 */
#include "files/PngDeflate.h"

#include "files/PngInflate.h"
#include "files/PngRuns.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <libdeflate.h>

namespace {

void PutBigEndian(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// The check sum covers the type and then the data, but not the length. A zero length skips the
// data write, so IEND can pass null data.
bool WriteChunk(QIODevice& device, const char* type, const std::uint8_t* data, std::size_t length) {
    std::uint8_t head[8];
    PutBigEndian(head, std::uint32_t(length));
    std::memcpy(head + 4, type, 4);
    std::uint8_t tail[4];
    PutBigEndian(tail, PngCrc(PngCrc(0, head + 4, 4), data, length));
    return device.write(reinterpret_cast<const char*>(head), 8) == 8 &&
           (length == 0 ||
            device.write(reinterpret_cast<const char*>(data), qint64(length)) == qint64(length)) &&
           device.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

struct TCompressor {
    libdeflate_compressor* C;
    explicit TCompressor(int level) : C(libdeflate_alloc_compressor(level)) {}
    ~TCompressor() { libdeflate_free_compressor(C); }
};

// Maps a PNG colour type to samples per pixel. Every type other than 0, 2 and 4 counts as 4
// channels, which is right for type 6.
int Channels(int colourType) {
    return colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
}

// The largest chunk the format allows.
constexpr std::size_t kMaxChunk = 0x7FFFFFFFu;

} // namespace

// TColor32 keeps alpha in bits 24-31, red in 16-23, green in 8-15 and blue in 0-7. Grey keeps only
// the red byte, and Rgb drops alpha.
void PngRowSamples(const TColor32* src, int width, TPngLayout layout, std::uint8_t* out) {
    switch (layout) {
    case TPngLayout::Grey:
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t(RedOf(src[x]));
        break;
    case TPngLayout::Rgb:
        for (int x = 0; x < width; ++x) {
            const TColor32 c = src[x];
            out[3 * x] = std::uint8_t(c >> 16);
            out[3 * x + 1] = std::uint8_t(c >> 8);
            out[3 * x + 2] = std::uint8_t(c);
        }
        break;
    case TPngLayout::Rgba:
        for (int x = 0; x < width; ++x) {
            const TColor32 c = src[x];
            out[4 * x] = std::uint8_t(c >> 16);
            out[4 * x + 1] = std::uint8_t(c >> 8);
            out[4 * x + 2] = std::uint8_t(c);
            out[4 * x + 3] = std::uint8_t(c >> 24);
        }
        break;
    }
}

TPngPicture PngPictureOf(const Bitmap32& bitmap, TPngLayout layout) {
    const int colourType = layout == TPngLayout::Grey ? 0 : layout == TPngLayout::Rgb ? 2 : 6;
    return TPngPicture{bitmap.Width(), bitmap.Height(), 8, colourType,
                       [&bitmap, layout](int y, std::uint8_t* out) {
                           PngRowSamples(bitmap.Row(y), bitmap.Width(), layout, out);
                       }};
}

bool WritePngWhole(const TPngPicture& picture, QIODevice& device, TPngCoding coding,
                   QString& error) {
    // For an 8-bit RGB picture 100 pixels wide: 3 * 8 / 8 = 3 bytes per pixel, giving 300 bytes
    // per row and 301 with the filter byte.
    const std::size_t rowBytes = std::size_t(picture.Width) *
                                 std::size_t(Channels(picture.ColourType) * picture.BitDepth / 8);
    const std::size_t filteredBytes = std::size_t(picture.Height) * (rowBytes + 1);
    const bool upFilter = coding != TPngCoding::Stored;
    std::unique_ptr<std::uint8_t[]> filtered;
    std::unique_ptr<std::uint8_t[]> stream;
    std::size_t streamBytes = 0;
    try {
        filtered = std::make_unique_for_overwrite<std::uint8_t[]>(filteredBytes);
        // Both rows start at zero, so row 0 minus its zero "previous" row is its raw samples, as
        // the format treats the row above the first.
        std::vector<std::uint8_t> rows(2 * rowBytes, 0);
        std::uint8_t* previous = rows.data();
        std::uint8_t* current = previous + rowBytes;
        std::uint8_t* out = filtered.get();
        for (int y = 0; y < picture.Height; ++y, out += rowBytes + 1) {
            // The up filter needs this row's unfiltered samples again for the next row, so they go
            // to a scratch row. Stored rows go straight after their filter byte.
            picture.Samples(y, upFilter ? current : out + 1);
            out[0] = upFilter ? 2 : 0;
            if (upFilter) {
                for (std::size_t i = 0; i < rowBytes; ++i)
                    out[1 + i] = std::uint8_t(current[i] - previous[i]);
                // After the swap, previous holds this row's unfiltered samples.
                std::swap(previous, current);
            }
        }
        if (coding == TPngCoding::Noisy) {
            // The zlib stream: its header (deflate, 32 KiB window, "fastest"), the deflate
            // stream and the Adler-32 sum of the rows.
            stream =
                std::make_unique_for_overwrite<std::uint8_t[]>(PngRunsBound(filteredBytes) + 6);
            // 0x7801 is 30721 = 31 * 991, so the header's check bits hold.
            stream[0] = 0x78;
            stream[1] = 0x01;
            streamBytes = 2 + PngRunsDeflate(filtered.get(), filteredBytes, stream.get() + 2);
            PutBigEndian(stream.get() + streamBytes,
                         libdeflate_adler32(1, filtered.get(), filteredBytes));
            streamBytes += 4;
        } else {
            // Level 0 produces stored deflate blocks. A return of 0 from the compressor means the
            // output did not fit, and it is reported as a memory failure below.
            TCompressor deflater(coding == TPngCoding::Stored ? 0 : 1);
            if (!deflater.C)
                throw std::bad_alloc();
            const std::size_t bound = libdeflate_zlib_compress_bound(deflater.C, filteredBytes);
            stream = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
            streamBytes = libdeflate_zlib_compress(deflater.C, filtered.get(), filteredBytes,
                                                   stream.get(), bound);
        }
        filtered.reset();
        if (streamBytes == 0)
            throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("PNG: not enough memory to compress the picture");
        return false;
    }

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::uint8_t header[13];
    PutBigEndian(header, std::uint32_t(picture.Width));
    PutBigEndian(header + 4, std::uint32_t(picture.Height));
    header[8] = std::uint8_t(picture.BitDepth);
    header[9] = std::uint8_t(picture.ColourType);
    // Compression method, filter method and interlacing are all the standard 0.
    header[10] = header[11] = header[12] = 0;
    bool ok = device.write(reinterpret_cast<const char*>(kSignature), 8) == 8 &&
              WriteChunk(device, "IHDR", header, sizeof header);
    // Streams longer than the largest chunk are split across consecutive IDAT chunks. The loop
    // stops at the first failed write.
    for (std::size_t at = 0; ok && at < streamBytes; at += kMaxChunk)
        ok = WriteChunk(device, "IDAT", stream.get() + at, std::min(kMaxChunk, streamBytes - at));
    ok = ok && WriteChunk(device, "IEND", nullptr, 0);
    if (!ok)
        error = device.errorString();
    return ok;
}
