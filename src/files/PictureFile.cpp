/*
 * Loads picture files into a Bitmap32 and saves them from one. Loading reads the whole file into
 * memory with TFileBytes, picks a decoder by the file's content in ReadPictureBytes, and then
 * either decodes straight into the caller's bitmap or moves a fresh picture in with TakePicture.
 * Saving first builds a TPictureWriter closure from the name's extension (PictureWriter,
 * AnimatedGifWriter) and then runs it through WriteFileAtomically, so the checks and their
 * messages come before any file is touched. Each failure ends as false with a quoted file name and
 * a reason, and only when the caller passed an error pointer.
 */
#include "files/PictureFile.h"

#include "base/AtomicFileWrite.h"
#include "base/FilePath.h"
#include "files/PictureCodecs.h"
#include "texts/Text.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <new>
#include <thread>
#include <utility>

namespace {

// Larger files are refused before reading: a picture of the largest accepted size as 16-bit
// RGBA without compression stays well below it.
constexpr qint64 kMaxPictureFileBytes = qint64(4) << 30;

// A file's bytes for the readers. The file is read, not mapped: another program truncating it
// while it is decoded must not bring the editor down.
class TFileBytes {
public:
    // The checks run from cheap to costly, and each one leaves the first reason that applies in
    // error. The whole file is then read into FBytes, so the readers never see the file change
    // underneath them.
    bool Open(const QString& fileName, QString& error) {
        if (fileName.isEmpty()) {
            error = QStringLiteral("no file name given");
            return false;
        }
        const QFileInfo info(fileName);
        if (!info.exists()) {
            error = QStringLiteral("file not found");
            return false;
        }
        if (info.isDir()) {
            error = QStringLiteral("is a folder, not a file");
            return false;
        }
        // Devices and pipes could block or never end; pictures are regular files.
        if (!info.isFile()) {
            error = QStringLiteral("not a regular file");
            return false;
        }
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        const qint64 size = file.size();
        if (size <= 0) {
            error = QStringLiteral("file is empty");
            return false;
        }
        if (size > kMaxPictureFileBytes) {
            error = QStringLiteral("file too large (%1 bytes)").arg(size);
            return false;
        }
        // size is between 1 byte and 4 GiB here, so the resize cannot be asked for a negative or
        // unbounded amount.
        FBytes.resize(size);
        qint64 done = 0;
        // read may return fewer bytes than asked, so it loops. A return of 0 or less stops the
        // loop, leaving done short of size.
        while (done < size) {
            const qint64 n = file.read(FBytes.data() + done, size - done);
            if (n <= 0)
                break;
            done += n;
        }
        // A short read with no device error means the file shrank after size() was taken.
        if (done != size) {
            error = file.error() != QFileDevice::NoError
                        ? file.errorString()
                        : QStringLiteral("file changed while it was read");
            return false;
        }
        return true;
    }
    const std::uint8_t* Data() const {
        return reinterpret_cast<const std::uint8_t*>(FBytes.constData());
    }
    std::size_t Size() const { return std::size_t(FBytes.size()); }

private:
    QByteArray FBytes;
};

QString LoadMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("\"%1\" cannot be read: %2").arg(fileName, reason);
}

// Hands a decoded picture to the caller's bitmap, keeping what belongs to the bitmap object
// rather than to the picture (its change handler, master alpha and draw mode).
void TakePicture(Bitmap32& bitmap, Bitmap32&& picture) {
    // The move assignment below replaces the handler, master alpha and draw mode along with the
    // pixels. They are taken out first and put back afterwards.
    auto handler = std::move(bitmap.OnChange);
    const int masterAlpha = bitmap.MasterAlpha();
    const TDrawMode drawMode = bitmap.DrawMode();
    bitmap = std::move(picture);
    bitmap.OnChange = std::move(handler);
    bitmap.SetMasterAlpha(masterAlpha);
    bitmap.SetDrawMode(drawMode);
    bitmap.ResetClipRect();
}

