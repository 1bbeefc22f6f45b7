/*
 * Builds small PNG, JPEG, TIFF and GIF files in memory by driving libpng, libjpeg, libtiff and
 * giflib directly, and adds helpers for comparing and storing pictures in tests. For PNG, JPEG and
 * TIFF, the caller supplies a TSampleFn that returns the channel values of each pixel. RowSamples
 * joins these values into a row, PackRow packs the row to the file's bit depth, and the row goes
 * to the library. The encoded bytes reach a QByteArray through a write callback (PNG, GIF), a
 * memory destination (JPEG) or a temporary file that is read back (TIFF).
 */
#include "CodecFixtures.h"

#include <QFile>
#include <QTemporaryFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace {

// libpng write callback: png_set_write_fn registers the QByteArray as the io pointer, and each
// chunk of encoded bytes is appended to it as it is produced.
void PngAppend(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), qsizetype(count));
}

// Packs samples of `bits` bits, most significant first, big-endian for 16 bits.
std::vector<std::uint8_t> PackRow(const std::vector<int>& samples, int bits) {
    // Rounds up to whole bytes: 5 samples of 2 bits make 10 bits, so (10 + 7) / 8 = 2 bytes. The
    // bytes start zeroed because the sub-byte path ORs bits into them.
    std::vector<std::uint8_t> row((samples.size() * std::size_t(bits) + 7) / 8, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int v = samples[i];
        if (bits == 16) {
            row[2 * i] = std::uint8_t(v >> 8);
            row[2 * i + 1] = std::uint8_t(v);
        } else if (bits == 8) {
            row[i] = std::uint8_t(v);
        } else {
            const std::size_t bit = i * std::size_t(bits);
            // With bits = 2 and i = 3, bit = 6 and the shift is 8 - 2 - 6 = 0, so the sample fills
            // the low two bits of byte 0. Sample i = 4 starts byte 1 with a shift of 6. Samples
            // are shifted without masking, so each one must already fit in bits.
            row[bit / 8] |= std::uint8_t(v << (8 - bits - int(bit % 8)));
        }
    }
    return row;
}

// The number of values per pixel is whatever the callback returns; it is not checked against the
// channel count.
std::vector<int> RowSamples(int width, int y, const TSampleFn& samples) {
    std::vector<int> row;
    for (int x = 0; x < width; ++x) {
        const std::vector<int> s = samples(x, y);
        row.insert(row.end(), s.begin(), s.end());
    }
    return row;
}

} // namespace

