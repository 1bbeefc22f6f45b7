/*
 * Tests the save options. Every PNG level, kPngLevelDefault included, writes files that read back
 * exactly, and levels 0, 1 and 9 give shrinking files for a compressible picture. SaveAnimatedGif
 * is checked through giflib: two frames at the screen size, each with a delay of 20, and a
 * loop-for-ever NETSCAPE2.0 block. The first frame reads back exactly because it has few colours.
 * Frames of different sizes are refused with a message that mentions size, and no file is written.
 */
#include "files/PictureFile.h"

#include "CodecFixtures.h"
#include "support/TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstring>

namespace {

// A picture that compresses well: soft ramps with a few flat blocks.
Bitmap32 Compressible(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       (x / 16 + y / 16) % 3 == 0
                           ? 0xFF336699u
                           : Color32(std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y)));
    return b;
}

// Few colours: a coarse grid of blocks, shifted by seed.
Bitmap32 Blocks(int w, int h, int seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       Color32(std::uint8_t(x / 5 * 40 + seed), std::uint8_t(y / 5 * 60), 90));
    return b;
}

struct TGifFile {
    // Owns the giflib handle and closes it on scope exit, so a failing ASSERT after the open does
    // not leak it.
    GifFileType* Gif = nullptr;
    ~TGifFile() {
        int error = 0;
        if (Gif)
            DGifCloseFile(Gif, &error);
    }
};

} // namespace

TEST(PictureSaveOptions, EveryPngLevelReadsBackExactly) {
    TTestDir dir;
    const Bitmap32 pictures[] = {MakeColourPicture(61, 17, true), MakeColourPicture(23, 9, false),
                                 MakeDepthMap(40, 12), Compressible(128, 64)};
    for (const Bitmap32& picture : pictures)
        for (int level : {kPngLevelDefault, 0, 1, 2, 6, 9}) {
            const QString file = dir.path(QStringLiteral("p%1.png").arg(level));
            QString error;
            ASSERT_TRUE(SavePictureFile(picture, file, &error, TPictureSaveOptions{level}))
                << error.toStdString();
            Bitmap32 back;
            ASSERT_TRUE(LoadPictureFile(back, file));
            EXPECT_TRUE(back.SamePixels(picture)) << "level " << level;
        }
    // Level 0 stores, the fast level compresses, level 9 compresses hardest.
    const Bitmap32 soft = Compressible(256, 256);
    qint64 sizes[3] = {};
    int i = 0;
    for (int level : {0, 1, 9}) {
        const QString file = dir.path(QStringLiteral("soft%1.png").arg(level));
        ASSERT_TRUE(SavePictureFile(soft, file, nullptr, TPictureSaveOptions{level}));
        sizes[i++] = QFileInfo(file).size();
    }
    // Level 0 only stores, so the file exceeds the raw 3 bytes per pixel: 256*256*3 = 196608.
    EXPECT_GT(sizes[0], 256 * 256 * 3);
    EXPECT_LT(sizes[1], sizes[0] / 2);
    EXPECT_LT(sizes[2], sizes[1]);
}

TEST(PictureSaveOptions, AnimatedGifHoldsEveryFrameAndLoops) {
    TTestDir dir;
    const Bitmap32 left = Blocks(30, 20, 0), right = Blocks(30, 20, 7);
    const QString file = dir.path("wiggle.gif");
    QString error;
    ASSERT_TRUE(SaveAnimatedGif({&left, &right}, 20, file, &error)) << error.toStdString();

    const QByteArray bytes = ReadBytes(file);
    int code = 0;
    TGifFile gif;
    gif.Gif = DGifOpenFileName(file.toLocal8Bit().constData(), &code);
    ASSERT_TRUE(gif.Gif);
    ASSERT_EQ(DGifSlurp(gif.Gif), GIF_OK);
    EXPECT_EQ(gif.Gif->SWidth, 30);
    EXPECT_EQ(gif.Gif->SHeight, 20);
    ASSERT_EQ(gif.Gif->ImageCount, 2);
    for (int i = 0; i < 2; ++i) {
        const SavedImage& frame = gif.Gif->SavedImages[i];
        EXPECT_EQ(frame.ImageDesc.Width, 30);
        EXPECT_EQ(frame.ImageDesc.Height, 20);
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.Gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 20);
    }
    // The loop block: "NETSCAPE2.0", then sub-block 1 with a loop count of 0 (for ever).
    const qsizetype at = bytes.indexOf("NETSCAPE2.0");
    ASSERT_GE(at, 0);
    // After the 11 identifier bytes come the sub-block length 3, the sub-block id 1 and a
    // little-endian loop count of 0.
    EXPECT_EQ(bytes.mid(at + 11, 4), QByteArray("\x03\x01\x00\x00", 4));
    // Under 256 colours the palette is exact: the first frame reads back as it was.
    Bitmap32 first;
    ASSERT_TRUE(LoadPictureFile(first, file));
    EXPECT_TRUE(first.SamePixels(left));

    const Bitmap32 small(10, 20, 0xFF000000u);
    // Frames of 30 x 20 and 10 x 20 do not match, so the save is refused before anything is
    // written.
    EXPECT_FALSE(SaveAnimatedGif({&left, &small}, 20, dir.path("mixed.gif"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("size")));
    EXPECT_FALSE(QFileInfo::exists(dir.path("mixed.gif")));
}
