#include "files/PictureCodecs.h"
#include "files/TiffStream.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <tiffio.h>

// TIFF files are decoded from the mapped file through libtiff's client interface. The common
// layouts (8- and 16-bit grey, RGB, palette, with or without alpha, in strips or tiles, any
// compression libtiff knows) are converted row by row straight into the bitmap; anything
// else goes through libtiff's general RGBA reader. libtiff reports errors by return values,
// and its messages are caught per file instead of going to standard error.

namespace {

int OnTiffError(TIFF*, void* user, const char*, const char* format, va_list args) {
    auto* stream = static_cast<TTiffStream*>(user);
    if (stream->Message.isEmpty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        stream->Message = QString::fromLocal8Bit(text);
    }
    return 1; // handled: nothing reaches the global handler
}

int OnTiffWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// Messages libtiff raises before a file handle exists go to the global handlers; silence
// them once for the process.
void SilenceGlobalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t size) {
    auto* s = static_cast<TTiffStream*>(h);
    if (size <= 0 || s->Pos >= s->Size)
        return 0;
    const std::size_t n = std::min(std::size_t(size), s->Size - s->Pos);
    std::memcpy(buf, s->Data + s->Pos, n);
    s->Pos += n;
    return tmsize_t(n);
}

tmsize_t MemWrite(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t MemSeek(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<TTiffStream*>(h);
    std::uint64_t base = whence == SEEK_CUR ? s->Pos : whence == SEEK_END ? s->Size : 0;
    const std::uint64_t target = base + offset;
    if (target > s->Size)
        return toff_t(-1);
    s->Pos = std::size_t(target);
    return target;
}

int MemClose(thandle_t) {
    return 0;
}

toff_t MemSize(thandle_t h) {
    return static_cast<TTiffStream*>(h)->Size;
}

// The file is already in memory: libtiff reads uncompressed strips from it without copying.
int MemMap(thandle_t h, void** base, toff_t* size) {
    auto* s = static_cast<TTiffStream*>(h);
    *base = const_cast<std::uint8_t*>(s->Data);
    *size = s->Size;
    return 1;
}

void MemUnmap(thandle_t, void*, toff_t) {}

// Writing goes to memory: libtiff seeks back to patch offsets, and one plain write of the
// finished file lets the caller see every failure of the device.
tmsize_t OutRead(thandle_t h, void* buf, tmsize_t size) {
    auto* s = static_cast<TTiffStream*>(h);
    const qint64 available = qint64(s->Out->size()) - qint64(s->Pos);
    const qint64 n = std::min<qint64>(std::max<qint64>(available, 0), size);
    if (n > 0)
        std::memcpy(buf, s->Out->constData() + s->Pos, std::size_t(n));
    s->Pos += std::size_t(std::max<qint64>(n, 0));
    return tmsize_t(n);
}

tmsize_t OutWrite(thandle_t h, void* buf, tmsize_t size) {
    auto* s = static_cast<TTiffStream*>(h);
    const std::size_t end = s->Pos + std::size_t(size);
    if (end > std::size_t(s->Out->size()))
        s->Out->resize(qsizetype(end), '\0');
    std::memcpy(s->Out->data() + s->Pos, buf, std::size_t(size));
    s->Pos = end;
    return size;
}

toff_t OutSeek(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<TTiffStream*>(h);
    const std::uint64_t base = whence == SEEK_CUR   ? s->Pos
                               : whence == SEEK_END ? std::uint64_t(s->Out->size())
                                                    : 0;
    s->Pos = std::size_t(base + offset);
    return s->Pos;
}

toff_t OutSize(thandle_t h) {
    return toff_t(static_cast<TTiffStream*>(h)->Out->size());
}

int NoMap(thandle_t, void**, toff_t*) {
    return 0;
}

} // namespace

