// Picture readers on hostile bytes. The target "picture" goes through the content sniffing of
// ReadPictureBytes; the others call one codec's reader directly, so the fuzzer spends no effort
// on the signature and also feeds each reader bytes of other formats.
//
// Beyond not crashing, a successful read must give a picture within the size limits whose every
// pixel the reader wrote (decoding into bitmaps filled with different colours gives the same
// picture), and a lossless format must read back what its writer made of the picture.

#include "files/PictureCodecs.h"
#include "fuzz/FuzzCheck.h"

#include <QBuffer>

#include <cstring>
#include <string_view>
#include <unordered_set>

namespace {

using TReader = bool (*)(const std::uint8_t*, std::size_t, Bitmap32&, QString&);
using TWriter = bool (*)(const Bitmap32&, QIODevice&, QString&);

bool ReadSniffed(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error) {
    return ReadPictureBytes(data, size, false, out, error);
}

struct TCodec {
    std::string_view Name;
    TReader Reader;
    TWriter Writer; // lossless writer of the same format, or nullptr
};

// Writers through lambdas, so that settings the writers take beyond these keep their defaults.
constexpr TCodec kCodecs[] = {
    {"picture", ReadSniffed, nullptr},
    {"jpeg", ReadJpeg, nullptr},
    {"png", ReadPng, [](const Bitmap32& b, QIODevice& d, QString& e) { return WritePng(b, d, e); }},
    {"tiff", ReadTiff,
     [](const Bitmap32& b, QIODevice& d, QString& e) { return WriteTiff(b, d, e); }},
    {"bmp", ReadBmp, [](const Bitmap32& b, QIODevice& d, QString& e) { return WriteBmp(b, d, e); }},
    {"gif", ReadGif, [](const Bitmap32& b, QIODevice& d, QString& e) { return WriteGif(b, d, e); }},
};

const TCodec& ThisCodec() {
    static const TCodec* codec = [] {
        for (const TCodec& c : kCodecs)
            if (c.Name == TSN_FUZZ_NAME)
                return &c;
        FuzzCheckFailed("a codec named " TSN_FUZZ_NAME, __FILE__, __LINE__);
    }();
    return *codec;
}

// Pictures are read again and round-tripped up to these sizes: enough for every layout the
// fuzzer finds, without spending its time (and memory: a few bytes of run-length data may
// rightly describe a gigabyte of pixels) on copies of huge pictures.
constexpr std::size_t kRereadPixels = 1 << 22;
constexpr std::size_t kRoundTripPixels = 1 << 16;

bool SamePicture(const Bitmap32& a, const Bitmap32& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Bits(), b.Bits(), a.PixelCount() * sizeof(TColor32)) == 0;
}

// The GIF writer keeps colours exactly while a picture has at most 256 of them (every alpha
// below 128 counting as one transparent colour).
bool GifKeepsColours(const Bitmap32& b) {
    std::unordered_set<TColor32> keys;
    for (std::size_t i = 0; i < b.PixelCount(); ++i) {
        const TColor32 c = b.Bits()[i];
        keys.insert(AlphaOf(c) < 128 ? 0 : c);
        if (keys.size() > 256)
            return false;
    }
    return true;
}

void CheckRoundTrip(const TCodec& codec, const Bitmap32& picture) {
    if (!codec.Writer || picture.PixelCount() > kRoundTripPixels)
        return;
    if (codec.Reader == ReadGif && !GifKeepsColours(picture))
        return;
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    FUZZ_CHECK(codec.Writer(picture, buffer, error));
    Bitmap32 back;
    FUZZ_CHECK(codec.Reader(reinterpret_cast<const std::uint8_t*>(file.constData()),
                            std::size_t(file.size()), back, error));
    if (codec.Reader == ReadGif) {
        // Transparent pixels come back as 0 whatever colour they had.
        Bitmap32 expected = picture;
        for (std::size_t i = 0; i < expected.PixelCount(); ++i)
            if (AlphaOf(expected.Bits()[i]) < 128)
                expected.Bits()[i] = 0;
            else
                expected.Bits()[i] |= 0xFF000000u;
        FUZZ_CHECK(SamePicture(back, expected));
    } else {
        FUZZ_CHECK(SamePicture(back, picture));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TCodec& codec = ThisCodec();
    Bitmap32 picture;
    QString error;
    if (!codec.Reader(data, size, picture, error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    QString sizeError;
    FUZZ_CHECK(CheckPictureSize(picture.Width(), picture.Height(), sizeError));
    FUZZ_CHECK(error.isEmpty());

    // Read again into bitmaps of the picture's size whose pixels hold two different colours:
    // a reader that leaves pixels unwritten shows them as a difference.
    if (picture.PixelCount() > kRereadPixels)
        return 0;
    for (const TColor32 fill : {0x00000000u, 0xFFFFFFFFu}) {
        Bitmap32 again(picture.Width(), picture.Height(), fill);
        FUZZ_CHECK(codec.Reader(data, size, again, error));
        FUZZ_CHECK(SamePicture(again, picture));
    }
    if (codec.Reader == ReadSniffed) {
        // The JPEG-only read takes JPEG content and nothing else, and gives the same picture.
        Bitmap32 jpeg;
        const bool isJpeg = LooksLikeJpeg(data, size);
        FUZZ_CHECK(ReadPictureBytes(data, size, true, jpeg, error) == isJpeg);
        FUZZ_CHECK(!isJpeg || SamePicture(jpeg, picture));
    }
    CheckRoundTrip(codec, picture);
    return 0;
}
