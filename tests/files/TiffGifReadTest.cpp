/*
 * Writes TIFF and GIF files built by MakeTiff and MakeGif, reads each back through LoadPictureFile
 * and compares the bitmap pixel by pixel with a colour function. The TIFF cases vary samples per
 * pixel, bit depth, photometric interpretation, compression, tiling, planar layout, alpha kind and
 * page count. Each TIFF case carries a tolerance for NearColour and a minimum alpha below which
 * pixels are skipped. The GIF cases check that the bitmap takes the screen size, that the
 * transparent index and the area outside the first frame read as 0, and that later frames are
 * ignored. A last test saves bitmaps as GIF and loads them again, comparing exactly for few
 * colours and with a tolerance for many.
 */
#include "CodecFixtures.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <tiffio.h>

namespace {

// Extra defaults to -1 for every case without an alpha sample; the EXTRASAMPLE_ values appear only
// with two- and four-sample layouts.
TTiffSpec Tiff(int samples, int bits, int photometric, int compression, int extra = -1) {
    TTiffSpec spec;
    spec.SamplesPerPixel = samples;
    spec.BitsPerSample = bits;
    spec.Photometric = photometric;
    spec.Compression = compression;
    spec.ExtraSample = extra;
    return spec;
}
TTiffSpec Tiled(TTiffSpec spec) {
    spec.Tiled = true;
    spec.Width = 20; // two tiles across and down, the second ones partly outside
    spec.Height = 18;
    return spec;
}
TTiffSpec Separate(TTiffSpec spec) {
    spec.Separate = true;
    return spec;
}
TTiffSpec WithSecondPage(TTiffSpec spec) {
    spec.SecondPage = true;
    return spec;
}

// Each channel pattern is masked to one byte, so values that overflow on the larger tiled picture
// wrap instead of leaving the byte range: B(19, 17) is 655, masked to 143.
int R(int x, int y) {
    return (x * 12 + y * 3) & 0xFF;
}
int G(int x, int y) {
    return (200 - x * 5 - y) & 0xFF;
}
int B(int x, int y) {
    return (x * y * 2 + 9) & 0xFF;
}
int A(int x, int y) {
    return (x * 30 + y * 11 + 5) & 0xFF;
}

// Transparent is a palette index, or -1 for none; indices run row by row across the frame's own
// width.
TGifFrame Frame(int left, int top, int width, int height, std::vector<std::uint8_t> indices,
                int transparent = -1, bool interlaced = false) {
    TGifFrame f;
    f.Left = left;
    f.Top = top;
    f.Width = width;
    f.Height = height;
    f.Indices = std::move(indices);
    f.Transparent = transparent;
    f.Interlaced = interlaced;
    return f;
}

} // namespace

