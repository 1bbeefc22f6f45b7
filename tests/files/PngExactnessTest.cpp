/*
 * Builds PNG files with the fixtures and zlib, decodes them with two independent decoders
 * (DecodeWithLibpng, which reads samples exactly as stored, and DecodeWithZlib, which inflates and
 * unfilters them by hand), and compares the results with the program's readers (ParsePlainPng then
 * ReadPlainPngRows, ReadPng, LoadGrey16Plane) and writers (WritePng, SaveGrey16File). Both
 * decoders fill a TDecoded. PixelsOf turns it into the Bitmap32 the program should produce, and
 * SamplesOf gives the samples a writer must have stored. ParsePlainPng has to fill a TPngPlain
 * before ReadPlainPngRows can read from it.
 */
#include "CodecFixtures.h"
#include "files/Grey16Plane.h"
#include "files/PictureCodecs.h"
#include "files/PngInflate.h"
#include "support/TempDir.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Every PNG reader and writer of the program against two decoders of their own: libpng reading
// the samples as stored, and zlib inflating the joined image data, unfiltered here by the
// format's definitions. Readers must give the pixels libpng gives, writers files that both
// decode to the picture's samples.

namespace {

// A file's samples as stored (16-bit samples big-endian), rows one after the other.
struct TDecoded {
    // Filled from the IHDR chunk by DecodeWithZlib and from libpng's info by DecodeWithLibpng;
    // ColourType keeps the PNG code (0 grey, 2 RGB, 4 grey and alpha, 6 RGBA), and Samples has no
    // filter bytes.
    int Width = 0;
    int Height = 0;
    int BitDepth = 0;
    int ColourType = 0;
    std::vector<std::uint8_t> Samples;
};

// Channel count for a PNG colour type; any code other than 0, 2 or 4 gives 4, and the tests pass
// only 0, 2, 4 and 6.
int ChannelsOf(int colourType) {
    return colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
}

// Read cursor handed to libpng as its io pointer; File is not owned and must outlive the decode.
struct TLibpngRead {
    const QByteArray* File;
    qsizetype Pos;
};

// Copies the next count bytes and advances Pos; a request past the end calls png_error, which
// reaches QuietError and jumps back to DecodeWithLibpng's setjmp, so a cut file makes the decode
// return false.
void ReadFromArray(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<TLibpngRead*>(png_get_io_ptr(png));
    if (r->Pos + qsizetype(count) > r->File->size())
        png_error(png, "truncated");
    std::memcpy(out, r->File->constData() + r->Pos, count);
    r->Pos += qsizetype(count);
}

// Must not return, as libpng requires of an error handler; the jump lands in DecodeWithLibpng,
// which frees the structs and returns false without printing anything.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void QuietWarning(png_structp, png_const_charp) {}

bool DecodeWithLibpng(const QByteArray& file, TDecoded& out) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png_create_info_struct(png);
    TLibpngRead source{&file, 0};
    // The jump target must be set before the first libpng call that can fail; every later error,
    // truncation included, resumes here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromArray);
    png_read_info(png, info);
    out.Width = int(png_get_image_width(png, info));
    out.Height = int(png_get_image_height(png, info));
    out.BitDepth = png_get_bit_depth(png, info);
    out.ColourType = png_get_color_type(png, info);
    // Returns 7 for an Adam7 file and 1 otherwise; no other transform is set, so samples stay as
    // stored, 16-bit ones big-endian.
    const int passes = png_set_interlace_handling(png);
    // Needed before png_get_rowbytes so that the row size reflects the interlace setting.
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    out.Samples.assign(rowBytes * std::size_t(out.Height), 0);
    // The same row buffers are passed on every pass, so each pass adds its pixels to rows already
    // filled and the last pass leaves the whole image.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < out.Height; ++y)
            png_read_row(png, out.Samples.data() + rowBytes * std::size_t(y), nullptr);
    // Reads the chunks after the image data, so a file cut before IEND also fails through
    // ReadFromArray.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// PNG stores chunk lengths, image sizes and check sums most significant byte first.
std::uint32_t BigEndian(const char* p) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// The format's Paeth predictor, with ties going to a and then b; for a=10, b=20, c=15: p=15, pa=5,
// pb=5, pc=0, so c is chosen.
int PaethOf(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Not interlaced files only; every chunk's check sum must hold.
bool DecodeWithZlib(const QByteArray& file, TDecoded& out) {
    QByteArray stream;
    // Chunks start after the 8-byte signature, and each one has 12 bytes of framing (length, type,
    // check sum) around its data.
    for (qsizetype pos = 8; pos + 12 <= file.size();) {
        const std::uint32_t length = BigEndian(file.constData() + pos);
        const QByteArray type = file.mid(pos + 4, 4);
        const QByteArray data = file.mid(pos + 8, length);
        // The check sum covers the type and the data but not the length.
        const uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(type.constData()), 4),
                                reinterpret_cast<const Bytef*>(data.constData()), uInt(length));
        if (crc != BigEndian(file.constData() + pos + 8 + length))
            return false;
        if (type == "IHDR") {
            out.Width = int(BigEndian(data.constData()));
            out.Height = int(BigEndian(data.constData() + 4));
            out.BitDepth = std::uint8_t(data[8]);
            out.ColourType = std::uint8_t(data[9]);
            // Byte 12 of IHDR is the interlace method; only 0 can be unfiltered row by row here.
            if (data[12] != 0)
                return false;
        } else if (type == "IDAT") {
            stream += data;
        }
        pos += 12 + qsizetype(length);
    }
    // Bytes per pixel, which is also the filters' left-neighbour distance; for example, RGBA at 16
    // bits gives 4 * 16 / 8 = 8.
    const int bpp = ChannelsOf(out.ColourType) * out.BitDepth / 8;
    const std::size_t rowBytes = std::size_t(out.Width) * std::size_t(bpp);
    // One spare byte beyond the rows plus their filter bytes: a stream that is too long either
    // fails to fit or fills the spare byte, and the length check below rejects both, as it does a
    // short stream.
    std::vector<Bytef> filtered(std::size_t(out.Height) * (rowBytes + 1) + 1);
    uLongf length = uLongf(filtered.size());
    if (uncompress(filtered.data(), &length, reinterpret_cast<const Bytef*>(stream.constData()),
                   uLong(stream.size())) != Z_OK ||
        length != filtered.size() - 1)
        return false;
    out.Samples.assign(rowBytes * std::size_t(out.Height), 0);
    for (int y = 0; y < out.Height; ++y) {
        // Each filtered row is one filter-type byte followed by rowBytes bytes.
        const Bytef* in = filtered.data() + std::size_t(y) * (rowBytes + 1);
        std::uint8_t* row = out.Samples.data() + std::size_t(y) * rowBytes;
        // Points into the output, so Up, Average and Paeth see the previous row already
        // unfiltered, as the format requires.
        const std::uint8_t* up = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The left neighbour is the same byte of the previous pixel, bpp bytes back, and it
            // counts as 0 in the first pixel.
            const int a = i >= std::size_t(bpp) ? row[i - std::size_t(bpp)] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= std::size_t(bpp) ? up[i - std::size_t(bpp)] : 0;
            // Indexed by filter type 0 to 4; the average is floored, so a=255, b=0 gives 127.
            const int predictors[5] = {0, a, b, (a + b) / 2, PaethOf(a, b, c)};
            if (in[0] > 4)
                return false;
            // The narrowing cast makes the addition wrap modulo 256, which is how the filters are
            // undone.
            row[i] = std::uint8_t(in[1 + i] + predictors[in[0]]);
        }
    }
    return true;
}

