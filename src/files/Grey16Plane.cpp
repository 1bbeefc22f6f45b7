/*
 * Loads a depth map's 16-bit grey samples from PNG or TIFF, merges them with an edited 8-bit depth
 * map, and saves them as 16-bit PNG or TIFF. LoadGrey16Plane reads a file only when its first
 * bytes look like a 16-bit grey PNG or any TIFF, then tries the plain PNG parser, libpng or
 * libtiff. Any other layout returns false without an error, leaving the file to the 8-bit path.
 * MatchesDepth tells whether a plane still agrees with an 8-bit map, MergeDepthInto16 keeps 16-bit
 * samples where the top byte is unchanged, and SaveGrey16File writes the plane.
 */
#include "files/Grey16Plane.h"

#include "base/BandPool.h"
#include "files/PictureCodecs.h"
#include "files/PictureFile.h"
#include "files/PngDeflate.h"
#include "files/PngInflate.h"
#include "files/PngStream.h"
#include "files/TiffStream.h"
#include "texts/Text.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

// The 16-bit path reads and writes exactly one layout (one unsigned 16-bit grey sample per
// pixel) and falls back to the 8-bit path for everything else; its PNG and TIFF glue is the
// codecs' own (PngInflate.h and PngDeflate.h, PngStream.h for libpng, TiffStream.h).

void TGrey16Plane::Clear() {
    // Swapping with an empty vector releases the memory, which clear or resize(0) would keep.
    FWidth = FHeight = 0;
    std::vector<std::uint16_t>().swap(FPixels);
}

void TGrey16Plane::SetSize(int width, int height) {
    // Negative sizes become 0, giving an empty plane.
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FPixels.resize(std::size_t(FWidth) * std::size_t(FHeight));
}

// True only when the sizes agree and every sample's high byte equals the red channel of the depth
// pixel: sample 0x12F0 matches red 0x12. An empty plane never matches.
bool TGrey16Plane::MatchesDepth(const Bitmap32& depth) const {
    if (Empty() || depth.Width() != FWidth || depth.Height() != FHeight)
        return false;
    for (int y = 0; y < FHeight; ++y) {
        const std::uint16_t* s = Row(y);
        const TColor32* d = depth.Row(y);
        for (int x = 0; x < FWidth; ++x)
            if ((s[x] >> 8) != RedOf(d[x]))
                return false;
    }
    return true;
}

namespace {

// ---- PNG -----------------------------------------------------------------------------------

enum class TRead16 { Ok, NotGrey16, Failed, TooLarge, NoMemory };

// A plain 16-bit grey file (PngInflate.h) without libpng; false leaves it to libpng.
bool ReadPlainPng16(const std::uint8_t* data, std::size_t size, TGrey16Plane& out) {
    // A parse failure, a layout other than 16-bit grey or a refused size returns false, and
    // LoadGrey16Plane then tries libpng on the same bytes; sizeError is dropped because libpng
    // checks the size again and reports it.
    TPngPlain png;
    QString sizeError;
    if (!ParsePlainPng(data, size, png) || png.BitDepth != 16 || png.ColourType != 0 ||
        !CheckPictureSize(png.Width, png.Height, sizeError))
        return false;
    const int width = int(png.Width);
    out.SetSize(width, int(png.Height));
    // PNG stores samples high byte first: bytes 0x12 0x34 give 0x1234.
    return ReadPlainPngRows(png, nullptr, [&](int y, const std::uint8_t* samples) {
        std::uint16_t* row = out.Row(y);
        for (int x = 0; x < width; ++x)
            row[x] = std::uint16_t(samples[2 * x] << 8 | samples[2 * x + 1]);
    });
}

// On Failed the caller takes the reason from state; on TooLarge it is in *sizeError.
TRead16 DecodePng16(TPngReadState* state, TGrey16Plane* out, QString* sizeError) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, state, OnPngReadError, OnPngWarning);
    if (!png)
        return TRead16::NoMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return TRead16::NoMemory;
    }
    // libpng reports a fatal error by jumping back here, so a failure anywhere below frees the
    // structures and returns Failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TRead16::Failed;
    }
    png_set_read_fn(png, state, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    // A transparent grey key would make the 8-bit reader give that pixel alpha 0: such a file
    // is no plain depth map, and the 8-bit path handles it.
    if (bitDepth != 16 || colorType != PNG_COLOR_TYPE_GRAY ||
        png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TRead16::NotGrey16;
    }
    if (!CheckPictureSize(width, height, *sizeError)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TRead16::TooLarge;
    }
    // PNG samples are big-endian and rows are read straight into uint16 memory, so on a
    // little-endian machine libpng swaps each byte pair.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_swap(png);
    // An interlaced file needs several passes; each pass reads all rows into the same row memory
    // and libpng adds that pass's pixels.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Each row goes straight into plane memory of width * 2 bytes; any other row size would not
    // fit it.
    if (png_get_rowbytes(png, info) != std::size_t(width) * 2) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TRead16::Failed;
    }
    // Allocation may throw; catching here frees the libpng structures before reporting NoMemory.
    try {
        out->SetSize(int(width), int(height));
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        return TRead16::NoMemory;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < int(height); ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(out->Row(y)), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return TRead16::Ok;
}

