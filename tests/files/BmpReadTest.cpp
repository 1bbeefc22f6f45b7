/*
 * Checks that the bitmap reader turns many header versions, bit depths and compressions into the
 * same 3 x 2 picture. MakeBmp builds each file byte by byte from a TBmpSpec with the little-endian
 * helpers Put16 and Put32, and Bytes turns lists of integers into raw pixel data. The test writes
 * each case to a temporary folder, loads it with LoadPictureFile and compares every pixel with the
 * case's own Expect list, or with the shared picture when that list is empty.
 */
#include "CodecFixtures.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Appends the low byte first, then the high byte: 0x1234 gives 34 12.
void Put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
// Low half first, so 0x12345678 is stored as 78 56 34 12.
void Put32(QByteArray& b, std::uint32_t v) {
    Put16(b, int(v & 0xFFFF));
    Put16(b, int(v >> 16));
}

// The defaults describe an uncompressed 24-bit 3 x 2 file with a 40-byte header. Pixels is written
// exactly as given, so each case supplies its own row padding and row order.
struct TBmpSpec {
    int HeaderSize = 40;
    int Width = 3;
    int Height = 2; // negative: top-down
    int BitCount = 24;
    std::uint32_t Compression = 0;
    std::vector<std::uint32_t> Masks; // R, G, B (, A)
    std::vector<TColor32> Palette;
    QByteArray Pixels; // as stored
};

