/*
 * Builds small PNG files through MakePng in every PNG colour type, at bit depths from 1 to 16,
 * some interlaced and some with a colour key or a palette with partial alpha. Each file is loaded
 * with LoadPictureFile and every pixel is compared with the colour expected. Each case pairs a
 * TPngSpec, a function giving the raw samples written for a pixel, and a function giving the
 * TColor32 the loader must produce. Every 16-bit case gives at least one channel a nonzero low
 * byte, while the expected colours use the high bytes alone. All cases reuse one path in one
 * temporary folder.
 */
#include "CodecFixtures.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <png.h>

namespace {

// Samples returns one pixel's channel values in file order: one for grey or a palette index, two
// for grey with alpha, three for RGB, four for RGBA.
struct TPngCase {
    const char* Name;
    TPngSpec Spec;
    TSampleFn Samples;
    std::function<TColor32(int x, int y)> Expect;
};

// Every pixel of a 7 x 5 picture (odd sizes cross the packing and interlace boundaries).
void ExpectPixels(const Bitmap32& b, const TPngCase& c) {
    ASSERT_EQ(b.Width(), c.Spec.Width) << c.Name;
    ASSERT_EQ(b.Height(), c.Spec.Height) << c.Name;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            ASSERT_EQ(b.Pixel(x, y), c.Expect(x, y))
                << c.Name << " at " << x << "," << y << std::hex;
}

// The first four entries have alpha 0, 60, 120 and 180 and the rest 255, so the palette cases meet
// transparent and half-transparent colours. Entry 2, for example, is (32, 239, 6) with alpha 120.
std::vector<TColor32> Palette16() {
    std::vector<TColor32> p;
    for (int i = 0; i < 16; ++i)
        p.push_back(Color32(std::uint8_t(i * 16), std::uint8_t(255 - i * 8), std::uint8_t(i * 3),
                            i < 4 ? std::uint8_t(i * 60) : 255));
    return p;
}

TPngSpec Png(int colorType, int bitDepth, bool interlaced = false,
             std::vector<TColor32> palette = {}, std::vector<int> key = {}) {
    TPngSpec spec;
    spec.ColorType = colorType;
    spec.BitDepth = bitDepth;
    spec.Interlaced = interlaced;
    spec.Palette = std::move(palette);
    spec.TransparentKey = std::move(key);
    return spec;
}

} // namespace