// Reads and decodes a file into picture; an allocation failure is a failed read.
bool ReadPictureFile(const QString& fileName, bool jpegOnly, Bitmap32& picture, QString& reason,
                     const TPictureLoadOptions& options = {}) {
    // bad_alloc from the byte buffer or from a decoder is turned into a reason here rather than
    // escaping to the caller.
    try {
        TFileBytes bytes;
        if (!bytes.Open(fileName, reason))
            return false;
        // hardware_concurrency may return 0, which gives false. With 4 processors and
        // DecodesBeside 2, 4 > 3 gives true; with DecodesBeside 3 it gives false.
        const int processors = int(std::thread::hardware_concurrency());
        return ReadPictureBytes(bytes.Data(), bytes.Size(), jpegOnly, picture, reason,
                                processors > 1 + options.DecodesBeside);
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("not enough memory for the picture");
        return false;
    }
}

// Always returns false, so callers can return its result directly. A null error means the caller
// wants no message.
bool SetError(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

QString SaveMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("\"%1\" cannot be written: %2").arg(fileName, reason);
}

} // namespace

TFileExtTyp GetFileTyp(const QString& fileName) {
    static const struct {
        const char* Ext;
        TFileExtTyp Typ;
    } table[] = {{".jpg", fet_JPG}, {".jpeg", fet_JPEG}, {".jps", fet_JPS}, {".mpo", fet_MPO},
                 {".bmp", fet_BMP}, {".png", fet_PNG},   {".tif", fet_TIF}, {".gif", fet_GIF}};
    // The extension is what follows the last dot of the name itself, never of a folder.
    const QString name = FileNameOf(fileName);
    // Only the file name itself is searched, so "a.b/pic" has no extension. "x.tar.PNG" gives
    // ".png" after toLower, which maps to fet_PNG.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return fet_None;
    const QString ext = name.mid(dot).toLower();
    for (const auto& entry : table)
        if (ext == QLatin1String(entry.Ext))
            return entry.Typ;
    return fet_None;
}

// Only the JPEG-like types get quality 98; for any other type JPG_Kompression is left as it was.
void TFileTypAdjustData::SetDefault(TFileExtTyp aFEType) {
    FEType = aFEType;
    if (FEType == fet_JPG || FEType == fet_JPS || FEType == fet_MPO)
        JPG_Kompression = 98;
}

// Types other than JPG, JPS and MPO report 100, whatever JPG_Kompression holds.
int TFileTypAdjustData::GetQuality() const {
    if (FEType == fet_JPG || FEType == fet_JPS || FEType == fet_MPO)
        return JPG_Kompression;
    return 100;
}

bool ReadPictureBytes(const std::uint8_t* data, std::size_t size, bool jpegOnly, Bitmap32& out,
                      QString& error, bool spareProcessor) {
    using TReader = std::function<bool(const std::uint8_t*, std::size_t, Bitmap32&, QString&)>;
    TReader reader;
    // The reader signature has no spareProcessor, so the lambda captures it and passes it to the
    // five-argument ReadPng.
    const auto readPng = [spareProcessor](const std::uint8_t* d, std::size_t n, Bitmap32& o,
                                          QString& e) {
        return ReadPng(d, n, o, e, spareProcessor);
    };
    // JPEG content goes to the JPEG decoder whatever the name says, so JPS and MPO files give
    // the first picture they hold; the other formats are told apart by their signature.
    if (LooksLikeJpeg(data, size))
        reader = ReadJpeg;
    else if (jpegOnly)
        reader = nullptr;
    else if (LooksLikePng(data, size))
        reader = readPng;
    else if (LooksLikeTiff(data, size))
        reader = ReadTiff;
    else if (LooksLikeBmp(data, size))
        reader = ReadBmp;
    else if (LooksLikeGif(data, size))
        reader = ReadGif;
    // reader stays empty when jpegOnly is set and the content is not JPEG, or when no signature
    // matches.
    if (!reader) {
        error =
            jpegOnly ? QStringLiteral("not a JPEG file") : QStringLiteral("unknown picture format");
        return false;
    }
    // ReadPictureBytes is also called without ReadPictureFile, so it catches allocation failures
    // itself.
    try {
        return reader(data, size, out, error);
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("not enough memory for the picture");
        return false;
    }
}