// A bitmap file put together field by field, as the various writers out there do.
QByteArray MakeBmp(const TBmpSpec& s) {
    QByteArray info;
    // The 12-byte core header holds width, height, planes and depth as 16-bit fields. It has no
    // compression, image size, palette count or mask fields.
    if (s.HeaderSize == 12) {
        Put32(info, 12);
        Put16(info, s.Width);
        Put16(info, s.Height);
        Put16(info, 1);
        Put16(info, s.BitCount);
    } else {
        Put32(info, std::uint32_t(s.HeaderSize));
        Put32(info, std::uint32_t(s.Width));
        Put32(info, std::uint32_t(s.Height));
        Put16(info, 1);
        Put16(info, s.BitCount);
        Put32(info, s.Compression);
        Put32(info, std::uint32_t(s.Pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        // The palette count comes from Palette itself; an empty palette writes 0.
        Put32(info, std::uint32_t(s.Palette.size()));
        Put32(info, 0);
        // Only headers larger than 40 bytes carry the four mask slots inside the header; slots
        // with no given mask are written as 0.
        for (std::size_t i = 0; s.HeaderSize > 40 && i < 4; ++i)
            Put32(info, i < s.Masks.size() ? s.Masks[i] : 0);
        // Pads the header with zeros up to HeaderSize. For 124 bytes, 56 are written by this
        // point, so 68 zeros follow; for 40 nothing is added.
        info.append(QByteArray(s.HeaderSize - info.size(), '\0'));
        // With a 40-byte header, any masks follow the header rather than sitting inside it.
        if (s.HeaderSize == 40)
            for (std::uint32_t m : s.Masks)
                Put32(info, m);
    }
    // Palette entries are stored blue, green, red. They take four bytes each except under the core
    // header, which uses three.
    for (TColor32 c : s.Palette) {
        info.append(char(BlueOf(c))).append(char(GreenOf(c))).append(char(RedOf(c)));
        if (s.HeaderSize != 12)
            info.append('\0');
    }
    // 14-byte file header: "BM", total size, a reserved zero, and the pixel offset. With a 40-byte
    // header, no palette and 24 pixel bytes, this gives a size of 78 and an offset of 54.
    QByteArray file("BM");
    Put32(file, std::uint32_t(14 + info.size() + s.Pixels.size()));
    Put32(file, 0);
    Put32(file, std::uint32_t(14 + info.size()));
    return file + info + s.Pixels;
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// The 3 x 2 picture every case stores, top row first.
const TColor32 kRed = Color32(255, 0, 0), kGreen = Color32(0, 255, 0), kBlue = Color32(0, 0, 255),
               kWhite = Color32(255, 255, 255), kBlack = Color32(0, 0, 0),
               kGrey = Color32(128, 128, 128);

} // namespace

TEST(BmpRead, HeaderVersionsDepthsAndCompressions) {
    const std::vector<TColor32> pal = {kBlack, kRed, kGreen, kBlue, kWhite, kGrey};
    // Top row: red, green, blue; bottom row: white, black, grey.
    const std::vector<TColor32> picture = {kRed, kGreen, kBlue, kWhite, kBlack, kGrey};
    const QByteArray rgbBottom = Bytes({255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0, //
                                        0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0});
    // Each row is 3 pixels of 3 bytes, 9 bytes padded to 12, so swapping the two 12-byte halves
    // gives the top-down order.
    const QByteArray rgbTop = rgbBottom.mid(12) + rgbBottom.left(12);
    const struct {
        const char* Name;
        TBmpSpec Spec;
        std::vector<TColor32> Expect; // picture when empty
    } cases[] = {
        {"24 bit bottom-up", {40, 3, 2, 24, 0, {}, {}, rgbBottom}, {}},
        {"24 bit top-down", {40, 3, -2, 24, 0, {}, {}, rgbTop}, {}},
        {"24 bit core header", {12, 3, 2, 24, 0, {}, {}, rgbBottom}, {}},
        {"8 bit palette", {40, 3, 2, 8, 0, {}, pal, Bytes({4, 0, 5, 0, 1, 2, 3, 0})}, {}},
        {"8 bit palette, core header",
         {12, 3, 2, 8, 0, {}, pal, Bytes({4, 0, 5, 0, 1, 2, 3, 0})},
         {}},
        {"4 bit palette",
         {40, 3, 2, 4, 0, {}, pal, Bytes({0x40, 0x50, 0, 0, 0x12, 0x30, 0, 0})},
         {}},
        {"1 bit",
         {40, 3, 2, 1, 0, {}, {kBlack, kWhite}, Bytes({0x40, 0, 0, 0, 0xA0, 0, 0, 0})},
         {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}},
        // RLE8: bottom row a run of 2 whites and a literal... then end of line, end of picture.
        {"rle8",
         {40, 3, 2, 8, 1, {}, pal, Bytes({1, 4, 1, 0, 1, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1})},
         {}},
        {"rle4",
         {40, 3, 2, 4, 2, {}, pal, Bytes({2, 0x40, 1, 0x55, 0, 0, 0, 3, 0x12, 0x30, 0, 1})},
         {}},
        {"16 bit 5-5-5",
         {40,
          3,
          2,
          16,
          0,
          {},
          {},
          Bytes({0xFF, 0x7F, 0, 0, 0x10, 0x42, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0})},
         {kRed, kGreen, kBlue, kWhite, kBlack, Color32(132, 132, 132)}},
        {"16 bit 5-6-5 masks",
         {40,
          3,
          2,
          16,
          3,
          {0xF800, 0x07E0, 0x001F},
          {},
          Bytes({0xFF, 0xFF, 0, 0, 0x10, 0x84, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0})},
         {kRed, kGreen, kBlue, kWhite, kBlack, Color32(132, 130, 132)}},
        {"32 bit, fourth byte unused",
         {40, 3, 2, 32, 0, {}, {}, Bytes({255, 255, 255, 0, 0, 0,   0, 0, 128, 128, 128, 0, //
                                          0,   0,   255, 0, 0, 255, 0, 0, 255, 0,   0,   0})},
         {}},
        {"32 bit, fourth byte is alpha",
         {40, 3, 2, 32, 0, {}, {}, Bytes({255, 255, 255, 10,  0, 0,   0, 0,   128, 128, 128, 255, //
                                          0,   0,   255, 255, 0, 255, 0, 128, 255, 0,   0,   255})},
         {kRed, Color32(0, 255, 0, 128), kBlue, Color32(255, 255, 255, 10), 0, kGrey}},
        {"32 bit V5 header, R G B A masks in other order",
         {124,
          3,
          2,
          32,
          3,
          {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
          {},
          Bytes({255, 255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, //
                 255, 0,   0,   255, 255, 0, 255, 0, 64,  255, 0,   0})},
         {kRed, kGreen, Color32(0, 0, 255, 64), kWhite, Color32(0, 0, 0, 255), kGrey}},
    };
    TTestDir dir;
    for (const auto& c : cases) {
        // Every case reuses the same path and overwrites the previous file.
        const QString path = dir.path("case.bmp");
        ASSERT_TRUE(WriteBytes(path, MakeBmp(c.Spec))) << c.Name;
        Bitmap32 b;
        QString error;
        ASSERT_TRUE(LoadPictureFile(b, path, &error)) << c.Name << ": " << error.toStdString();
        ASSERT_EQ(b.Width(), 3) << c.Name;
        ASSERT_EQ(b.Height(), 2) << c.Name;
        // An empty Expect means the case must decode to the shared picture.
        const std::vector<TColor32>& want = c.Expect.empty() ? picture : c.Expect;
        // i % 3 is the column and i / 3 the row, so index 4 is pixel (1, 1).
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(b.Pixel(i % 3, i / 3), want[std::size_t(i)])
                << c.Name << " pixel " << i << std::hex;
    }
}