// The 8-bit picture the program reads from samples: 16-bit samples keep their high byte.
Bitmap32 PixelsOf(const TDecoded& d) {
    Bitmap32 b(d.Width, d.Height);
    const int channels = ChannelsOf(d.ColourType);
    // Bytes per sample, 1 or 2, so at() reads the first byte of each sample; for a 16-bit sample
    // stored as 0x12 0x34 that is 0x12.
    const int step = d.BitDepth / 8;
    for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
            // Offset of pixel (x, y); for example, 16-bit RGBA at (2, 0) starts at 2 * 4 * 2 = 16.
            const std::uint8_t* s =
                d.Samples.data() + (std::size_t(y) * std::size_t(d.Width) + std::size_t(x)) *
                                       std::size_t(channels * step);
            const auto at = [&](int channel) { return s[channel * step]; };
            TColor32 c = 0;
            switch (channels) {
            case 1:
                c = DepthGrey(at(0));
                break;
            case 2:
                c = GreyWithAlpha(at(0), at(1));
                break;
            case 3:
                c = Color32(at(0), at(1), at(2));
                break;
            default:
                c = Color32(at(0), at(1), at(2), at(3));
            }
            b.SetPixel(x, y, c);
        }
    return b;
}

// The samples a writer must store for a bitmap in the colour type it chose.
std::vector<std::uint8_t> SamplesOf(const Bitmap32& b, int colourType) {
    std::vector<std::uint8_t> s;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const TColor32 c = b.Pixel(x, y);
            // Grey stores the red channel alone; 2 stores red, green and blue; 6 adds alpha.
            if (colourType == 0) {
                s.push_back(RedOf(c));
                continue;
            }
            s.insert(s.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
            if (colourType == 6)
                s.push_back(AlphaOf(c));
        }
    return s;
}

