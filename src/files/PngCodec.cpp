#include "base/MemoryPages.h"
#include "files/PictureCodecs.h"
#include "files/PngDeflate.h"
#include "files/PngInflate.h"
#include "files/PngStream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include <png.h>

namespace {

void StoreMessage(char* target, std::size_t capacity, const char* message) {
    std::strncpy(target, message ? message : "", capacity - 1);
    target[capacity - 1] = '\0';
}

} // namespace

[[noreturn]] void OnPngReadError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TPngReadState*>(png_get_error_ptr(png));
    StoreMessage(state->Message, sizeof state->Message, message);
    png_longjmp(png, 1);
}

[[noreturn]] void OnPngWriteError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TPngWriteState*>(png_get_error_ptr(png));
    StoreMessage(state->Message, sizeof state->Message, message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<TPngReadState*>(png_get_io_ptr(png));
    if (count > state->Size - state->Pos)
        png_error(png, "file is truncated");
    std::memcpy(out, state->Data + state->Pos, count);
    state->Pos += count;
}

void WriteToDevice(png_structp png, png_bytep data, png_size_t count) {
    auto* state = static_cast<TPngWriteState*>(png_get_io_ptr(png));
    if (state->Device->write(reinterpret_cast<const char*>(data), qint64(count)) != qint64(count)) {
        state->WriteFailed = true;
        png_error(png, "write failed");
    }
}

void FlushDevice(png_structp) {}

namespace {

// greyRow: storage for one row of a plain grey picture, sized here.
TDecodeResult DecodePng(TPngReadState* state, Bitmap32* out, std::vector<png_byte>* greyRow,
                        QString* sizeError) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, state, OnPngReadError, OnPngWarning);
    if (!png)
        return TDecodeResult::NoMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return TDecodeResult::NoMemory;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TDecodeResult::Failed;
    }
    png_set_read_fn(png, state, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (!CheckPictureSize(width, height, *sizeError)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TDecodeResult::TooLarge;
    }
    const bool transparentKey = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Plain grey (the usual depth map) is decoded a row at a time into a small buffer and
    // spread to B, G, R, A in one pass; every other layout becomes 8-bit B, G, R, A inside
    // libpng and is decoded straight into the bitmap rows. 16-bit samples keep their high byte.
    const bool plainGrey =
        colorType == PNG_COLOR_TYPE_GRAY && !transparentKey && interlace == PNG_INTERLACE_NONE;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparentKey)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (!plainGrey) {
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparentKey)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * (plainGrey ? 1 : 4)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TDecodeResult::Failed;
    }
    try {
        out->SetSizeUninitialized(int(width), int(height));
        greyRow->resize(plainGrey ? width : 0);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TDecodeResult::NoMemory;
    }
    if (plainGrey) {
        for (int y = 0; y < int(height); ++y) {
            png_read_row(png, greyRow->data(), nullptr);
            TColor32* dst = out->Row(y);
            const png_byte* src = greyRow->data();
            for (png_uint_32 x = 0; x < width; ++x)
                dst[x] = DepthGrey(src[x]);
        }
    } else {
        // Interlaced pictures: each pass adds its pixels to the rows already in the bitmap.
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < int(height); ++y)
                png_read_row(png, reinterpret_cast<png_bytep>(out->Row(y)), nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return TDecodeResult::Ok;
}

