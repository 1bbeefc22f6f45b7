/*
 * Tests the 16-bit grey plane. A plane saved as PNG or TIFF loads back sample for sample, and the
 * ordinary 8-bit loader reads the same file as the plane's high bytes. Loading refuses 8-bit grey,
 * colour, missing and truncated files and leaves the plane empty, with a reason only for the
 * truncated 16-bit file. MergeDepthInto16 keeps each original sample where the 8-bit map still
 * holds its high byte and widens the changed ones. Saving to an extension with no 16-bit writer
 * fails and creates no file.
 */
#include "files/Grey16Plane.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A 16-bit gradient whose low bytes differ from the high bytes, so a plane that lost its low
// byte shows.
TGrey16Plane Gradient(int w, int h) {
    TGrey16Plane p;
    p.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Row(y)[x] = std::uint16_t((x * 977 + y * 4099 + 13) & 0xFFFF);
    return p;
}

// Sizes are compared first so that the loops never index past the rows of a smaller plane.
bool SamePlane(const TGrey16Plane& a, const TGrey16Plane& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Row(y)[x] != b.Row(y)[x])
                return false;
    return true;
}

} // namespace

TEST(Grey16Plane, PngAndTiffRoundTripAndAgreeWithThe8BitReader) {
    TTestDir dir;
    // At 37 x 23 the largest raw value is 36*977 + 22*4099 + 13 = 125363, so the 0xFFFF mask wraps
    // and the samples cover the whole 16-bit range.
    const TGrey16Plane plane = Gradient(37, 23);
    for (const char* name : {"g.png", "g.tif"}) {
        const QString file = dir.path(QString::fromLatin1(name));
        QString error;
        ASSERT_TRUE(SaveGrey16File(plane, file, &error)) << error.toStdString();
        TGrey16Plane back;
        ASSERT_TRUE(LoadGrey16Plane(file, back, &error)) << name << error.toStdString();
        EXPECT_TRUE(SamePlane(plane, back)) << name;
        Bitmap32 depth;
        ASSERT_TRUE(LoadPictureFile(depth, file)) << name;
        // LoadPictureFile is the normal 8-bit path, so this ties both readers to one file.
        EXPECT_TRUE(back.MatchesDepth(depth)) << name << ": the 8-bit picture is the high byte";
    }
}

TEST(Grey16Plane, ReadsAnotherWritersPngAndRefusesOtherLayouts) {
    TTestDir dir;
    QImage image(9, 5, QImage::Format_Grayscale16);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            reinterpret_cast<quint16*>(image.scanLine(y))[x] = quint16(x * 7000 + y * 301);
    const QString g16 = dir.path("qt16.png");
    ASSERT_TRUE(image.save(g16, "PNG"));
    TGrey16Plane plane;
    ASSERT_TRUE(LoadGrey16Plane(g16, plane));
    EXPECT_EQ(plane.Row(4)[8], quint16(8 * 7000 + 4 * 301));

    // 8-bit grey, colour, a broken file: no plane, and only the broken 16-bit file has a reason.
    const QString g8 = dir.path("g8.png");
    ASSERT_TRUE(image.convertToFormat(QImage::Format_Grayscale8).save(g8, "PNG"));
    const QString rgb = dir.path("rgb.png");
    ASSERT_TRUE(image.convertToFormat(QImage::Format_RGB32).save(rgb, "PNG"));
    QFile f(g16);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first 60 bytes hold the 8-byte signature and the 33-byte header chunk, so the file still
    // declares its layout while its image data is cut off.
    const QByteArray head = f.read(60);
    const QString broken = dir.path("broken.png");
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(head);
    out.close();
    const struct {
        QString File;
        bool Reason;
    } cases[] = {{g8, false}, {rgb, false}, {dir.path("missing.png"), false}, {broken, true}};
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(LoadGrey16Plane(c.File, plane, &error)) << c.File.toStdString();
        // The plane was filled by the load above, so each failed load must also clear earlier
        // contents.
        EXPECT_TRUE(plane.Empty());
        // 8-bit, colour and missing files fail without a message; only the truncated file that
        // claims 16-bit grey reports why.
        EXPECT_EQ(!error.isEmpty(), c.Reason) << c.File.toStdString();
    }
}

TEST(Grey16Plane, MergeKeepsUntouchedSamplesAndSpreadsChangedOnes) {
    const TGrey16Plane original = Gradient(8, 3);
    Bitmap32 depth(8, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            depth.SetPixel(x, y, DepthGrey(std::uint8_t(original.Row(y)[x] >> 8)));
    depth.SetPixel(2, 1, DepthGrey(0));
    depth.SetPixel(7, 2, DepthGrey(255));
    TGrey16Plane merged;
    MergeDepthInto16(depth, original, merged);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool changed = (x == 2 && y == 1) || (x == 7 && y == 2);
            const std::uint16_t want =
                changed ? std::uint16_t(RedOf(depth.Pixel(x, y)) * 257u) : original.Row(y)[x];
            EXPECT_EQ(merged.Row(y)[x], want) << x << "," << y;
        }
    EXPECT_EQ(merged.Row(2)[7], 65535);
}

TEST(Grey16Plane, SaveRefusesExtensionsWithout16BitWriter) {
    TTestDir dir;
    QString error;
    // BMP has no 16-bit writer, so the save must fail with a message and before any file is
    // created.
    EXPECT_FALSE(SaveGrey16File(Gradient(2, 2), dir.path("x.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path("x.bmp")));
}
