/*
 * These tests cover LoadImagePair, which reads a mono and a depth image into two bitmaps and
 * reports failures through the dialogs object passed in. A matching pair loads. An unreadable
 * depth file, or images of different sizes, each show one message and leave the bitmaps already
 * loaded unchanged.
 */
#include "editor/PairLoader.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// EXPECT is used instead of ASSERT because the helper returns a value.
QString WritePng(const TTestDir& dir, const QString& name, int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.path(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

} // namespace

TEST(PairLoader, OpensMatchingPairAndRefusesOthers) {
    TTestDir dir;
    const QString mono = WritePng(dir, "mono.png", 6, 4, 0xFF102030);
    const QString depth = WritePng(dir, "depth.png", 6, 4, 0xFF808080);
    const QString wider = WritePng(dir, "wider.png", 7, 4, 0xFF102030);
    const QString broken = dir.path("broken.png");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists but cannot be read as an image.
        f.write("\x89PNG\r\n\x1a\n garbage");
    }

    TScriptedDialogs dialogs;
    Bitmap32 monoBmp;
    Bitmap32 depthBmp;
    ASSERT_TRUE(LoadImagePair(mono, depth, monoBmp, depthBmp, dialogs));
    EXPECT_EQ(depthBmp.Width(), 6);
    // The grey fill 0xFF808080 gives depth 0x80.
    EXPECT_EQ(DepthOf(depthBmp.Pixel(5, 3)), 0x80);
    EXPECT_EQ(monoBmp.Pixel(0, 0), 0xFF102030u);
    EXPECT_TRUE(dialogs.Asked.isEmpty());

    // An unreadable file: message, and the open pair stays as it was.
    EXPECT_FALSE(LoadImagePair(mono, broken, monoBmp, depthBmp, dialogs));
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_EQ(depthBmp.Width(), 6);
    EXPECT_EQ(DepthOf(depthBmp.Pixel(0, 0)), 0x80);

    // Mono one pixel wider: the size error names both sizes, and the open pair stays too.
    EXPECT_FALSE(LoadImagePair(wider, depth, monoBmp, depthBmp, dialogs));
    ASSERT_EQ(dialogs.Asked.size(), 2);
    // The message names the mono file with its width and height first, then the depth file with
    // its size.
    EXPECT_EQ(dialogs.Asked[1],
              FormatText(t_ErrorSize, {"wider.png", "7", "4", "depth.png", "6", "4"}));
    EXPECT_EQ(monoBmp.Width(), 6);
    ASSERT_EQ(depthBmp.Width(), 6);
    EXPECT_EQ(DepthOf(depthBmp.Pixel(0, 0)), 0x80);
}