// A side of 0 or less is refused before the product is formed. With both sides at most 100000,
// width * height is at most 1e10 and fits in int64. 100000 x 3000 = 3e8 passes the side test but
// exceeds 2^28 = 268435456, so it is refused.
bool CheckPictureSize(std::int64_t width, std::int64_t height, QString& error) {
    if (width <= 0 || height <= 0) {
        error = QStringLiteral("picture has no pixels (%1 x %2)").arg(width).arg(height);
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
        error = QStringLiteral("picture too large (%1 x %2)").arg(width).arg(height);
        return false;
    }
    return true;
}

// TooLarge returns false and leaves error as CheckPictureSize set it; the function does not write
// it.
bool DecodeOutcome(TDecodeResult result, const char* codec, const char* libraryMessage,
                   QString& error) {
    switch (result) {
    case TDecodeResult::Ok:
        return true;
    case TDecodeResult::Failed:
        // An empty or null library message becomes "unsupported picture", so the reason is never
        // just "JPEG: ".
        error = QStringLiteral("%1: %2").arg(QLatin1String(codec),
                                             libraryMessage && libraryMessage[0]
                                                 ? QString::fromLocal8Bit(libraryMessage)
                                                 : QStringLiteral("unsupported picture"));
        return false;
    case TDecodeResult::TooLarge:
        return false;
    case TDecodeResult::NoMemory:
        error = QStringLiteral("not enough memory for the picture");
        return false;
    }
    // Reached only by a value outside the four enumerators.
    return false;
}

bool IsOpaqueGrey(const Bitmap32& bitmap) {
    const TColor32* p = bitmap.Bits();
    const std::size_t n = bitmap.PixelCount();
    // Blocks without a way out inside them, which the compiler turns into vector code: every
    // save of a depth map asks this of every pixel.
    constexpr std::size_t kBlock = 1024;
    // differs collects XOR bits over a block. For 0xFF808080 the ideal word is 0xFF808080 and the
    // XOR is 0. For 0xFF808180 green differs, so differs is nonzero. An empty bitmap returns
    // false.
    for (std::size_t i = 0; i < n; i += kBlock) {
        const std::size_t end = std::min(n, i + kBlock);
        TColor32 differs = 0;
        for (std::size_t j = i; j < end; ++j) {
            // Opaque grey means the three colour bytes equal the blue one and alpha is 255.
            const TColor32 c = p[j];
            const TColor32 blue = c & 0xFFu;
            differs |= c ^ (0xFF000000u | blue | blue << 8 | blue << 16);
        }
        if (differs != 0)
            return false;
    }
    return n > 0;
}

bool IsOpaque(const Bitmap32& bitmap) {
    const TColor32* p = bitmap.Bits();
    const std::size_t n = bitmap.PixelCount();
    // ANDing all pixels keeps the alpha byte at 0xFF only if every pixel has alpha 255. An empty
    // bitmap returns true.
    TColor32 all = 0xFF000000u;
    for (std::size_t i = 0; i < n; ++i)
        all &= p[i];
    return all == 0xFF000000u;
}

// The reason is dropped. On failure, bitmap is not touched, because decoding goes into picture.
bool LoadJpeg(Bitmap32& bitmap, const QString& fileName) {
    Bitmap32 picture;
    QString reason;
    if (!ReadPictureFile(fileName, true, picture, reason))
        return false;
    TakePicture(bitmap, std::move(picture));
    return true;
}

bool LoadPictureFile(Bitmap32& bitmap, const QString& fileName, QString* error) {
    return LoadPictureFile(bitmap, fileName, error, TPictureLoadOptions{});
}

bool LoadPictureFile(Bitmap32& bitmap, const QString& fileName, QString* error,
                     const TPictureLoadOptions& options) {
    QString reason;
    // In place, the reader writes into the caller's bitmap, so after a failure the bitmap may
    // already differ from what it was. The other path leaves it unchanged on failure.
    if (options.InPlace) {
        if (!ReadPictureFile(fileName, false, bitmap, reason, options))
            return SetError(error, LoadMessage(fileName, reason));
        bitmap.ResetClipRect();
        return true;
    }
    Bitmap32 picture;
    if (!ReadPictureFile(fileName, false, picture, reason, options))
        return SetError(error, LoadMessage(fileName, reason));
    TakePicture(bitmap, std::move(picture));
    return true;
}

