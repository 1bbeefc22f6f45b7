#include "files/PictureCodecs.h"

#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include <jerror.h>

// libjpeg reports fatal errors through error_exit, which must not return. It is compiled as C,
// so it jumps back with longjmp rather than unwinding C++ frames: the functions that call
// setjmp below hold no C++ objects with destructors, and everything they allocate lives in
// their callers.

namespace {

struct TJpegError {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

// Warnings are silent, except that running out of data is an error: the decoder would
// otherwise pad a truncated file with grey and call it a picture.
void OnJpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0)
        return;
    if (cinfo->err->msg_code == JWRN_JPEG_EOF)
        OnJpegErrorExit(cinfo);
    cinfo->err->num_warnings++;
}

void InitError(TJpegError& err) {
    jpeg_std_error(&err.Pub);
    err.Pub.error_exit = OnJpegErrorExit;
    err.Pub.emit_message = OnJpegMessage;
    err.Message[0] = '\0';
}

// CMYK rows (as the decoder gives them, four bytes per pixel) into BGRA in place. Files with
// an Adobe marker store the inks inverted (255 = no ink), as Photoshop writes them.
void CmykRowToBgra(std::uint8_t* p, int width, bool inverted) {
    for (int x = 0; x < width; ++x, p += 4) {
        int c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        p[0] = std::uint8_t(Div255Round(y * k));
        p[1] = std::uint8_t(Div255Round(m * k));
        p[2] = std::uint8_t(Div255Round(c * k));
        p[3] = 255;
    }
}

TDecodeResult DecodeJpeg(const std::uint8_t* data, std::size_t size, Bitmap32* out, TJpegError* err,
                         QString* sizeError) {
    jpeg_decompress_struct cinfo;
    cinfo.err = &err->Pub;
    if (setjmp(err->Jump)) {
        jpeg_destroy_decompress(&cinfo);
        return TDecodeResult::Failed;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!CheckPictureSize(cinfo.image_width, cinfo.image_height, *sizeError)) {
        jpeg_destroy_decompress(&cinfo);
        return TDecodeResult::TooLarge;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // The decoder writes B, G, R, 255 straight into the bitmap rows; CMYK has the same four
    // bytes per pixel and is converted row by row while still in the cache.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return TDecodeResult::Failed;
    }
    try {
        out->SetSizeUninitialized(int(cinfo.output_width), int(cinfo.output_height));
    } catch (...) {
        jpeg_destroy_decompress(&cinfo);
        return TDecodeResult::NoMemory;
    }
    const bool inverted = cinfo.saw_Adobe_marker;
    const int width = int(cinfo.output_width);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int first = int(cinfo.output_scanline);
        JSAMPROW rows[16];
        const int want = std::min<int>(16, int(cinfo.output_height) - first);
        for (int i = 0; i < want; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(out->Row(first + i));
        const int got = int(jpeg_read_scanlines(&cinfo, rows, JDIMENSION(want)));
        if (cmyk)
            for (int i = 0; i < got; ++i)
                CmykRowToBgra(rows[i], width, inverted);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return TDecodeResult::Ok;
}

// Streams the compressed data to a device in blocks.
struct TJpegDestination {
    jpeg_destination_mgr Pub;
    QIODevice* Device;
    JOCTET Buffer[65536];
};

void InitDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
    dest->Pub.next_output_byte = dest->Buffer;
    dest->Pub.free_in_buffer = sizeof dest->Buffer;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
    if (dest->Device->write(reinterpret_cast<const char*>(dest->Buffer), sizeof dest->Buffer) !=
        qint64(sizeof dest->Buffer))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
    const qint64 n = qint64(sizeof dest->Buffer - dest->Pub.free_in_buffer);
    if (n > 0 && dest->Device->write(reinterpret_cast<const char*>(dest->Buffer), n) != n)
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// grey: write one grey component from the red bytes (greyRow holds one row); otherwise the
// BGRA rows go to the encoder as they are (alpha is dropped).
bool EncodeJpeg(const Bitmap32* bitmap, TJpegDestination* dest, int quality, bool grey,
                std::uint8_t* greyRow, TJpegError* err) {
    jpeg_compress_struct cinfo;
    cinfo.err = &err->Pub;
    if (setjmp(err->Jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest->Pub.init_destination = InitDestination;
    dest->Pub.empty_output_buffer = EmptyOutputBuffer;
    dest->Pub.term_destination = TermDestination;
    cinfo.dest = &dest->Pub;
    cinfo.image_width = JDIMENSION(bitmap->Width());
    cinfo.image_height = JDIMENSION(bitmap->Height());
    cinfo.input_components = grey ? 1 : 4;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const TColor32* src = bitmap->Row(int(cinfo.next_scanline));
        JSAMPROW row;
        if (grey) {
            for (int x = 0; x < bitmap->Width(); ++x)
                greyRow[x] = RedOf(src[x]);
            row = greyRow;
        } else {
            // The encoder only reads its input rows.
            row = reinterpret_cast<JSAMPROW>(const_cast<TColor32*>(src));
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool LooksLikeJpeg(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool ReadJpeg(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error) {
    TJpegError err;
    InitError(err);
    return DecodeOutcome(DecodeJpeg(data, size, &out, &err, &error), "JPEG", err.Message, error);
}

bool WriteJpeg(const Bitmap32& bitmap, QIODevice& device, int quality, QString& error) {
    // A depth map is written as one grey component: a third of the data, and no colour
    // noise between red, green and blue after the lossy round trip.
    const bool grey = IsOpaqueGrey(bitmap);
    std::vector<std::uint8_t> greyRow(grey ? std::size_t(bitmap.Width()) : 0);
    auto dest = std::make_unique<TJpegDestination>();
    dest->Device = &device;
    TJpegError err;
    InitError(err);
    if (EncodeJpeg(&bitmap, dest.get(), quality, grey, greyRow.data(), &err))
        return true;
    error = err.Pub.msg_code == JERR_FILE_WRITE
                ? device.errorString()
                : QStringLiteral("JPEG: %1").arg(QString::fromLocal8Bit(err.Message));
    return false;
}