QByteArray MakePng(const TPngSpec& spec, const TSampleFn& samples) {
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Once this point is set, libpng long-jumps back here on any error; the structs are released
    // and the error becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png fixture");
    }
    png_set_write_fn(png, &out, PngAppend, nullptr);
    png_set_IHDR(png, info, png_uint_32(spec.Width), png_uint_32(spec.Height), spec.BitDepth,
                 spec.ColorType, spec.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    // The RGB of each palette colour goes to PLTE and its alpha byte to tRNS, one alpha per entry.
    for (TColor32 c : spec.Palette) {
        palette.push_back(png_color{RedOf(c), GreenOf(c), BlueOf(c)});
        alphas.push_back(AlphaOf(c));
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    png_color_16 key{};
    // Gray always takes the first value; red, green and blue are set only when three values are
    // given. Passing a null alpha array with a colour key writes a key-style tRNS.
    if (!spec.TransparentKey.empty()) {
        key.gray = png_uint_16(spec.TransparentKey[0]);
        if (spec.TransparentKey.size() == 3) {
            key.red = png_uint_16(spec.TransparentKey[0]);
            key.green = png_uint_16(spec.TransparentKey[1]);
            key.blue = png_uint_16(spec.TransparentKey[2]);
        }
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // A value of -1 leaves the filter choice to libpng.
    if (spec.Filters >= 0)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, spec.Filters);
    // The header chunks must be written before any image rows.
    png_write_info(png, info);
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_bytep> rowPointers;
    // All rows are built before writing because png_write_image takes the whole image, which Adam7
    // interlacing needs for its passes.
    for (int y = 0; y < spec.Height; ++y)
        rows.push_back(PackRow(RowSamples(spec.Width, y, samples), spec.BitDepth));
    for (auto& r : rows)
        rowPointers.push_back(r.data());
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

QByteArray MakeJpeg(const TJpegSpec& spec, const TSampleFn& samples) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer itself and fills buffer and size when
    // compression finishes; the buffer is released with std::free after it is copied.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(spec.Width);
    cinfo.image_height = JDIMENSION(spec.Height);
    // Cmyk and Ycck both feed four components as CMYK input; only the stored colour space differs.
    const bool cmyk = spec.Kind == TJpegKind::Cmyk || spec.Kind == TJpegKind::Ycck;
    cinfo.input_components = spec.Kind == TJpegKind::Grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = spec.Kind == TJpegKind::Grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // jpeg_set_defaults derives its settings from in_color_space, so that must be set first. The
    // YCCK override must come after it, or the defaults would replace it.
    jpeg_set_defaults(&cinfo);
    if (spec.Kind == TJpegKind::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, spec.Quality, TRUE);
    if (spec.Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < spec.Height; ++y) {
        // JPEG samples are always 8 bits here.
        std::vector<std::uint8_t> row = PackRow(RowSamples(spec.Width, y, samples), 8);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

QByteArray MakeTiff(const TTiffSpec& spec, const TSampleFn& samples) {
    // libtiff writes by path, so the file goes through a temporary file, which is deleted when
    // temp is destroyed. The file must be opened first so that it exists and has a name.
    QTemporaryFile temp;
    if (!temp.open())
        throw std::runtime_error("tiff fixture: temp file");
    const QByteArray path = QFile::encodeName(temp.fileName());
    TIFF* tif = TIFFOpen(path.constData(), "w");
    if (!tif)
        throw std::runtime_error("tiff fixture: open");
    // Each pass writes one directory (page); the fields are set again for every page.
    for (int page = 0; page < (spec.SecondPage ? 2 : 1); ++page) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, spec.Width);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, spec.Height);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spec.SamplesPerPixel);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, spec.BitsPerSample);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, spec.Photometric);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, spec.Compression);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG,
                     spec.Separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
        if (spec.ExtraSample >= 0) {
            const uint16_t extra = uint16_t(spec.ExtraSample);
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
        if (!spec.Palette.empty()) {
            // The colour map always has 256 entries of 16 bits. Each 8-bit channel is scaled by
            // 257 so that 255 becomes 65535; entries beyond the palette stay black.
            std::vector<uint16_t> r(256), g(256), b(256);
            for (std::size_t i = 0; i < spec.Palette.size() && i < 256; ++i) {
                r[i] = uint16_t(RedOf(spec.Palette[i]) * 257);
                g[i] = uint16_t(GreenOf(spec.Palette[i]) * 257);
                b[i] = uint16_t(BlueOf(spec.Palette[i]) * 257);
            }
            TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
        }
        // With separate planes, each plane carries one sample per pixel. Contiguous data is one
        // plane carrying every sample.
        const int planes = spec.Separate ? spec.SamplesPerPixel : 1;
        const int perPlane = spec.Separate ? 1 : spec.SamplesPerPixel;
        // Samples of plane p of one pixel (the second page is inverted to tell it apart).
        const auto pixel = [&](int x, int y, int p) {
            // With 8 bits per sample, the inversion turns v into 255 - v.
            std::vector<int> s = samples(x, y);
            if (page == 1)
                for (int& v : s)
                    v = (1 << spec.BitsPerSample) - 1 - v;
            if (!spec.Separate)
                return s;
            return std::vector<int>{s[std::size_t(p)]};
        };
        if (spec.Tiled) {
            // Tiles cover the picture in 16-pixel steps; positions past the right or bottom edge
            // are padded with perPlane zero samples, so every tile is full.
            const int tile = 16;
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, tile);
            TIFFSetField(tif, TIFFTAG_TILELENGTH, tile);
            for (int p = 0; p < planes; ++p)
                for (int ty = 0; ty < spec.Height; ty += tile)
                    for (int tx = 0; tx < spec.Width; tx += tile) {
                        std::vector<std::uint8_t> buf;
                        for (int y = ty; y < ty + tile; ++y) {
                            std::vector<int> row;
                            for (int x = tx; x < tx + tile; ++x) {
                                std::vector<int> s =
                                    x < spec.Width && y < spec.Height
                                        ? pixel(x, y, p)
                                        : std::vector<int>(std::size_t(perPlane), 0);
                                row.insert(row.end(), s.begin(), s.end());
                            }
                            std::vector<std::uint8_t> packed = PackRow(row, spec.BitsPerSample);
                            if (spec.BitsPerSample == 16) // TIFF samples in machine order
                                for (std::size_t i = 0; i + 1 < packed.size(); i += 2)
                                    std::swap(packed[i], packed[i + 1]);
                            buf.insert(buf.end(), packed.begin(), packed.end());
                        }
                        // The tile is addressed by its top-left pixel, depth 0 and sample plane p.
                        TIFFWriteTile(tif, buf.data(), uint32_t(tx), uint32_t(ty), 0, uint16_t(p));
                    }
        } else {
            // Rows go out in order, plane by plane: every row of plane 0 before plane 1, the order
            // libtiff needs for separate scanlines.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, spec.RowsPerStrip);
            for (int p = 0; p < planes; ++p)
                for (int y = 0; y < spec.Height; ++y) {
                    std::vector<int> row;
                    for (int x = 0; x < spec.Width; ++x) {
                        std::vector<int> s = pixel(x, y, p);
                        row.insert(row.end(), s.begin(), s.end());
                    }
                    std::vector<std::uint8_t> packed = PackRow(row, spec.BitsPerSample);
                    if (spec.BitsPerSample == 16)
                        for (std::size_t i = 0; i + 1 < packed.size(); i += 2)
                            std::swap(packed[i], packed[i + 1]);
                    TIFFWriteScanline(tif, packed.data(), uint32_t(y), uint16_t(p));
                }
        }
        // Closes this page; a second pass starts a new directory.
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    // The file is read back only after TIFFClose, so every page is written out.
    QFile f(temp.fileName());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