TEST(PngRead, EveryLayoutBecomesBgraWithHighByteOf16Bit) {
    const auto grey = [](int v) { return DepthGrey(v); };
    const std::vector<TColor32> pal = Palette16();
    // Grey 4 bit expects each level times 17, which maps 0..15 onto 0..255: at x=1, y=0 the sample
    // is 3 and the expected grey is 51. In the grey key case, while y stays below 30, only x=1,
    // y=0 gives 30, so that one pixel alone turns transparent.
    const std::vector<TPngCase> cases = {
        {"grey 1 bit", Png(PNG_COLOR_TYPE_GRAY, 1),
         [](int x, int y) { return std::vector<int>{(x + y) & 1}; },
         [&](int x, int y) { return grey((x + y) & 1 ? 255 : 0); }},
        {"grey 4 bit", Png(PNG_COLOR_TYPE_GRAY, 4),
         [](int x, int y) { return std::vector<int>{(x * 3 + y) & 15}; },
         [&](int x, int y) { return grey(((x * 3 + y) & 15) * 17); }},
        {"grey 8 bit", Png(PNG_COLOR_TYPE_GRAY, 8),
         [](int x, int y) { return std::vector<int>{x * 30 + y}; },
         [&](int x, int y) { return grey(x * 30 + y); }},
        {"grey 16 bit keeps the high byte", Png(PNG_COLOR_TYPE_GRAY, 16),
         [](int x, int y) { return std::vector<int>{(x * 30 + y) * 256 + 0xFF}; },
         [&](int x, int y) { return grey(x * 30 + y); }},
        {"grey 16 bit interlaced", Png(PNG_COLOR_TYPE_GRAY, 16, true),
         [](int x, int y) { return std::vector<int>{(x * 30 + y) * 256 + 0x80}; },
         [&](int x, int y) { return grey(x * 30 + y); }},
        {"grey with colour key", Png(PNG_COLOR_TYPE_GRAY, 8, false, {}, {30}),
         [](int x, int y) { return std::vector<int>{x * 30 + y}; },
         [&](int x, int y) { return x * 30 + y == 30 ? GreyWithAlpha(30, 0) : grey(x * 30 + y); }},
        {"grey + alpha 8 bit", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 8),
         [](int x, int y) {
             return std::vector<int>{x * 30, y * 60};
         },
         [](int x, int y) { return GreyWithAlpha(x * 30, y * 60); }},
        {"grey + alpha 16 bit", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 16),
         [](int x, int y) {
             // The low bytes 9 and 200 must vanish: at x=1, y=2 the samples 7689 and 30920 read
             // back as grey 30 with alpha 120.
             return std::vector<int>{x * 30 * 256 + 9, y * 60 * 256 + 200};
         },
         [](int x, int y) { return GreyWithAlpha(x * 30, y * 60); }},
        {"palette 8 bit with transparency", Png(PNG_COLOR_TYPE_PALETTE, 8, false, pal),
         [](int x, int y) { return std::vector<int>{(x + y * 7) % 16}; },
         [&](int x, int y) { return pal[std::size_t((x + y * 7) % 16)]; }},
        {"palette 4 bit interlaced", Png(PNG_COLOR_TYPE_PALETTE, 4, true, pal),
         [](int x, int y) { return std::vector<int>{(x * 5 + y) % 16}; },
         [&](int x, int y) { return pal[std::size_t((x * 5 + y) % 16)]; }},
        {"rgb 8 bit", Png(PNG_COLOR_TYPE_RGB, 8),
         [](int x, int y) {
             return std::vector<int>{x * 30, y * 50, 7};
         },
         [](int x, int y) { return Color32(std::uint8_t(x * 30), std::uint8_t(y * 50), 7); }},
        {"rgb 16 bit", Png(PNG_COLOR_TYPE_RGB, 16),
         [](int x, int y) {
             // Blue 0x0780 has high byte 7, matching the 8-bit case. Red carries a low byte of 255
             // that must not lift the value read.
             return std::vector<int>{x * 30 * 256 + 255, y * 50 * 256, 0x0780};
         },
         [](int x, int y) { return Color32(std::uint8_t(x * 30), std::uint8_t(y * 50), 7); }},
        {"rgb with colour key", Png(PNG_COLOR_TYPE_RGB, 8, false, {}, {30, 50, 7}),
         [](int x, int y) {
             return std::vector<int>{x * 30, y * 50, 7};
         },
         [](int x, int y) {
             // The key (30, 50, 7) matches only x=1, y=1, the one pixel expected with alpha 0.
             return Color32(std::uint8_t(x * 30), std::uint8_t(y * 50), 7,
                            x == 1 && y == 1 ? 0 : 255);
         }},
        {"rgba 8 bit interlaced", Png(PNG_COLOR_TYPE_RGB_ALPHA, 8, true),
         [](int x, int y) {
             return std::vector<int>{x * 30, y * 50, 7, x * 20 + y};
         },
         [](int x, int y) {
             return Color32(std::uint8_t(x * 30), std::uint8_t(y * 50), 7,
                            std::uint8_t(x * 20 + y));
         }},
        {"rgba 16 bit", Png(PNG_COLOR_TYPE_RGB_ALPHA, 16),
         [](int x, int y) {
             return std::vector<int>{x * 30 * 256, y * 50 * 256 + 1, 7 * 256, (x * 20 + y) * 256};
         },
         [](int x, int y) {
             return Color32(std::uint8_t(x * 30), std::uint8_t(y * 50), 7,
                            std::uint8_t(x * 20 + y));
         }},
    };
    TTestDir dir;
    for (const TPngCase& c : cases) {
        // An ASSERT failure ends the whole test at the first failing case, with that case's name
        // in the message.
        const QString path = dir.path("case.png");
        ASSERT_TRUE(WriteBytes(path, MakePng(c.Spec, c.Samples))) << c.Name;
        Bitmap32 b;
        QString error;
        ASSERT_TRUE(LoadPictureFile(b, path, &error)) << c.Name << ": " << error.toStdString();
        ExpectPixels(b, c);
    }
}