bool SavePictureFile(const Bitmap32& bitmap, const QString& fileName, QString* error) {
    return SavePictureFile(bitmap, fileName, error, TPictureSaveOptions{});
}

TPictureWriter PictureWriter(const Bitmap32& bitmap, const QString& fileName, QString* error,
                             const TPictureSaveOptions& options) {
    TFileTypAdjustData adjust;
    adjust.SetDefault(GetFileTyp(fileName));
    // Of the JPEG types only fet_JPG is written. fet_JPEG (".jpeg"), fet_JPS, fet_MPO and unknown
    // extensions take the format error.
    switch (adjust.FEType) {
    case fet_BMP:
    case fet_PNG:
    case fet_TIF:
    case fet_GIF:
    case fet_JPG:
        break;
    default:
        SetError(error, FormatText(t_ErrorFileFomat, {FileNameOf(fileName)}));
        return {};
    }
    // The type is checked first, so an empty bitmap with a wrong extension reports the format
    // error.
    if (bitmap.Empty()) {
        SetError(error, SaveMessage(fileName, QStringLiteral("the picture is empty")));
        return {};
    }
    // bitmap is captured by reference, so it must outlive the writer. Quality is 98 for fet_JPG by
    // SetDefault. The default branch is reached only by fet_JPG.
    return [&bitmap, type = adjust.FEType, quality = adjust.GetQuality(),
            level = options.PngLevel](QIODevice& file, QString& reason) {
        switch (type) {
        case fet_BMP:
            return WriteBmp(bitmap, file, reason);
        case fet_PNG:
            return WritePng(bitmap, file, reason, level);
        case fet_TIF:
            return WriteTiff(bitmap, file, reason);
        case fet_GIF:
            return WriteGif(bitmap, file, reason);
        default:
            return WriteJpeg(bitmap, file, quality, reason);
        }
    };
}

bool SavePictureFile(const Bitmap32& bitmap, const QString& fileName, QString* error,
                     const TPictureSaveOptions& options) {
    const TPictureWriter write = PictureWriter(bitmap, fileName, error, options);
    // An empty writer converts to false, so nothing is written and error already holds the
    // message.
    return write && SaveFileAtomically(fileName, error, write);
}

TPictureWriter AnimatedGifWriter(const std::vector<const Bitmap32*>& frames, int delayCs,
                                 const QString& fileName, QString* error) {
    // The first frame sets the size; a null or differently sized frame anywhere refuses the whole
    // animation.
    if (frames.empty() || !frames[0] || frames[0]->Empty()) {
        SetError(error, SaveMessage(fileName, QStringLiteral("the picture is empty")));
        return {};
    }
    for (const Bitmap32* frame : frames)
        if (!frame || frame->Width() != frames[0]->Width() ||
            frame->Height() != frames[0]->Height()) {
            SetError(error, SaveMessage(fileName, QStringLiteral("frames differ in size")));
            return {};
        }
    // The vector of pointers is copied into the closure, but the bitmaps it points to must outlive
    // the writer.
    return [frames, delayCs](QIODevice& file, QString& reason) {
        return WriteGifAnimation(frames, delayCs, file, reason);
    };
}

bool SaveAnimatedGif(const std::vector<const Bitmap32*>& frames, int delayCs,
                     const QString& fileName, QString* error) {
    const TPictureWriter write = AnimatedGifWriter(frames, delayCs, fileName, error);
    return write && SaveFileAtomically(fileName, error, write);
}

// Only WriteFileAtomically's reason is wrapped with the file name.
bool SaveFileAtomically(const QString& fileName, QString* error,
                        const std::function<bool(QIODevice&, QString&)>& write) {
    QString reason;
    if (WriteFileAtomically(fileName, reason, write))
        return true;
    return SetError(error, SaveMessage(fileName, reason));
}