// Samples with gradients and noise, so that every filter meets every kind of neighbour.
TSampleFn NoisySamples(int channels, int bitDepth) {
    // Each value mixes a gradient in x, y and the channel with the top 5 bits of a hash (0 to 31);
    // 16-bit samples are spread over both bytes by * 257, get the hash's low byte added, and are
    // masked to 16 bits.
    return [channels, bitDepth](int x, int y) {
        std::vector<int> v;
        for (int c = 0; c < channels; ++c) {
            std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                              std::uint32_t(c) * 83492791u;
            h = (h ^ (h >> 13)) * 0x5BD1E995u;
            const int value = (x * (3 + c) + y * 5) + int(h >> 27);
            v.push_back(bitDepth == 16 ? (value * 257 + int(h & 0xFF)) & 0xFFFF : value & 0xFF);
        }
        return v;
    };
}

// Lays out length, type, data and a check sum computed from offset 4 over the type and the data.
QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray c(4, '\0');
    const std::uint32_t length = std::uint32_t(data.size());
    for (int i = 0; i < 4; ++i)
        c[i] = char(length >> (24 - 8 * i));
    c += QByteArray(type, 4) + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.constData() + 4), uInt(4 + length));
    for (int i = 0; i < 4; ++i)
        c += char(crc >> (24 - 8 * i));
    return c;
}