TIFF* OpenTiff(TTiffStream& stream, const char* mode, bool memory) {
    SilenceGlobalHandlers();
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnTiffError, &stream);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnTiffWarning, &stream);
    // Bounds what a forged strip or tile table can make libtiff allocate. Uncompressed data is
    // read from the mapped file, so only decoded strips of unusual layouts come near it.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFF* tif = memory ? TIFFClientOpenExt("picture", mode, &stream, MemRead, MemWrite, MemSeek,
                                           MemClose, MemSize, MemMap, MemUnmap, options)
                       : TIFFClientOpenExt("picture", mode, &stream, OutRead, OutWrite, OutSeek,
                                           MemClose, OutSize, NoMap, MemUnmap, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

namespace {

// How the samples of one pixel become B, G, R, A.
struct TTiffLayout {
    int Samples = 1;     // per pixel
    int Bits = 8;        // 8 or 16
    int Photometric = 0; // MINISBLACK, MINISWHITE, RGB or PALETTE
    int Alpha = -1;      // sample index of alpha, or -1
    bool Premultiplied = false;
    const std::uint16_t* Map[3] = {nullptr, nullptr, nullptr}; // palette
    int MapShift = 8; // 16-bit palette entries, or 0 for files written with 8-bit ones
};

inline std::uint8_t Unpremultiply(int c, int a) {
    if (a == 0)
        return 0;
    return std::uint8_t(std::min(255, (c * 255 + a / 2) / a));
}

template <typename TSample>
void ConvertRun(const TSample* src, TColor32* dst, int count, const TTiffLayout& l) {
    constexpr int shift = sizeof(TSample) == 2 ? 8 : 0; // 16-bit samples keep the high byte
    for (int i = 0; i < count; ++i, src += l.Samples) {
        int r, g, b;
        switch (l.Photometric) {
        case PHOTOMETRIC_MINISWHITE:
            r = g = b = 255 - (src[0] >> shift);
            break;
        case PHOTOMETRIC_PALETTE: {
            const int index = src[0];
            r = l.Map[0][index] >> l.MapShift;
            g = l.Map[1][index] >> l.MapShift;
            b = l.Map[2][index] >> l.MapShift;
            break;
        }
        case PHOTOMETRIC_RGB:
            r = src[0] >> shift;
            g = src[1] >> shift;
            b = src[2] >> shift;
            break;
        default:
            r = g = b = src[0] >> shift;
        }
        int a = 255;
        if (l.Alpha >= 0) {
            a = src[l.Alpha] >> shift;
            if (l.Premultiplied && a < 255) {
                r = Unpremultiply(r, a);
                g = Unpremultiply(g, a);
                b = Unpremultiply(b, a);
            }
        }
        dst[i] = Color32(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a));
    }
}

void Convert(const void* src, TColor32* dst, int count, const TTiffLayout& l) {
    if (l.Bits == 16)
        ConvertRun(static_cast<const std::uint16_t*>(src), dst, count, l);
    else
        ConvertRun(static_cast<const std::uint8_t*>(src), dst, count, l);
}

// The layout when the direct path can read the file, false when the general reader must.
bool DirectLayout(TIFF* tif, TTiffLayout& l) {
    std::uint16_t samples = 1, bits = 1, photometric = 0, planar = PLANARCONFIG_CONTIG;
    std::uint16_t orientation = ORIENTATION_TOPLEFT, format = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    if ((bits != 8 && bits != 16) || format != SAMPLEFORMAT_UINT || samples > 8 ||
        orientation != ORIENTATION_TOPLEFT || (planar != PLANARCONFIG_CONTIG && samples > 1))
        return false;
    int colourSamples = 0;
    switch (photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        colourSamples = 1;
        break;
    case PHOTOMETRIC_RGB:
        colourSamples = 3;
        break;
    case PHOTOMETRIC_PALETTE:
        if (bits != 8 || !TIFFGetField(tif, TIFFTAG_COLORMAP, &l.Map[0], &l.Map[1], &l.Map[2]))
            return false;
        colourSamples = 1;
        break;
    default:
        return false;
    }
    if (samples < colourSamples)
        return false;
    l.Samples = samples;
    l.Bits = bits;
    l.Photometric = photometric;
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    if (samples > colourSamples) {
        if (extraCount > 0 && extra && extra[0] != EXTRASAMPLE_UNSPECIFIED) {
            l.Alpha = colourSamples;
            l.Premultiplied = extra[0] == EXTRASAMPLE_ASSOCALPHA;
        } else if (extraCount == 0 && photometric == PHOTOMETRIC_RGB && samples == 4) {
            // Four samples without the tag: libtiff's own reader takes them as premultiplied.
            l.Alpha = 3;
            l.Premultiplied = true;
        }
    }
    if (photometric == PHOTOMETRIC_PALETTE) {
        // Old writers stored 8-bit values in the 16-bit colour map.
        bool eightBit = true;
        for (int i = 0; i < 256 && eightBit; ++i)
            eightBit = l.Map[0][i] < 256 && l.Map[1][i] < 256 && l.Map[2][i] < 256;
        l.MapShift = eightBit ? 0 : 8;
    }
    return true;
}

bool ReadStrips(TIFF* tif, Bitmap32& out, const TTiffLayout& l) {
    const std::uint64_t lineBytes = TIFFScanlineSize64(tif);
    const std::size_t need = std::size_t(out.Width()) * std::size_t(l.Samples) * (l.Bits / 8);
    if (lineBytes < need || lineBytes > 2 * need)
        return false;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes));
    for (int y = 0; y < out.Height(); ++y) {
        if (TIFFReadScanline(tif, line.data(), std::uint32_t(y), 0) < 0)
            return false;
        Convert(line.data(), out.Row(y), out.Width(), l);
    }
    return true;
}