namespace {
// giflib write callback: UserData is the QByteArray given to EGifOpen. Returning count reports
// that the whole chunk was taken.
int GifAppend(GifFileType* gif, const GifByteType* data, int count) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), count);
    return count;
}
} // namespace

QByteArray MakeGif(int screenWidth, int screenHeight, const std::vector<TColor32>& palette,
                   const std::vector<TGifFrame>& frames) {
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifAppend, &error);
    if (!gif)
        throw std::runtime_error("gif fixture: open");
    // Picks the smallest power-of-two table that holds the palette, with a minimum of 1 bit: 5
    // colours give bits = 3 and 8 entries, the last three black.
    int bits = 1;
    while ((1 << bits) < int(palette.size()))
        ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i])};
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    // Sets the file version to GIF89a, which the graphics control extension requires.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, bits, 0, map);
    for (const TGifFrame& frame : frames) {
        // A control block is written only for frames with a transparent index; it precedes its
        // image descriptor.
        if (frame.Transparent >= 0) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
            gcb.TransparentColor = frame.Transparent;
            GifByteType ext[4];
            const size_t n = EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        }
        // No local colour map, so every frame uses the global table.
        EGifPutImageDesc(gif, frame.Left, frame.Top, frame.Width, frame.Height, frame.Interlaced,
                         nullptr);
        // Interlaced frames are stored in the four-pass row order.
        std::vector<int> order;
        if (frame.Interlaced) {
            // For a height of 10, the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
            const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (int y = starts[p]; y < frame.Height; y += steps[p])
                    order.push_back(y);
        } else {
            for (int y = 0; y < frame.Height; ++y)
                order.push_back(y);
        }
        for (int y : order) {
            // Indices must hold Width x Height entries; row y is the slice starting at y x Width.
            std::vector<GifPixelType> line(frame.Indices.begin() + std::ptrdiff_t(y) * frame.Width,
                                           frame.Indices.begin() +
                                               std::ptrdiff_t(y + 1) * frame.Width);
            EGifPutLine(gif, line.data(), frame.Width);
        }
    }
    // Closing writes the trailer and frees gif; the colour map is freed afterwards.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

bool NearColour(TColor32 a, TColor32 b, int tolerance) {
    // Each of the four bytes is compared on its own: with a tolerance of 2, bytes 100 and 103 fail
    // even if the other bytes match.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

bool NearPicture(const Bitmap32& a, const Bitmap32& b, int tolerance) {
    // Pictures of different sizes are never near.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (std::size_t i = 0; i < a.PixelCount(); ++i)
        if (!NearColour(a.Bits()[i], b.Bits()[i], tolerance))
            return false;
    return true;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Succeeds only when every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Bitmap32 MakeDepthMap(int width, int height) {
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, DepthGrey((x * 7 + y * 13 + (x * y) / 5) & 0xFF));
    return b;
}

Bitmap32 MakeColourPicture(int width, int height, bool opaque) {
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y,
                       Color32(std::uint8_t(x * 11 + y), std::uint8_t(y * 17 + 3),
                               std::uint8_t(x * y + 40),
                               opaque ? 255 : std::uint8_t(x * 29 + y * 7)));
    return b;
}