TEST(TiffRead, LayoutsCompressionsTilesAndFirstPage) {
    const auto grey8 = [](int x, int y) { return std::vector<int>{R(x, y)}; };
    // The 16-bit samples put the 8-bit value in the high byte, under varied low bytes (0xC3 here;
    // 1, 0xFF and 0 for RGB). With tolerance 0, the reader must drop these low bytes, not round
    // them.
    const auto grey16 = [](int x, int y) { return std::vector<int>{R(x, y) * 256 + 0xC3}; };
    const auto rgb8 = [](int x, int y) { return std::vector<int>{R(x, y), G(x, y), B(x, y)}; };
    const auto rgb16 = [](int x, int y) {
        return std::vector<int>{R(x, y) * 256 + 1, G(x, y) * 256 + 0xFF, B(x, y) * 256};
    };
    const auto rgba8 = [](int x, int y) {
        return std::vector<int>{R(x, y), G(x, y), B(x, y), A(x, y)};
    };
    // Premultiplied: colour scaled by alpha, as associated-alpha files store it.
    const auto rgbaAssoc = [](int x, int y) {
        // Integer division truncates, so low alpha loses colour: at x=1, y=0 the alpha is 35 and
        // red 12 is stored as 1, which cannot be brought back near 12. Hence this case compares
        // only pixels with alpha of at least 128, with tolerance 3.
        const int a = A(x, y);
        return std::vector<int>{R(x, y) * a / 255, G(x, y) * a / 255, B(x, y) * a / 255, a};
    };
    const auto greyOf = [](int x, int y) { return DepthGrey(R(x, y)); };
    const auto rgbOf = [](int x, int y) {
        return Color32(std::uint8_t(R(x, y)), std::uint8_t(G(x, y)), std::uint8_t(B(x, y)));
    };
    const auto rgbaOf = [](int x, int y) {
        return Color32(std::uint8_t(R(x, y)), std::uint8_t(G(x, y)), std::uint8_t(B(x, y)),
                       std::uint8_t(A(x, y)));
    };
    // 256 entries, so every value of R is a valid index for the palette case.
    std::vector<TColor32> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(Color32(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)));
    TTiffSpec paletted = Tiff(1, 8, PHOTOMETRIC_PALETTE, COMPRESSION_PACKBITS);
    paletted.Palette = palette;

    // Tolerance is passed to NearColour. It is zero except for the premultiplied case and for
    // separate planes with straight alpha.
    const struct {
        const char* Name;
        TTiffSpec Spec;
        TSampleFn Samples;
        std::function<TColor32(int, int)> Expect;
        int Tolerance;
        // Only pixels with at least this alpha are compared (premultiplied data loses colour
        // precision as alpha goes to 0).
        int MinAlpha;
    } cases[] = {
        {"grey 8 bit", Tiff(1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), grey8, greyOf, 0, 0},
        {"grey 16 bit LZW keeps the high byte",
         Tiff(1, 16, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW), grey16, greyOf, 0, 0},
        {"white is zero", Tiff(1, 8, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE),
         [](int x, int y) { return std::vector<int>{255 - R(x, y)}; }, greyOf, 0, 0},
        {"grey + alpha",
         Tiff(2, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE, EXTRASAMPLE_UNASSALPHA),
         [](int x, int y) {
             return std::vector<int>{R(x, y), A(x, y)};
         },
         [](int x, int y) { return GreyWithAlpha(R(x, y), A(x, y)); }, 0, 0},
        {"rgb 8 bit deflate", Tiff(3, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE), rgb8, rgbOf,
         0, 0},
        {"rgb 16 bit packbits", Tiff(3, 16, PHOTOMETRIC_RGB, COMPRESSION_PACKBITS), rgb16, rgbOf, 0,
         0},
        {"rgba straight alpha LZW",
         Tiff(4, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, EXTRASAMPLE_UNASSALPHA), rgba8, rgbaOf, 0, 0},
        {"rgba premultiplied",
         Tiff(4, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, EXTRASAMPLE_ASSOCALPHA), rgbaAssoc, rgbaOf,
         3, 128},
        {"palette packbits", paletted, [](int x, int y) { return std::vector<int>{R(x, y)}; },
         [&](int x, int y) { return palette[std::size_t(R(x, y))]; }, 0, 0},
        {"tiled grey LZW", Tiled(Tiff(1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW)), grey8,
         greyOf, 0, 0},
        {"tiled rgba 16 bit deflate",
         Tiled(Tiff(4, 16, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, EXTRASAMPLE_UNASSALPHA)),
         [](int x, int y) {
             // The low bytes 0, 7, 0x80 and 0xFF sit below the high bytes the reader keeps, so
             // rgbaOf still matches exactly.
             return std::vector<int>{R(x, y) * 256, G(x, y) * 256 + 7, B(x, y) * 256 + 0x80,
                                     A(x, y) * 256 + 0xFF};
         },
         rgbaOf, 0, 0},
        {"separate planes", Separate(Tiff(3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW)), rgb8, rgbOf, 0,
         0},
        {"separate planes with straight alpha",
         Separate(Tiff(4, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, EXTRASAMPLE_UNASSALPHA)), rgba8,
         rgbaOf, 3, 128},
        {"tiled separate planes",
         Tiled(Separate(Tiff(3, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE))), rgb8, rgbOf, 0,
         0},
        {"cmyk", Tiff(4, 8, PHOTOMETRIC_SEPARATED, COMPRESSION_LZW),
         [](int x, int y) {
             // Ink is 255 minus each colour with zero black, so the expected RGB is exactly R, G
             // and B.
             return std::vector<int>{255 - R(x, y), 255 - G(x, y), 255 - B(x, y), 0};
         },
         rgbOf, 0, 0},
        {"bilevel", Tiff(1, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_PACKBITS),
         [](int x, int y) { return std::vector<int>{(x + y) & 1}; },
         [](int x, int y) { return DepthGrey((x + y) & 1 ? 255 : 0); }, 0, 0},
        {"two pages: the first is read",
         WithSecondPage(Tiff(1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW)), grey8, greyOf, 0, 0},
    };
    // All cases share one path, rewritten before each load.
    TTestDir dir;
    for (const auto& c : cases) {
        const QString path = dir.path("case.tif");
        ASSERT_TRUE(WriteBytes(path, MakeTiff(c.Spec, c.Samples))) << c.Name;
        Bitmap32 b;
        QString error;
        ASSERT_TRUE(LoadPictureFile(b, path, &error)) << c.Name << ": " << error.toStdString();
        ASSERT_EQ(b.Width(), c.Spec.Width) << c.Name;
        ASSERT_EQ(b.Height(), c.Spec.Height) << c.Name;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const TColor32 want = c.Expect(x, y);
                // Skips pixels whose expected alpha falls below the case's threshold; with
                // MinAlpha 0, every pixel is compared.
                if (AlphaOf(want) < c.MinAlpha)
                    continue;
                ASSERT_TRUE(NearColour(b.Pixel(x, y), want, c.Tolerance))
                    << c.Name << " at " << x << "," << y << ": " << std::hex << b.Pixel(x, y)
                    << " vs " << want;
            }
    }
}