bool ReadTiles(TIFF* tif, Bitmap32& out, const TTiffLayout& l, QString& error) {
    std::uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    const std::uint64_t tileBytes = TIFFTileSize64(tif);
    const std::uint64_t pixelBytes = std::uint64_t(l.Samples) * (l.Bits / 8);
    if (tileWidth == 0 || tileHeight == 0 || tileBytes > (std::uint64_t(64) << 20) ||
        tileBytes < std::uint64_t(tileWidth) * tileHeight * pixelBytes) {
        error =
            QStringLiteral("TIFF: unsupported tile size %1 x %2").arg(tileWidth).arg(tileHeight);
        return false;
    }
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(tileBytes));
    const std::uint32_t width = std::uint32_t(out.Width()), height = std::uint32_t(out.Height());
    for (std::uint32_t ty = 0; ty < height; ty += tileHeight)
        for (std::uint32_t tx = 0; tx < width; tx += tileWidth) {
            if (TIFFReadTile(tif, tile.data(), tx, ty, 0, 0) < 0)
                return false;
            const int runWidth = int(std::min(tileWidth, width - tx));
            const std::uint32_t rows = std::min(tileHeight, height - ty);
            for (std::uint32_t r = 0; r < rows; ++r)
                Convert(tile.data() + std::size_t(r) * tileWidth * pixelBytes,
                        out.Row(int(ty + r)) + tx, runWidth, l);
        }
    return true;
}

