/*
 * Writes a bitmap as PNG by cutting its rows into bands and compressing each band on its own as
 * raw deflate. The bands run on the shared pool when its lock is free, or one after another on the
 * calling thread; their count comes from the pool's worker count either way, so the output bytes
 * are the same. Each band is closed with a sync flush, except the last, which finishes the stream.
 * Their outputs are then joined into one zlib stream: a hand-written two-byte header, the band
 * bytes in order, and the Adler-32 sums combined into the trailer. The file is written as
 * signature, IHDR, header IDAT, the band pieces cut into IDAT chunks of at most 1 MiB each,
 * trailer IDAT and IEND.
 */
#include "files/PngBands.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <zlib.h>

namespace {

// IDAT chunks are cut at this size, so that a band's check sums are computed in its worker.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

// Bytes per pixel at 8 bits a sample: 1 for Grey, 3 for Rgb, 4 for Rgba.
int SamplesPerPixel(TPngLayout layout) {
    return layout == TPngLayout::Grey ? 1 : layout == TPngLayout::Rgb ? 3 : 4;
}

// One row's samples in PNG order (R, G, B, A from the bitmap's B, G, R, A).
void RowSamples(const TColor32* src, int width, TPngLayout layout, std::uint8_t* out) {
    switch (layout) {
    case TPngLayout::Grey:
        // Grey writes the red channel alone as the grey sample.
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t(RedOf(src[x]));
        break;
    case TPngLayout::Rgb:
        for (int x = 0; x < width; ++x) {
            const TColor32 c = src[x];
            // Red sits in bits 16 to 23 of the bitmap's colour: 0x80FF4020 gives R 0xFF, G 0x40, B
            // 0x20 and, for Rgba, A 0x80.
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

void PutBigEndian(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

struct TChunkPiece {
    std::size_t Offset;
    std::size_t Length;
    std::uint32_t Crc;
};

// One band's share of the zlib stream: its deflate output, the Adler-32 sum and length of the
// filtered bytes it compressed, and its IDAT pieces with their check sums.
struct TBandOutput {
    std::unique_ptr<std::uint8_t[]> Bytes; // not cleared first: deflate writes every byte used
    std::size_t Capacity = 0;
    uLong Adler = 1;
    std::uint64_t Length = 0;
    std::vector<TChunkPiece> Pieces;
    bool Ok = false;
};

// The CRC covers the four type bytes and then the data, fed in steps of at most 2^30 bytes because
// crc32 takes a uInt length; 3 GiB of data takes three steps.
std::uint32_t ChunkCrc(const char* type, const std::uint8_t* data, std::size_t length) {
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    while (length > 0) {
        const uInt step = uInt(std::min<std::size_t>(length, 1u << 30));
        crc = crc32(crc, data, step);
        data += step;
        length -= step;
    }
    return std::uint32_t(crc);
}

void EncodeBand(const Bitmap32& bitmap, const TPngBandsOptions& options, const TBand& band,
                bool last, TBandOutput& out) {
    const int width = bitmap.Width();
    const std::size_t rowBytes = std::size_t(width) * std::size_t(SamplesPerPixel(options.Layout));
    // previous starts at zero, so under the up filter the picture's first row is written
    // unchanged; filtered[0] holds the row's filter type, 2 (up) or 0 (none).
    std::vector<std::uint8_t> previous(rowBytes, 0);
    std::vector<std::uint8_t> current(rowBytes);
    std::vector<std::uint8_t> filtered(rowBytes + 1);
    filtered[0] = options.UpFilter ? 2 : 0;
    // The "up" filter of the band's first row refers to the row above it.
    if (options.UpFilter && band.Begin > 0)
        RowSamples(bitmap.Row(band.Begin - 1), width, options.Layout, previous.data());

    z_stream z{};
    // Negative window bits give raw deflate without a zlib header or trailer, since one header and
    // one trailer serve all bands; when the init fails, out.Ok stays false.
    if (deflateInit2(&z, options.ZlibLevel, Z_DEFLATED, -15, 8, options.ZlibStrategy) != Z_OK)
        return;
    // Filtered input of the band: a 1000-pixel Rgb row has 3000 bytes plus the filter byte, so 100
    // rows make 300100 bytes.
    const std::uint64_t input = std::uint64_t(rowBytes + 1) * std::uint64_t(band.End - band.Begin);
    std::size_t used = 0;
    // Grows the buffer by copying the bytes used so far into a new one.
    const auto reserve = [&](std::size_t capacity) {
        auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        if (used > 0)
            std::memcpy(bytes.get(), out.Bytes.get(), used);
        out.Bytes = std::move(bytes);
        out.Capacity = capacity;
    };
    // Noise barely shrinks: room for all of it and the block headers, grown if ever needed.
    reserve(std::size_t(input + input / 64) + 4096);
    // Feeds deflate, growing the buffer by half plus 4096 whenever fewer than 64 bytes are free.
    // Z_FINISH runs until Z_STREAM_END; other flushes stop once all input is taken and output room
    // was left over, so no output is pending.
    const auto pump = [&](const std::uint8_t* data, std::size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(size);
        for (;;) {
            if (out.Capacity - used < 64)
                reserve(out.Capacity + out.Capacity / 2 + 4096);
            z.next_out = out.Bytes.get() + used;
            z.avail_out = uInt(std::min<std::size_t>(out.Capacity - used, 1u << 30));
            const uInt before = z.avail_out;
            const int rc = deflate(&z, flush);
            used += before - z.avail_out;
            // Only Z_STREAM_ERROR fails; a Z_BUF_ERROR loops again with more room.
            if (rc == Z_STREAM_ERROR)
                return false;
            if (flush == Z_FINISH ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0))
                return true;
        }
    };
    bool ok = true;
    for (int y = band.Begin; y < band.End && ok; ++y) {
        RowSamples(bitmap.Row(y), width, options.Layout, current.data());
        if (options.UpFilter) {
            for (std::size_t i = 0; i < rowBytes; ++i)
                filtered[i + 1] = std::uint8_t(current[i] - previous[i]);
            // The row just read becomes previous; current is overwritten by the next row.
            previous.swap(current);
        } else {
            std::memcpy(filtered.data() + 1, current.data(), rowBytes);
        }
        // The Adler sum and length cover the filtered bytes, filter byte included, which is what
        // an inflater checks; Length is needed to combine the sums.
        out.Adler = adler32(out.Adler, filtered.data(), uInt(filtered.size()));
        out.Length += filtered.size();
        ok = pump(filtered.data(), filtered.size(), Z_NO_FLUSH);
    }
    // A sync flush ends a band on a byte boundary with no final block, so the next band's deflate
    // output can follow it directly; only the last band ends the stream.
    ok = ok && pump(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&z);
    if (!ok)
        return;
    // Cuts the output into IDAT pieces with their CRCs still in the worker: 2.5 MiB used gives
    // pieces of 1, 1 and 0.5 MiB.
    for (std::size_t offset = 0; offset < used; offset += kChunkBytes) {
        const std::size_t length = std::min(kChunkBytes, used - offset);
        out.Pieces.push_back({offset, length, ChunkCrc("IDAT", out.Bytes.get() + offset, length)});
    }
    out.Ok = true;
}

bool WriteChunk(QIODevice& device, const char* type, const std::uint8_t* data, std::size_t length,
                std::uint32_t crc) {
    std::uint8_t head[8];
    PutBigEndian(head, std::uint32_t(length));
    std::memcpy(head + 4, type, 4);
    std::uint8_t tail[4];
    PutBigEndian(tail, crc);
    return device.write(reinterpret_cast<const char*>(head), 8) == 8 &&
           (length == 0 ||
            device.write(reinterpret_cast<const char*>(data), qint64(length)) == qint64(length)) &&
           device.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

// This overload computes the CRC here, on the calling thread.
bool WriteChunk(QIODevice& device, const char* type, const std::uint8_t* data, std::size_t length) {
    return WriteChunk(device, type, data, length, ChunkCrc(type, data, length));
}

// Lets one writer at a time use the pool; the others encode on their own thread.
std::mutex gPoolUse;

} // namespace

TBandPool& PngBandPool() {
    static TBandPool pool;
    return pool;
}

bool WritePngBands(const Bitmap32& bitmap, QIODevice& device, const TPngBandsOptions& options,
                   QString& error, TBandPool* pool) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // A fixed number of bands, whoever runs them, so that the bytes never depend on the load.
    std::unique_lock<std::mutex> use(gPoolUse, std::defer_lock);
    // try_lock does not wait: a busy pool means encoding on the calling thread.
    const bool parallel = pool && use.try_lock();
    const int workers = pool ? pool->WorkerCount() : 1;
    // Bands with no rows, as when the picture is lower than the number of workers, are removed.
    std::vector<TBand> bands = TBandPool::SplitBands(height, workers);
    bands.erase(
        std::remove_if(bands.begin(), bands.end(), [](const TBand& b) { return b.End <= b.Begin; }),
        bands.end());
    std::vector<TBandOutput> outputs(bands.size());
    bool ran = true;
    if (parallel) {
        // RunBands hands each worker the band of its index: the bands keep their places.
        std::vector<TBand> indexed = bands;
        for (std::size_t k = 0; k < indexed.size(); ++k)
            indexed[k].Index = int(k);
        ran = pool->RunBands(indexed, [&](const TBand& band) {
            // The last band is the one whose Index is bands.size() - 1, and only it gets Z_FINISH.
            EncodeBand(bitmap, options, band, std::size_t(band.Index) + 1 == bands.size(),
                       outputs[std::size_t(band.Index)]);
        });
    } else {
        for (std::size_t k = 0; k < bands.size(); ++k)
            EncodeBand(bitmap, options, bands[k], k + 1 == bands.size(), outputs[k]);
    }
    if (!ran ||
        std::any_of(outputs.begin(), outputs.end(), [](const TBandOutput& o) { return !o.Ok; })) {
        error = QStringLiteral("PNG: not enough memory to compress the picture");
        return false;
    }

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::uint8_t header[13];
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header + 4, std::uint32_t(height));
    header[8] = 8;
    // Colour type 0 for grey, 2 for RGB, 6 for RGBA; compression, filter method and interlace are
    // all 0.
    header[9] = options.Layout == TPngLayout::Grey ? 0 : options.Layout == TPngLayout::Rgb ? 2 : 6;
    header[10] = header[11] = header[12] = 0;
    // The zlib header (deflate, 32 KiB window, check bits; the level field says "fastest" for
    // the fast levels and "default" otherwise) and, at the end, the combined Adler-32 sum.
    const std::uint8_t flags = options.ZlibLevel <= 1 ? 0x01 : 0x9C;
    // 0x78 means deflate with a 32 KiB window; both flag bytes make the 16-bit header a multiple
    // of 31: 0x7801 is 31 × 991 and 0x789C is 31 × 996.
    const std::uint8_t zlibHeader[2] = {0x78, flags};
    uLong adler = 1;
    // Chains the band sums in band order, starting from 1, the Adler-32 of no bytes.
    for (const TBandOutput& o : outputs)
        adler = adler32_combine(adler, o.Adler, z_off_t(o.Length));
    std::uint8_t trailer[4];
    PutBigEndian(trailer, std::uint32_t(adler));

    bool ok = device.write(reinterpret_cast<const char*>(kSignature), 8) == 8 &&
              WriteChunk(device, "IHDR", header, sizeof header) &&
              WriteChunk(device, "IDAT", zlibHeader, sizeof zlibHeader);
    for (const TBandOutput& o : outputs)
        for (const TChunkPiece& piece : o.Pieces)
            ok = ok &&
                 WriteChunk(device, "IDAT", o.Bytes.get() + piece.Offset, piece.Length, piece.Crc);
    // The Adler trailer goes into an IDAT of its own, followed by the empty IEND chunk.
    ok = ok && WriteChunk(device, "IDAT", trailer, sizeof trailer) &&
         WriteChunk(device, "IEND", nullptr, 0);
    if (!ok)
        error = device.errorString();
    return ok;
}
