#include "files/PictureSize.h"
#include "files/PictureFile.h"

#include "CodecFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <png.h>
#include <tiffio.h>

namespace {

std::vector<int> Rgb(int x, int y) {
    return {x * 9 % 256, y * 13 % 256, (x + y) % 256};
}

// A JPEG with a large application segment before its frame header: the size lies 60 kB in.
QByteArray JpegWithLargeSegment() {
    TJpegSpec spec;
    spec.Width = 40;
    spec.Height = 17;
    const QByteArray plain = MakeJpeg(spec, Rgb);
    QByteArray segment("\xFF\xE1\xEA\x62", 4); // APP1, length 60002
    segment += QByteArray(60000, 'x');
    return plain.left(2) + segment + plain.mid(2);
}

// A written BMP turned top-down: the height stored negative.
QByteArray TopDownBmp(const QString& written) {
    QByteArray bytes = ReadBytes(written);
    const std::int32_t height = -std::int32_t(static_cast<std::uint8_t>(bytes[22]));
    for (int i = 0; i < 4; ++i)
        bytes[22 + i] = char((std::uint32_t(height) >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

TEST(PictureSize, HeaderGivesTheSizeTheLoaderGives) {
    TTestDir dir;
    const Bitmap32 colour = MakeColourPicture(37, 23, true);
    const Bitmap32 grey = MakeDepthMap(19, 11);
    QStringList files;
    for (const char* ext : {"bmp", "png", "tif", "gif", "jpg"}) {
        files << dir.path(QStringLiteral("colour.") + QLatin1String(ext))
              << dir.path(QStringLiteral("grey.") + QLatin1String(ext));
        ASSERT_TRUE(SavePictureFile(colour, files[files.size() - 2]));
        ASSERT_TRUE(SavePictureFile(grey, files.back()));
    }
    const auto add = [&](const char* name, const QByteArray& bytes) {
        files << dir.path(QLatin1String(name));
        ASSERT_TRUE(WriteBytes(files.back(), bytes));
    };
    add("segment.png", JpegWithLargeSegment()); // JPEG content under another name
    TJpegSpec progressive;
    progressive.Width = 33;
    progressive.Height = 9;
    progressive.Progressive = true;
    add("progressive.jpg", MakeJpeg(progressive, Rgb));
    TTiffSpec tiled;
    tiled.Width = 40;
    tiled.Height = 21;
    tiled.SamplesPerPixel = 3;
    tiled.Photometric = PHOTOMETRIC_RGB;
    tiled.Tiled = true;
    tiled.SecondPage = true;
    add("tiled.tif", MakeTiff(tiled, Rgb));
    TPngSpec interlaced;
    interlaced.Width = 29;
    interlaced.Height = 3;
    interlaced.ColorType = PNG_COLOR_TYPE_RGB;
    interlaced.Interlaced = true;
    add("interlaced.png", MakePng(interlaced, Rgb));
    // A screen of 0 x 0: the first frame (placed at 3, 2) gives the size.
    add("screenless.gif", MakeGif(0, 0, {0xFF000000u, 0xFFFFFFFFu},
                                  {TGifFrame{3, 2, 5, 4, std::vector<std::uint8_t>(20, 1)}}));
    add("topdown.bmp", TopDownBmp(files[0]));
    // Stray bytes between two segments, with a stuffed zero among them: the decoder passes
    // over them with a warning, so the header reader must too.
    const QByteArray jpeg = ReadBytes(files[8]);       // colour.jpg
    const qsizetype tables = jpeg.indexOf("\xFF\xDB"); // the first quantisation table
    add("stray.jpg", jpeg.left(tables) + QByteArray("junk\xFF\x00junk", 10) + jpeg.mid(tables));
    // An application segment whose length says 0: the decoder skips no more than the length and
    // looks for the next marker, passing over the segment's bytes.
    add("applength0.jpg",
        jpeg.left(2) + QByteArray("\xFF\xE0\x00\x00JFIF\x00\x01", 11) + jpeg.mid(2));

    for (const QString& file : files) {
        Bitmap32 loaded;
        ASSERT_TRUE(LoadPictureFile(loaded, file)) << file.toStdString();
        int w = 0, h = 0;
        QString error;
        EXPECT_TRUE(ReadPictureSize(file, w, h, &error)) << error.toStdString();
        EXPECT_EQ(w, loaded.Width()) << file.toStdString();
        EXPECT_EQ(h, loaded.Height()) << file.toStdString();
    }
}

TEST(PictureSize, DamagedHeadersAreRefusedWithAReason) {
    TTestDir dir;
    TPngSpec spec;
    QByteArray huge = MakePng(spec, [](int, int) { return std::vector<int>{1}; });
    huge[16] = 0, huge[17] = 3, huge[18] = char(0x0D), huge[19] = char(0x40); // 200000 wide
    TJpegSpec jspec;
    const QByteArray jpeg = MakeJpeg(jspec, Rgb);
    TTiffSpec tspec;
    QByteArray tiff = MakeTiff(tspec, [](int, int) { return std::vector<int>{7}; });
    // The first directory said to lie far beyond the end of the file.
    if (tiff.startsWith("II"))
        tiff[7] = char(0x70);
    else
        tiff[4] = char(0x70);
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Reason;
    } cases[] = {
        {"empty.png", {}, "empty"},
        {"text.png", "just some text, no picture", "unknown picture format"},
        {"huge.png", huge, "too large"},
        {"cut.png", huge.left(20), "PNG"},
        {"noframe.jpg", jpeg.left(2) + QByteArray("\xFF\xD9", 2), "JPEG"},
        {"cutsegment.jpg", jpeg.left(30), "JPEG"},
        {"nodirectory.tif", tiff, "TIFF"},
        {"trailer.gif", MakeGif(4, 4, {0xFF000000u}, {}).left(13 + 6) + QByteArray(";", 1),
         "no picture"},
    };
    for (const auto& c : cases) {
        const QString file = dir.path(QLatin1String(c.Name));
        ASSERT_TRUE(WriteBytes(file, c.Bytes));
        int w = -5, h = -5;
        QString error;
        EXPECT_FALSE(ReadPictureSize(file, w, h, &error)) << c.Name;
        EXPECT_TRUE(error.contains(QLatin1String(c.Reason)))
            << c.Name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(file)) << c.Name;
        EXPECT_EQ(w, -5) << c.Name;
    }
    int w = 0, h = 0;
    QString error;
    EXPECT_FALSE(ReadPictureSize(dir.path("missing.png"), w, h, &error));
    EXPECT_TRUE(error.contains(QLatin1String("not found")));
    EXPECT_FALSE(ReadPictureSize(dir.path(), w, h, &error));
    EXPECT_TRUE(error.contains(QLatin1String("folder")));
}