// libtiff's general reader: every photometric interpretation it knows, orientation applied.
// It gives R, G, B, A bytes with colour premultiplied by alpha.
bool ReadGeneral(TIFF* tif, Bitmap32& out) {
    char message[1024];
    if (!TIFFRGBAImageOK(tif, message))
        return false;
    if (!TIFFReadRGBAImageOriented(tif, std::uint32_t(out.Width()), std::uint32_t(out.Height()),
                                   reinterpret_cast<std::uint32_t*>(out.Bits()),
                                   ORIENTATION_TOPLEFT, 1))
        return false;
    TColor32* p = out.Bits();
    for (std::size_t i = 0, n = out.PixelCount(); i < n; ++i) {
        const TColor32 c = p[i]; // bytes R, G, B, A: TIFFGetR is the low byte
        const int r = int(TIFFGetR(c)), g = int(TIFFGetG(c)), b = int(TIFFGetB(c));
        const int a = int(TIFFGetA(c));
        p[i] = a == 255 ? Color32(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b))
                        : Color32(Unpremultiply(r, a), Unpremultiply(g, a), Unpremultiply(b, a),
                                  std::uint8_t(a));
    }
    return true;
}

} // namespace

bool LooksLikeTiff(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return false;
    const bool little = data[0] == 'I' && data[1] == 'I' && data[3] == 0;
    const bool big = data[0] == 'M' && data[1] == 'M' && data[2] == 0;
    const int version = little ? data[2] : big ? data[3] : 0;
    return version == 42 || version == 43; // classic or BigTIFF
}

bool ReadTiff(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error) {
    TTiffStream stream;
    stream.Data = data;
    stream.Size = size;
    TTiffCloser tif{OpenTiff(stream, "r", true)};
    const auto fail = [&](const QString& fallback) {
        error =
            QStringLiteral("TIFF: %1").arg(stream.Message.isEmpty() ? fallback : stream.Message);
        return false;
    };
    if (!tif.Tif)
        return fail(QStringLiteral("cannot open the file"));
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tif.Tif, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tif.Tif, TIFFTAG_IMAGELENGTH, &height))
        return fail(QStringLiteral("picture size missing"));
    if (!CheckPictureSize(width, height, error))
        return false;
    // Every reader below writes every pixel when it succeeds; pixel memory is touched only as
    // rows are decoded, so a forged size costs nothing before the data runs out.
    out.SetSizeUninitialized(int(width), int(height));
    TTiffLayout layout;
    bool ok;
    if (DirectLayout(tif.Tif, layout))
        ok = TIFFIsTiled(tif.Tif) ? ReadTiles(tif.Tif, out, layout, error)
                                  : ReadStrips(tif.Tif, out, layout);
    else
        ok = ReadGeneral(tif.Tif, out);
    if (!ok && error.isEmpty())
        return fail(QStringLiteral("unsupported or damaged picture data"));
    return ok;
}

bool WriteTiff(const Bitmap32& bitmap, QIODevice& device, QString& error) {
    // Depth maps as one 8-bit grey sample, other pictures as RGB or RGBA (straight alpha);
    // LZW with the horizontal predictor is read by every TIFF reader.
    const int samples = IsOpaqueGrey(bitmap) ? 1 : IsOpaque(bitmap) ? 3 : 4;
    QByteArray file;
    TTiffStream stream;
    stream.Out = &file;
    TTiffCloser tif{OpenTiff(stream, "w", false)};
    const auto fail = [&]() {
        error =
            QStringLiteral("TIFF: %1")
                .arg(stream.Message.isEmpty() ? QStringLiteral("cannot write") : stream.Message);
        return false;
    };
    if (!tif.Tif)
        return fail();
    TIFF* t = tif.Tif;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(bitmap.Width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(bitmap.Height()));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(samples));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (samples == 4) {
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    std::vector<std::uint8_t> line(std::size_t(bitmap.Width()) * std::size_t(samples));
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor32* src = bitmap.Row(y);
        std::uint8_t* d = line.data();
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor32 c = src[x];
            *d++ = RedOf(c);
            if (samples > 1) {
                *d++ = GreenOf(c);
                *d++ = BlueOf(c);
            }
            if (samples == 4)
                *d++ = AlphaOf(c);
        }
        if (TIFFWriteScanline(t, line.data(), std::uint32_t(y), 0) < 0)
            return fail();
    }
    if (!TIFFWriteDirectory(t))
        return fail();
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