// ---- TIFF ----------------------------------------------------------------------------------

TRead16 DecodeTiff16(const std::uint8_t* data, std::size_t size, TGrey16Plane& out,
                     QString& error) {
    TTiffStream stream;
    stream.Data = data;
    stream.Size = size;
    TTiffCloser tif{OpenTiff(stream, "r", true)};
    if (!tif.Tif)
        return TRead16::NotGrey16; // the 8-bit reader reports what is wrong with the file
    // Tags missing from the file take libtiff's defaults; photometric is read plainly and taken as
    // min-is-black when absent.
    std::uint16_t samples = 1, bits = 1, photometric = 0, format = SAMPLEFORMAT_UINT;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif.Tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.Tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.Tif, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif.Tif, TIFFTAG_ORIENTATION, &orientation);
    if (!TIFFGetField(tif.Tif, TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = PHOTOMETRIC_MINISBLACK;
    // Only stripped, single-sample, unsigned 16-bit, min-is-black, top-left files are taken; the
    // rest go to the 8-bit reader.
    if (samples != 1 || bits != 16 || format != SAMPLEFORMAT_UINT ||
        photometric != PHOTOMETRIC_MINISBLACK || orientation != ORIENTATION_TOPLEFT ||
        TIFFIsTiled(tif.Tif))
        return TRead16::NotGrey16;
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tif.Tif, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tif.Tif, TIFFTAG_IMAGELENGTH, &height))
        return TRead16::Failed;
    if (!CheckPictureSize(width, height, error))
        return TRead16::TooLarge;
    // Each scanline is read straight into a plane row of width * 2 bytes, so any other scanline
    // size is refused.
    if (TIFFScanlineSize64(tif.Tif) != std::uint64_t(width) * 2)
        return TRead16::Failed;
    // On a failed scanline the reason is the stream's message, which the caller prefixes.
    out.SetSize(int(width), int(height));
    for (std::uint32_t y = 0; y < height; ++y)
        if (TIFFReadScanline(tif.Tif, out.Row(int(y)), y, 0) < 0) {
            error = stream.Message;
            return TRead16::Failed;
        }
    return TRead16::Ok;
}

// Builds the whole TIFF in memory through the stream, then writes it to the device in one call,
// LZW-compressed with horizontal differencing.
bool EncodeTiff16(const TGrey16Plane& plane, QIODevice& device, QString& error) {
    QByteArray file;
    TTiffStream stream;
    stream.Out = &file;
    TTiffCloser tif{OpenTiff(stream, "w", false)};
    const auto fail = [&] {
        error = stream.Message.isEmpty() ? QStringLiteral("cannot write") : stream.Message;
        return false;
    };
    if (!tif.Tif)
        return fail();
    TIFF* t = tif.Tif;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(plane.Width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(plane.Height()));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(1));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(16));
    TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    std::vector<std::uint16_t> line(std::size_t(plane.Width()));
    for (int y = 0; y < plane.Height(); ++y) {
        // libtiff may change the buffer it is given (the predictor works in place).
        std::copy_n(plane.Row(y), plane.Width(), line.data());
        if (TIFFWriteScanline(t, line.data(), std::uint32_t(y), 0) < 0)
            return fail();
    }
    if (!TIFFWriteDirectory(t))
        return fail();
    // Closing flushes the remaining data, so the stream's message is checked only afterwards; Tif
    // is cleared so the closer does not close it a second time.
    TIFFClose(t);
    tif.Tif = nullptr;
    if (!stream.Message.isEmpty())
        return fail();
    if (device.write(file) != file.size()) {
        error = device.errorString();
        return false;
    }
    return true;
}

// ---- files ---------------------------------------------------------------------------------

// Larger files are refused before reading, as by the 8-bit reader.
constexpr qint64 kMaxFileBytes = qint64(4) << 30;

// Bytes 24 and 25 follow the 8-byte signature, the IHDR chunk's length and type and its width and
// height, 4 bytes each: 8 + 4 + 4 + 4 + 4 = 24.
bool LooksLikePng16(const QByteArray& b) {
    // Signature, then the IHDR chunk: bit depth at byte 24, colour type at byte 25.
    return b.size() > 26 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(b.constData()), 0, 8) == 0 &&
           std::uint8_t(b[24]) == 16 && std::uint8_t(b[25]) == PNG_COLOR_TYPE_GRAY;
}

// Only the byte-order mark is checked; DecodeTiff16 decides whether the layout is one it takes.
bool LooksLikeTiffFile(const QByteArray& b) {
    return b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I') || (b[0] == 'M' && b[1] == 'M'));
}