TEST(GifRead, FirstFrameOnItsScreenWithTransparency) {
    // Four colours chosen by (x + 2y) mod 4; at x=1, y=1 the index is 3, blue.
    const std::vector<TColor32> palette = {Color32(0, 0, 0), Color32(255, 0, 0), Color32(0, 255, 0),
                                           Color32(0, 0, 255)};
    const auto indices = [](int w, int h) {
        std::vector<std::uint8_t> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v.push_back(std::uint8_t((x + 2 * y) % 4));
        return v;
    };
    const auto colourAt = [&](int x, int y) { return palette[std::size_t((x + 2 * y) % 4)]; };
    const struct {
        const char* Name;
        int ScreenWidth, ScreenHeight;
        std::vector<TGifFrame> Frames;
        std::function<TColor32(int, int)> Expect;
    } cases[] = {
        {"plain", 7, 5, {Frame(0, 0, 7, 5, indices(7, 5))}, colourAt},
        {"transparent index",
         7,
         5,
         {Frame(0, 0, 7, 5, indices(7, 5), 2)},
         [&](int x, int y) { return (x + 2 * y) % 4 == 2 ? 0 : colourAt(x, y); }},
        {"interlaced", 5, 11, {Frame(0, 0, 5, 11, indices(5, 11), -1, true)}, colourAt},
        {"frame inside the screen, later frames ignored",
         10,
         8,
         {Frame(2, 1, 5, 4, indices(5, 4)), Frame(0, 0, 10, 8, std::vector<std::uint8_t>(80, 3))},
         [&](int x, int y) {
             // The 5 x 4 frame sits at (2, 1) on a 10 x 8 screen. Pixels outside it must be 0, and
             // the second frame, all index 3, must leave no trace.
             return x >= 2 && x < 7 && y >= 1 && y < 5 ? colourAt(x - 2, y - 1) : TColor32(0);
         }},
    };
    TTestDir dir;
    for (const auto& c : cases) {
        const QString path = dir.path("case.gif");
        ASSERT_TRUE(WriteBytes(path, MakeGif(c.ScreenWidth, c.ScreenHeight, palette, c.Frames)))
            << c.Name;
        Bitmap32 b;
        QString error;
        ASSERT_TRUE(LoadPictureFile(b, path, &error)) << c.Name << ": " << error.toStdString();
        ASSERT_EQ(b.Width(), c.ScreenWidth) << c.Name;
        ASSERT_EQ(b.Height(), c.ScreenHeight) << c.Name;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                ASSERT_EQ(b.Pixel(x, y), c.Expect(x, y))
                    << c.Name << " at " << x << "," << y << std::hex;
    }
}

TEST(GifWrite, ColourPicturesKeepFewColoursExactlyAndQuantiseMany) {
    TTestDir dir;
    // Few colours, some transparent: exact, with alpha below one half as transparent.
    Bitmap32 few(9, 7, Color32(10, 20, 30));
    few.FillRect(TRect{2, 2, 5, 6}, Color32(200, 100, 0));
    // Alpha 0x20 is 32 of 255, under one half, so this block must come back as 0, as the expected
    // copy below states.
    few.FillRect(TRect{6, 0, 9, 3}, 0x20FFFFFFu);
    ASSERT_TRUE(SavePictureFile(few, dir.path("few.gif")));
    Bitmap32 back;
    ASSERT_TRUE(LoadPictureFile(back, dir.path("few.gif")));
    Bitmap32 expected = few;
    expected.FillRect(TRect{6, 0, 9, 3}, 0);
    EXPECT_TRUE(back.SamePixels(expected));

    // Many colours: every pixel within half a step of the colour cube.
    const Bitmap32 many = MakeColourPicture(40, 30, true);
    ASSERT_TRUE(SavePictureFile(many, dir.path("many.gif")));
    // back still holds the 9-wide picture here, so the width check also shows that the load
    // replaced it.
    ASSERT_TRUE(LoadPictureFile(back, dir.path("many.gif")));
    ASSERT_EQ(back.Width(), 40);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_TRUE(NearColour(back.Pixel(x, y), many.Pixel(x, y), 26))
                << x << "," << y << std::hex << " " << back.Pixel(x, y) << " " << many.Pixel(x, y);
}