// An 8-bit grey file of w x h built from its filtered rows as given, deflated by zlib with the
// window bits given; every check sum right.
QByteArray GreyFile(int w, int h, const QByteArray& filtered, int windowBits = 15) {
    // The first 8 bytes hold width and height; byte 8 sets the bit depth to 8, and the zero bytes
    // that follow give grey, the standard compression and filter method, and no interlace.
    QByteArray header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[i] = char(std::uint32_t(w) >> (24 - 8 * i));
        header[4 + i] = char(std::uint32_t(h) >> (24 - 8 * i));
    }
    header[8] = 8;
    z_stream z{};
    // The window bits chosen are recorded in the zlib header, so 14 makes a file that claims a
    // smaller window.
    deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is large enough for the whole stream to come out of the single Z_FINISH call
    // below.
    QByteArray stream(int(deflateBound(&z, uLong(filtered.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(filtered.constData()));
    z.avail_in = uInt(filtered.size());
    z.next_out = reinterpret_cast<Bytef*>(stream.data());
    z.avail_out = uInt(stream.size());
    deflate(&z, Z_FINISH);
    stream.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", stream) +
           Chunk("IEND", {});
}

// Decodes a PNG held in memory with ReadPng and drops the error text; it differs from the
// path-taking ReadBytes through its Bitmap32 argument.
bool ReadBytes(const QByteArray& file, Bitmap32& out) {
    QString error;
    return ReadPng(reinterpret_cast<const std::uint8_t*>(file.constData()),
                   std::size_t(file.size()), out, error);
}

} // namespace

// The layouts read without libpng, with each filter alone and libpng's own mix, at a size whose
// image data takes libpng's full window (smaller pictures get a smaller window, and those files
// go to libpng) and at a small size: the direct rows, the 8-bit picture and the 16-bit plane are
// libpng's samples.
TEST(PngExactness, ReadersGiveLibpngsSamplesForEveryLayoutAndFilter) {
    struct TLayout {
        int ColourType, BitDepth;
    };
    // Pairs of colour type and bit depth: grey, grey with alpha, RGB and RGBA, each at 8 and 16
    // bits.
    const TLayout layouts[] = {{0, 8}, {4, 8}, {2, 8}, {6, 8}, {0, 16}, {4, 16}, {2, 16}, {6, 16}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    TTestDir dir;
    for (const TLayout& layout : layouts)
        for (int filter : filters)
            for (const bool large : {true, false}) {
                TPngSpec spec;
                // 131 x 127 is the large size that the comment above says takes libpng's full
                // window; 7 x 5 is small enough to go to libpng.
                spec.Width = large ? 131 : 7;
                spec.Height = large ? 127 : 5;
                spec.ColorType = layout.ColourType;
                spec.BitDepth = layout.BitDepth;
                spec.Filters = filter;
                const QByteArray file =
                    MakePng(spec, NoisySamples(ChannelsOf(layout.ColourType), layout.BitDepth));
                const std::string what = "colour type " + std::to_string(layout.ColourType) + ", " +
                                         std::to_string(layout.BitDepth) + " bits, filters " +
                                         std::to_string(filter) + (large ? ", large" : ", small");
                TDecoded reference;
                ASSERT_TRUE(DecodeWithLibpng(file, reference)) << what;

                const auto* data = reinterpret_cast<const std::uint8_t*>(file.constData());
                TPngPlain plain;
                ASSERT_TRUE(ParsePlainPng(data, std::size_t(file.size()), plain)) << what;
                std::vector<std::uint8_t> rows;
                // The callback receives each finished row of RowBytes stored samples, which are
                // appended so they can be compared with libpng's rows as a whole.
                const bool direct =
                    ReadPlainPngRows(plain, nullptr, [&](int, const std::uint8_t* s) {
                        rows.insert(rows.end(), s, s + plain.RowBytes);
                    });
                EXPECT_EQ(direct, large) << what << ": read without libpng";
                if (direct) {
                    EXPECT_EQ(rows, reference.Samples) << what;
                }

                Bitmap32 picture;
                ASSERT_TRUE(ReadBytes(file, picture)) << what;
                EXPECT_TRUE(picture.SamePixels(PixelsOf(reference))) << what;

                // Only 16-bit grey is read as a plane; each value is the reference's two bytes
                // joined, so 0x12 0x34 becomes 0x1234.
                if (layout.ColourType == 0 && layout.BitDepth == 16) {
                    // The same path is overwritten on each iteration.
                    const QString path = dir.path("g16.png");
                    ASSERT_TRUE(WriteBytes(path, file));
                    TGrey16Plane plane;
                    ASSERT_TRUE(LoadGrey16Plane(path, plane)) << what;
                    for (int y = 0; y < plane.Height(); ++y)
                        for (int x = 0; x < plane.Width(); ++x) {
                            const std::size_t i =
                                2 * (std::size_t(y) * std::size_t(spec.Width) + std::size_t(x));
                            ASSERT_EQ(plane.Row(y)[x],
                                      reference.Samples[i] << 8 | reference.Samples[i + 1])
                                << what << " at " << x << "," << y;
                        }
                }
            }
}

// A picture large enough for the reader to have its pages faulted in on a helper thread gives
// libpng's pixels with the helper (a processor to spare) and without it (a full machine).
TEST(PngExactness, LargePicturesReadTheSameWithAndWithoutThePageHelper) {
    TPngSpec spec;
    spec.Width = 2048;
    // Counted as 32-bit pixels, 2048 * 1100 * 4 = 9,011,200 bytes.
    spec.Height = 1100; // 9 MB of pixels: over the helper's 8 MB
    spec.ColorType = 0;
    spec.BitDepth = 8;
    spec.Filters = PNG_ALL_FILTERS;
    const QByteArray file = MakePng(spec, NoisySamples(1, 8));
    TDecoded reference;
    ASSERT_TRUE(DecodeWithLibpng(file, reference));
    const Bitmap32 expected = PixelsOf(reference);
    // The last argument of ReadPng says whether a processor is spare for the helper.
    for (const bool spare : {true, false}) {
        Bitmap32 picture;
        QString error;
        ASSERT_TRUE(ReadPng(reinterpret_cast<const std::uint8_t*>(file.constData()),
                            std::size_t(file.size()), picture, error, spare))
            << error.toStdString();
        EXPECT_TRUE(picture.SamePixels(expected)) << (spare ? "with" : "without") << " the helper";
    }
}

// Files that are not plain go to libpng, whatever they hold: the reader then gives libpng's
// pixels, or fails where libpng fails.
TEST(PngExactness, FilesThatAreNotPlainAreLibpngsToJudge) {
    // Filtered rows take (150 + 1) * 120 = 18,120 bytes.
    const int w = 150, h = 120; // image data beyond 16 KiB
    QByteArray rows;
    for (int y = 0; y < h; ++y) {
        // The filter byte cycles through the five types, and the row bytes are filtered data read
        // under that type.
        rows += char(y % 5);
        for (int x = 0; x < w; ++x)
            rows += char((x * 3 + y * 7) & 0xFF);
    }
    const QByteArray plain = GreyFile(w, h, rows);
    QByteArray badCrc = plain;
    // Flips one bit 6 bytes into the IDAT data, which keeps the length but breaks the chunk's
    // check sum.
    badCrc[badCrc.indexOf("IDAT") + 10] = char(badCrc[badCrc.indexOf("IDAT") + 10] ^ 0x40);
    QByteArray badFilter = rows;
    // (w + 1) * 3 is the filter byte of row 3; 5 is not a filter type.
    badFilter[(w + 1) * 3] = 5;
    QByteArray withKey = plain;
    // Inserted at the IDAT chunk's length field, so tRNS comes before the image data; two zero
    // bytes name grey 0 as the key.
    withKey.insert(withKey.indexOf("IDAT") - 4, Chunk("tRNS", QByteArray(2, '\0')));
    struct TCase {
        const char* Name;
        QByteArray File;
        bool Plain;           // goes to libdeflate
        bool KeyZero = false; // grey 0 is transparent
    };
    const TCase cases[] = {
        {"plain", plain, true},
        {"image data longer than the rows", GreyFile(w, h, rows + QByteArray(10, '\0')), false},
        {"image data shorter than the rows", GreyFile(w, h, rows.left(rows.size() - w - 1)), false},
        {"unknown filter type", GreyFile(w, h, badFilter), false},
        {"small window", GreyFile(w, h, rows, 14), false},
        {"check sum of the image data wrong", badCrc, false},
        {"transparency key", withKey, false, true},
        {"no end chunk", plain.left(plain.size() - 12), false},
    };
    for (const TCase& c : cases) {
        TPngPlain parsed;
        const auto* data = reinterpret_cast<const std::uint8_t*>(c.File.constData());
        // ReadPlainPngRows runs only on a file that ParsePlainPng accepted.
        const bool direct = ParsePlainPng(data, std::size_t(c.File.size()), parsed) &&
                            ReadPlainPngRows(parsed, nullptr, [](int, const std::uint8_t*) {});
        EXPECT_EQ(direct, c.Plain) << c.Name;
        TDecoded reference;
        const bool libpngReads = DecodeWithLibpng(c.File, reference);
        Bitmap32 picture;
        // ReadPng has to succeed exactly where libpng does.
        EXPECT_EQ(ReadBytes(c.File, picture), libpngReads) << c.Name;
        if (!libpngReads)
            continue;
        Bitmap32 expected = PixelsOf(reference);
        // No transforms are set on the libpng reference, so it leaves out the transparency key;
        // the expected picture applies it to grey 0 here.
        for (int y = 0; y < h && c.KeyZero; ++y)
            for (int x = 0; x < w; ++x)
                if (expected.Pixel(x, y) == DepthGrey(0))
                    expected.SetPixel(x, y, GreyWithAlpha(0, 0));
        EXPECT_TRUE(picture.SamePixels(expected)) << c.Name;
    }
}

// Every writer (the depth map's own setting, the stored and the fast level, the zlib levels, and
// the 16-bit depth map) in every layout it picks: libpng and zlib read back the picture's
// samples, and the program reads back the picture.
TEST(PngExactness, WritersDecodeToThePictureWithLibpngAndZlib) {
    struct TPicture {
        const char* Name;
        Bitmap32 Bitmap;
        int ColourType;
    };
    // Each picture carries the colour type its writer is expected to choose.
    const TPicture pictures[] = {
        {"depth map", MakeDepthMap(131, 67), 0},
        {"one pixel", Bitmap32(1, 1, DepthGrey(77)), 0},
        {"colour", MakeColourPicture(61, 17, true), 2},
        {"wide colour", MakeColourPicture(1000, 3, true), 2},
        {"colour with alpha", MakeColourPicture(23, 9, false), 6},
    };
    for (const TPicture& p : pictures)
        for (int level : {-1, 0, 1, 2, 9}) {
            const std::string what = std::string(p.Name) + ", level " + std::to_string(level);
            QByteArray file;
            QBuffer device(&file);
            ASSERT_TRUE(device.open(QIODevice::WriteOnly));
            QString error;
            ASSERT_TRUE(WritePng(p.Bitmap, device, error, level)) << what << error.toStdString();
            // Both decoders must agree with the picture: libpng checks the format as a whole, and
            // zlib checks the stream and each filter on its own.
            for (const bool zlib : {false, true}) {
                TDecoded decoded;
                ASSERT_TRUE(zlib ? DecodeWithZlib(file, decoded) : DecodeWithLibpng(file, decoded))
                    << what << (zlib ? " (zlib)" : " (libpng)");
                EXPECT_EQ(decoded.ColourType, p.ColourType) << what;
                EXPECT_EQ(decoded.BitDepth, 8) << what;
                EXPECT_EQ(decoded.Samples, SamplesOf(p.Bitmap, p.ColourType))
                    << what << (zlib ? " (zlib)" : " (libpng)");
            }
            Bitmap32 back;
            ASSERT_TRUE(ReadBytes(file, back)) << what;
            EXPECT_TRUE(back.SamePixels(p.Bitmap)) << what;
        }

    TTestDir dir;
    TGrey16Plane plane;
    // Values come from a pattern masked to 16 bits, so both bytes of each sample vary.
    plane.SetSize(203, 97);
    for (int y = 0; y < plane.Height(); ++y)
        for (int x = 0; x < plane.Width(); ++x)
            plane.Row(y)[x] = std::uint16_t((x * 977 + y * 4099 + 13) & 0xFFFF);
    const QString path = dir.path("depth16.png");
    QString error;
    ASSERT_TRUE(SaveGrey16File(plane, path, &error)) << error.toStdString();
    const QByteArray file = ReadBytes(path);
    for (const bool zlib : {false, true}) {
        TDecoded decoded;
        ASSERT_TRUE(zlib ? DecodeWithZlib(file, decoded) : DecodeWithLibpng(file, decoded));
        ASSERT_EQ(decoded.BitDepth, 16);
        ASSERT_EQ(decoded.ColourType, 0);
        for (int y = 0; y < plane.Height(); ++y)
            for (int x = 0; x < plane.Width(); ++x) {
                // 203 is the plane's width, and each sample is 2 bytes big-endian.
                const std::size_t i = 2 * (std::size_t(y) * 203 + std::size_t(x));
                ASSERT_EQ(plane.Row(y)[x], decoded.Samples[i] << 8 | decoded.Samples[i + 1])
                    << (zlib ? "zlib" : "libpng") << " at " << x << "," << y;
            }
    }
    TGrey16Plane back;
    ASSERT_TRUE(LoadGrey16Plane(path, back));
    for (int y = 0; y < plane.Height(); ++y)
        ASSERT_EQ(std::memcmp(back.Row(y), plane.Row(y), 2 * 203), 0) << "row " << y;
}

// A failing device is reported, and nothing claims success.
TEST(PngExactness, WriteErrorIsReported) {
    for (int level : {-1, 1}) {
        QByteArray file;
        QBuffer device(&file);
        // The buffer is opened read-only, so every write fails.
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QString error;
        EXPECT_FALSE(WritePng(MakeDepthMap(20, 20), device, error, level));
        EXPECT_FALSE(error.isEmpty());
    }
}