// The file's bytes when its first bytes promise a 16-bit grey candidate; most depth maps are
// 8-bit and are turned away after reading 32 bytes.
bool ReadCandidate(const QString& fileName, QByteArray& bytes) {
    // Empty files and files over kMaxFileBytes (4 GiB) are refused before opening.
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() <= 0 || info.size() > kMaxFileBytes)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // peek leaves the read position at the start, so readAll below returns the whole file.
    const QByteArray head = file.peek(32);
    if (!LooksLikePng16(head) && !LooksLikeTiffFile(head))
        return false;
    bytes = file.readAll();
    // A byte count different from the size seen before opening counts as a failed read.
    return bytes.size() == info.size();
}

} // namespace

// false with *error untouched means the file is no 16-bit grey candidate and the 8-bit path should
// read it; an error is set only for files that looked like 16-bit grey but could not be read.
// error may be null.
bool LoadGrey16Plane(const QString& fileName, TGrey16Plane& plane, QString* error) {
    plane.Clear();
    QByteArray bytes;
    try {
        if (!ReadCandidate(fileName, bytes))
            return false;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        const std::size_t size = std::size_t(bytes.size());
        QString reason;
        TRead16 result = TRead16::NotGrey16;
        // A PNG whose chunks run past the end of the data is reported as truncated before either
        // PNG decoder sees it.
        if (LooksLikePng16(bytes) && !PngChunksWithinFile(data, size)) {
            result = TRead16::Failed;
            reason = QStringLiteral("PNG: file is truncated");
        } else if (LooksLikePng16(bytes) && ReadPlainPng16(data, size, plane)) {
            result = TRead16::Ok;
        } else if (LooksLikePng16(bytes)) {
            TPngReadState state{data, size, 0, {}};
            result = DecodePng16(&state, &plane, &reason);
            if (result == TRead16::Failed)
                reason = QStringLiteral("PNG: %1").arg(QString::fromLocal8Bit(state.Message));
        } else if (LooksLikeTiffFile(bytes)) {
            result = DecodeTiff16(data, size, plane, reason);
            if (result == TRead16::Failed)
                reason = QStringLiteral("TIFF: %1").arg(reason);
        }
        if (result == TRead16::Ok)
            return true;
        if (result == TRead16::NoMemory)
            reason = QStringLiteral("not enough memory for the picture");
        if (error && result != TRead16::NotGrey16)
            *error = reason;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("not enough memory for the picture");
    }
    // Failures after reading began clear the plane again, so partly read rows are never kept.
    plane.Clear();
    return false;
}

// result takes depth's size, and original must be at least that large, since its rows are read at
// the same coordinates. Bands of rows run in parallel on the shared pool, each writing only its
// own rows of result.
void MergeDepthInto16(const Bitmap32& depth, const TGrey16Plane& original, TGrey16Plane& result) {
    result.SetSize(depth.Width(), depth.Height());
    const int width = depth.Width();
    TBandPool::Shared().Run(depth.Height(), [&](const TBand& band) {
        for (int y = band.Begin; y < band.End; ++y) {
            const TColor32* d = depth.Row(y);
            const std::uint16_t* o = original.Row(y);
            std::uint16_t* r = result.Row(y);
            for (int x = 0; x < width; ++x) {
                const unsigned v = RedOf(d[x]);
                // Where the edited 8-bit value v still equals the original's high byte, the
                // original's low bits survive; elsewhere v * 257 spreads v over the 16-bit range,
                // 0xAB becoming 0xABAB and 255 becoming 65535.
                r[x] = (o[x] >> 8) == v ? o[x] : std::uint16_t(v * 257u);
            }
        }
    });
}

bool SaveGrey16File(const TGrey16Plane& plane, const QString& fileName, QString* error) {
    // The file name's extension chooses the format; anything but PNG or TIFF is refused with the
    // format error.
    const TFileExtTyp typ = GetFileTyp(fileName);
    if (typ != fet_PNG && typ != fet_TIF) {
        if (error)
            *error = FormatText(t_ErrorFileFomat, {QFileInfo(fileName).fileName()});
        return false;
    }
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be written: %2").arg(fileName, reason);
        return false;
    };
    if (plane.Empty())
        return fail(QStringLiteral("the picture is empty"));
    // The callback writes into the device that SaveFileAtomically gives it and puts its failure
    // text into reason.
    return SaveFileAtomically(fileName, error, [&](QIODevice& file, QString& reason) {
        if (typ == fet_PNG) {
            // As the 8-bit depth maps are written (WritePng): all rows "up" filtered, deflated
            // in one call.
            const int width = plane.Width();
            // Width, height, bit depth 16 and colour type 0 (grey); the row callback writes each
            // sample high byte first, as PNG stores it.
            const TPngPicture picture{width, plane.Height(), 16, 0, [&](int y, std::uint8_t* out) {
                                          const std::uint16_t* row = plane.Row(y);
                                          for (int x = 0; x < width; ++x) {
                                              out[2 * x] = std::uint8_t(row[x] >> 8);
                                              out[2 * x + 1] = std::uint8_t(row[x]);
                                          }
                                      }};
            return WritePngWhole(picture, file, TPngCoding::Smooth, reason);
        }
        if (EncodeTiff16(plane, file, reason))
            return true;
        reason = QStringLiteral("TIFF: %1").arg(reason);
        return false;
    });
}
