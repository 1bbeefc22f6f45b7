#include "files/PngBands.h"
#include "files/PictureCodecs.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::uint32_t BigEndian(const char* p) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// The zlib stream of a PNG file: its IDAT chunks joined, each chunk's check sum verified.
QByteArray ZlibStream(const QByteArray& png) {
    QByteArray stream;
    for (qsizetype pos = 8; pos + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png.constData() + pos);
        const QByteArray type = png.mid(pos + 4, 4);
        const QByteArray data = png.mid(pos + 8, length);
        const uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(type.constData()), 4),
                                reinterpret_cast<const Bytef*>(data.constData()), uInt(length));
        EXPECT_EQ(crc, BigEndian(png.constData() + pos + 8 + length)) << type.toStdString();
        if (type == "IDAT")
            stream += data;
        pos += 12 + qsizetype(length);
    }
    return stream;
}

// Noise with flat stretches, in the layout asked for.
Bitmap32 Picture(int w, int h, TPngLayout layout, std::uint32_t seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            TColor32 c = (x / 7 + y) % 3 == 0 ? 0xFF405060u : (0xFF000000u | seed >> 8);
            if (layout == TPngLayout::Grey)
                c = DepthGrey(RedOf(c));
            else if (layout == TPngLayout::Rgba)
                c = (c & 0x00FFFFFFu) | (seed & 0xFF000000u);
            b.SetPixel(x, y, c);
        }
    return b;
}

TBandPool& Pool(int workers) {
    static std::vector<std::unique_ptr<TBandPool>> pools(9);
    auto& p = pools[std::size_t(workers)];
    if (!p)
        p = std::make_unique<TBandPool>(workers);
    return *p;
}

} // namespace

// Bands of rows compressed apart and joined as one zlib stream: libpng reads back every pixel,
// zlib's own inflate accepts the joined stream with its combined Adler-32 sum, and the bytes do
// not depend on whether the pool ran the bands or the caller did.
TEST(PngBands, JoinedBandsDecodeToTheSamePixels) {
    struct TCase {
        int W, H;
        TPngLayout Layout;
        int Level;
    };
    const TCase cases[] = {
        {1, 1, TPngLayout::Rgb, 1},      {37, 23, TPngLayout::Rgb, 1},
        {37, 23, TPngLayout::Rgba, 1},   {37, 23, TPngLayout::Grey, 1},
        {300, 2, TPngLayout::Rgb, 1}, // fewer rows than workers
        {64, 130, TPngLayout::Rgb, 0},   {5, 9, TPngLayout::Grey, 0},
        {900, 1200, TPngLayout::Rgb, 1}, // bands of more than one IDAT chunk
    };
    std::uint32_t seed = 7;
    for (const TCase& c : cases) {
        const Bitmap32 picture = Picture(c.W, c.H, c.Layout, ++seed);
        const TPngBandsOptions options{c.Layout, c.Level, c.Level == 1 ? Z_RLE : 0, c.Level == 1};
        const int samples = c.Layout == TPngLayout::Grey ? 1 : c.Layout == TPngLayout::Rgb ? 3 : 4;
        QByteArray first;
        for (int workers : {1, 2, 3, 8}) {
            for (bool onPool : {true, false}) {
                QByteArray png;
                QBuffer device(&png);
                ASSERT_TRUE(device.open(QIODevice::WriteOnly));
                QString error;
                // Without a pool the caller runs the bands of a one-worker pool.
                if (!onPool && workers != 1)
                    continue;
                ASSERT_TRUE(WritePngBands(picture, device, options, error,
                                          onPool ? &Pool(workers) : nullptr))
                    << error.toStdString();
                Bitmap32 back;
                ASSERT_TRUE(ReadPng(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                    std::size_t(png.size()), back, error))
                    << error.toStdString();
                EXPECT_TRUE(back.SamePixels(picture)) << c.W << "x" << c.H << ", " << workers;

                const QByteArray stream = ZlibStream(png);
                std::vector<Bytef> rows(std::size_t(c.H) * (std::size_t(c.W) * samples + 1) + 1);
                uLongf length = uLongf(rows.size());
                EXPECT_EQ(uncompress(rows.data(), &length,
                                     reinterpret_cast<const Bytef*>(stream.constData()),
                                     uLong(stream.size())),
                          Z_OK)
                    << c.W << "x" << c.H << ", " << workers;
                EXPECT_EQ(length, rows.size() - 1);
                if (workers == 1) {
                    if (first.isEmpty())
                        first = png;
                    EXPECT_EQ(png, first) << "the pool's threads changed the bytes";
                }
            }
        }
    }
}

// A failing device is reported, and nothing claims success.
TEST(PngBands, WriteErrorIsReported) {
    const Bitmap32 picture = Picture(20, 20, TPngLayout::Rgb, 3);
    QByteArray png;
    QBuffer device(&png);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_FALSE(WritePngBands(picture, device, TPngBandsOptions{}, error, &Pool(2)));
    EXPECT_FALSE(error.isEmpty());
}