// greyRow holds one row of the grey layout.
bool EncodePng(const Bitmap32* bitmap, TPngWriteState* state, TPngLayout layout, png_bytep greyRow,
               int level) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnPngWriteError, OnPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, state, WriteToDevice, FlushDevice);
    // Pictures in colour at the writer's own setting: zlib's level 3 with libpng's adaptive
    // choice of filter per row, which finds much of a photograph's redundancy.
    png_set_compression_level(png, level < 0 ? 3 : std::min(level, 9));
    const int colorType = layout == TPngLayout::Grey  ? PNG_COLOR_TYPE_GRAY
                          : layout == TPngLayout::Rgb ? PNG_COLOR_TYPE_RGB
                                                      : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, png_uint_32(bitmap->Width()), png_uint_32(bitmap->Height()), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (layout != TPngLayout::Grey) {
        png_set_bgr(png);
        if (layout == TPngLayout::Rgb)
            png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    for (int y = 0; y < bitmap->Height(); ++y) {
        const TColor32* src = bitmap->Row(y);
        if (layout == TPngLayout::Grey) {
            for (int x = 0; x < bitmap->Width(); ++x)
                greyRow[x] = RedOf(src[x]);
            png_write_row(png, greyRow);
        } else {
            // libpng copies the row before transforming it.
            png_write_row(png, reinterpret_cast<png_const_bytep>(src));
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// One unfiltered row of a plain layout as B, G, R, A pixels; `step` bytes per sample (16-bit
// samples keep their high byte, the first).
template <int Channels, int Step> void SpreadRow(const std::uint8_t* s, TColor32* out, int width) {
    for (int x = 0; x < width; ++x, s += Channels * Step) {
        if constexpr (Channels == 1) {
            out[x] = DepthGrey(s[0]);
        } else if constexpr (Channels == 2) {
            out[x] = GreyWithAlpha(s[0], s[Step]);
        } else {
            const TColor32 alpha = Channels == 4 ? TColor32(s[3 * Step]) << 24 : 0xFF000000u;
            out[x] = alpha | TColor32(s[0]) << 16 | TColor32(s[Step]) << 8 | s[2 * Step];
        }
    }
}

using TSpreadRow = void (*)(const std::uint8_t*, TColor32*, int);

TSpreadRow SpreadFor(const TPngPlain& png) {
    const bool wide = png.BitDepth == 16;
    switch (png.Channels) {
    case 1:
        return wide ? SpreadRow<1, 2> : SpreadRow<1, 1>;
    case 2:
        return wide ? SpreadRow<2, 2> : SpreadRow<2, 1>;
    case 3:
        return wide ? SpreadRow<3, 2> : SpreadRow<3, 1>;
    default:
        return wide ? SpreadRow<4, 2> : SpreadRow<4, 1>;
    }
}

// Pages for [begin, end) of fresh memory, provided on a thread of its own (nothing when the
// range is small or no processor is spare). Beside another decode on a machine without a free
// processor the thread costs more than it saves: it takes its time from the decode that holds
// up the pair.
std::jthread ProvidePagesAside(std::uint8_t* begin, std::uint8_t* end, bool spareProcessor) {
    if (!spareProcessor || end - begin < (std::ptrdiff_t(8) << 20))
        return std::jthread();
    return std::jthread([begin, end] { ProvidePages(begin, std::size_t(end - begin)); });
}

// The plain layouts (PngInflate.h) without libpng. False leaves the file to libpng, which then
// reads it or says what is wrong with it.
bool ReadPlainPng(const std::uint8_t* data, std::size_t size, Bitmap32& out, bool spareProcessor) {
    TPngPlain png;
    QString sizeError;
    if (!ParsePlainPng(data, size, png) || !CheckPictureSize(png.Width, png.Height, sizeError))
        return false;
    const int width = int(png.Width);
    out.SetSizeUninitialized(width, int(png.Height));
    // The inflated rows go into the end of the picture when each of them is no longer than the
    // row of pixels made from it (grey, grey + alpha and RGB of 8 bits, grey of 16 bits): row y
    // of pixels then never reaches the filtered bytes of row y + 1.
    std::uint8_t* place = nullptr;
    const std::size_t pixelBytes = std::size_t(width) * 4;
    if (png.RowBytes + 1 <= pixelBytes)
        place = reinterpret_cast<std::uint8_t*>(out.Bits()) + pixelBytes * png.Height -
                png.FilteredBytes();
    // The pages of a new picture cost more to fault in than the image data costs to inflate: a
    // second thread has the kernel provide the pages the inflated rows do not occupy while
    // libdeflate fills the others, and the rows are spread once it is done.
    std::uint8_t* const first = reinterpret_cast<std::uint8_t*>(out.Bits());
    std::jthread provide =
        ProvidePagesAside(first, place ? place : first + pixelBytes * png.Height, spareProcessor);
    const TSpreadRow spread = SpreadFor(png);
    return ReadPlainPngRows(png, place, [&](int y, const std::uint8_t* samples) {
        if (y == 0 && provide.joinable())
            provide.join();
        spread(samples, out.Row(y), width);
    });
}

} // namespace

bool LooksLikePng(const std::uint8_t* data, std::size_t size) {
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PngChunksWithinFile(const std::uint8_t* data, std::size_t size) {
    // Signature, then chunks of a 4-byte length, 4-byte type, the data and a 4-byte check sum.
    std::size_t pos = 8;
    while (pos + 8 <= size) {
        const std::uint64_t length = png_get_uint_32(data + pos);
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        if (length + 12 > size - pos)
            return false;
        pos += std::size_t(length) + 12;
        if (end)
            break;
    }
    return true;
}

bool ReadPng(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error) {
    return ReadPng(data, size, out, error, true);
}

bool ReadPng(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error,
             bool spareProcessor) {
    if (!PngChunksWithinFile(data, size)) {
        error = QStringLiteral("PNG: file is truncated");
        return false;
    }
    if (ReadPlainPng(data, size, out, spareProcessor))
        return true;
    TPngReadState state{data, size, 0, {}};
    std::vector<png_byte> greyRow;
    return DecodeOutcome(DecodePng(&state, &out, &greyRow, &error), "PNG", state.Message, error);
}

bool WritePng(const Bitmap32& bitmap, QIODevice& device, QString& error, int level) {
    const TPngLayout layout = IsOpaqueGrey(bitmap) ? TPngLayout::Grey
                              : IsOpaque(bitmap)   ? TPngLayout::Rgb
                                                   : TPngLayout::Rgba;
    // The depth map at the writer's own setting (every save and auto-save of the editor) and
    // the fast levels (the command line's pictures) are deflated in one call with all rows
    // "up" filtered: depth maps are smooth, and that filter alone does nearly as well as
    // libpng's trial of every filter on every row (libdeflate compresses them); on photographs
    // the filtered rows are noise that only Huffman codes shorten (PngRuns gives the fast
    // level). Level 0 stores the rows unfiltered.
    if (!bitmap.Empty() &&
        (level == 0 || level == 1 || (level < 0 && layout == TPngLayout::Grey))) {
        const TPngCoding coding = level == 0   ? TPngCoding::Stored
                                  : level == 1 ? TPngCoding::Noisy
                                               : TPngCoding::Smooth;
        return WritePngWhole(PngPictureOf(bitmap, layout), device, coding, error);
    }
    std::vector<png_byte> greyRow(layout == TPngLayout::Grey ? std::size_t(bitmap.Width()) : 0);
    TPngWriteState state{&device, false, {}};
    if (EncodePng(&bitmap, &state, layout, greyRow.data(), level))
        return true;
    error = state.WriteFailed
                ? device.errorString()
                : QStringLiteral("PNG: %1").arg(QString::fromLocal8Bit(state.Message));
    return false;
}
