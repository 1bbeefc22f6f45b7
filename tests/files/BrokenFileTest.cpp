#include "CodecFixtures.h"
#include "files/Grey16Plane.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// A loaded picture whose failure must leave it as it was.
constexpr TColor32 kSentinel = 0xFF123456u;

struct TLoadOutcome {
    bool Ok;
    QString Error;
    bool Untouched;
};

TLoadOutcome TryLoad(const QString& path) {
    Bitmap32 b(2, 3, kSentinel);
    QString error;
    const bool ok = LoadPictureFile(b, path, &error);
    const bool untouched = b.Width() == 2 && b.Height() == 3 && b.Pixel(1, 2) == kSentinel;
    return {ok, error, untouched};
}

// Deterministic noise, so a failure can be reproduced.
QByteArray Noise(int size, std::uint32_t seed) {
    QByteArray b;
    for (int i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        b.append(char(seed >> 24));
    }
    return b;
}

void Put32BE(QByteArray& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}
void Put32LE(QByteArray& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}
void Put16LE(QByteArray& b, int at, int v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
void Put16BE(QByteArray& b, int at, int v) {
    b[at] = char((v >> 8) & 0xFF);
    b[at + 1] = char(v & 0xFF);
}

// A picture of every format, written by the system itself, with noise so the compressed
// data is long enough to cut in the middle.
QByteArray Saved(const char* ext) {
    TTestDir dir;
    Bitmap32 picture = MakeColourPicture(64, 48, true);
    const QByteArray noise = Noise(64 * 48, 7);
    for (int i = 0; i < 64 * 48; ++i)
        picture.Bits()[i] ^= std::uint8_t(noise[i]);
    const QString path = dir.path(QStringLiteral("p.") + ext);
    EXPECT_TRUE(SavePictureFile(picture, path)) << ext;
    return ReadBytes(path);
}

// Where the header of a saved file ends and its picture data begins.
qsizetype HeaderEnd(const QByteArray& file, const char* ext) {
    const QByteArray e(ext);
    if (e == "jpg")
        return file.indexOf("\xFF\xDA") + 14; // start of scan and its header
    if (e == "png")
        return 8 + 25 + 8 + 4; // signature, header chunk, a few bytes of data
    if (e == "bmp")
        return qsizetype(std::uint8_t(file[10])) | qsizetype(std::uint8_t(file[11])) << 8;
    if (e == "gif")
        return 13 + 3 * 256 + 10 + 1 + 8; // screen, palette, frame header, a little data
    return 8 + 100; // TIFF: header and the first strip's start; the directory is at the end
}

// Headers that declare absurd sizes, with a little data behind them.
QByteArray HugeJpeg(int width, int height) {
    QByteArray f = Saved("jpg");
    const qsizetype sof = f.indexOf("\xFF\xC0");
    Put16BE(f, int(sof) + 5, height);
    Put16BE(f, int(sof) + 7, width);
    return f;
}
QByteArray HugePng(std::uint32_t width, std::uint32_t height) {
    QByteArray f = Saved("png");
    Put32BE(f, 16, width);
    Put32BE(f, 20, height);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(f.constData() + 12), 17);
    Put32BE(f, 29, std::uint32_t(crc));
    return f;
}
QByteArray HugeBmp(int width, int height) {
    QByteArray f = Saved("bmp");
    Put32LE(f, 18, std::uint32_t(width));
    Put32LE(f, 22, std::uint32_t(height));
    return f;
}
QByteArray HugeGif(int screenSide, int frameSide) {
    QByteArray f = Saved("gif");
    Put16LE(f, 6, screenSide);
    Put16LE(f, 8, screenSide);
    const int frame = 13 + 3 * 256; // image separator of the first frame
    Put16LE(f, frame + 5, frameSide);
    Put16LE(f, frame + 7, frameSide);
    return f;
}
// A minimal TIFF: one directory naming the size, 8-bit grey, one strip of 16 bytes (too short
// for any real size: the size check must come first).
QByteArray HugeTiff(std::uint32_t width, std::uint32_t height) {
    QByteArray f("II*\0\x08\0\0\0", 8);
    const struct {
        int Tag, Type;
        std::uint32_t Value;
    } entries[] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},      {259, 3, 1},
                   {262, 3, 1},     {273, 4, 200},    {278, 4, height}, {279, 4, 16}};
    QByteArray ifd(2 + 12 * 8 + 4, '\0');
    Put16LE(ifd, 0, 8);
    for (int i = 0; i < 8; ++i) {
        Put16LE(ifd, 2 + 12 * i, entries[i].Tag);
        Put16LE(ifd, 2 + 12 * i + 2, entries[i].Type);
        Put32LE(ifd, 2 + 12 * i + 4, 1);
        Put32LE(ifd, 2 + 12 * i + 8, entries[i].Value);
    }
    f += ifd;
    f += QByteArray(200 - f.size(), '\0');
    f += Noise(16, 3);
    return f;
}

const char* const kExtensions[] = {"jpg", "png", "tif", "bmp", "gif"};

} // namespace

TEST(BrokenFile, DamagedContentFailsCleanlyForEveryFormat) {
    TTestDir dir;
    struct TCase {
        QString Name;
        QByteArray Bytes;
    };
    std::vector<TCase> cases;
    const QByteArray signatures[] = {"\xFF\xD8\xFF", "\x89PNG\r\n\x1A\n", QByteArray("II*\0", 4),
                                     "BM", "GIF89a"};
    for (int i = 0; i < 5; ++i) {
        const char* ext = kExtensions[i];
        const QString e = QString::fromLatin1(ext);
        const QByteArray good = Saved(ext);
        ASSERT_GT(good.size(), 1000) << ext;
        cases.push_back({"empty." + e, QByteArray()});
        cases.push_back({"header-only." + e, good.left(HeaderEnd(good, ext))});
        cases.push_back({"half." + e, good.left(good.size() / 2)});
        cases.push_back({"noise." + e, Noise(5000, 11u + std::uint32_t(i))});
        cases.push_back({"signature-then-noise." + e, signatures[i] + Noise(5000, 21)});
        // The right signature but one byte later: a damaged header.
        cases.push_back({"shifted-header." + e, good.left(4) + good.mid(5)});
    }
    // A sound directory whose strip runs past the end of the file.
    cases.push_back({"strip-cut-off.tif", HugeTiff(8, 8).left(204)});
    for (const TCase& c : cases) {
        const QString path = dir.path(c.Name);
        ASSERT_TRUE(WriteBytes(path, c.Bytes));
        const TLoadOutcome r = TryLoad(path);
        EXPECT_FALSE(r.Ok) << c.Name.toStdString();
        EXPECT_FALSE(r.Error.isEmpty()) << c.Name.toStdString();
        EXPECT_FALSE(r.Error.contains('\n')) << c.Name.toStdString();
        EXPECT_TRUE(r.Untouched) << c.Name.toStdString();
    }
}

TEST(BrokenFile, AbsurdSizesAreRefusedBeforeAllocating) {
    // Each header declares more than 100000 pixels a side or more than 2^28 pixels; the
    // refusal must name the size (an allocation attempt would fail differently, or not at all).
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"jpeg 65000 x 65000", HugeJpeg(65000, 65000)},
        {"jpeg 20000 x 20000", HugeJpeg(20000, 20000)},
        {"png 100000 x 100000", HugePng(100000, 100000)},
        {"png 20000 x 20000", HugePng(20000, 20000)},
        {"png 100001 x 1", HugePng(100001, 1)},
        {"tiff 100000 x 100000", HugeTiff(100000, 100000)},
        {"tiff 20000 x 20000", HugeTiff(20000, 20000)},
        {"bmp 100000 x 100000", HugeBmp(100000, 100000)},
        {"bmp 20000 x -20000", HugeBmp(20000, -20000)},
        {"bmp -2^31 high", HugeBmp(10, std::numeric_limits<int>::min())},
        {"gif screen 65535", HugeGif(65535, 64)},
        {"gif frame 65535", HugeGif(64, 65535)},
    };
    TTestDir dir;
    for (const auto& c : cases) {
        const QString path = dir.path(QStringLiteral("huge"));
        ASSERT_TRUE(WriteBytes(path, c.Bytes));
        const TLoadOutcome r = TryLoad(path);
        EXPECT_FALSE(r.Ok) << c.Name;
        EXPECT_TRUE(r.Error.contains(QStringLiteral("too large")))
            << c.Name << ": " << r.Error.toStdString();
        EXPECT_TRUE(r.Untouched) << c.Name;
    }
}

namespace {

// Limits the address space of the process while it lives, so that a reader that allocates the
// pixels a header announces fails with "not enough memory" rather than quietly succeeding.
class TAddressSpaceLimit {
public:
    explicit TAddressSpaceLimit(rlim_t extraBytes) {
        getrlimit(RLIMIT_AS, &FOld);
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            FActive = std::fscanf(f, "%ld", &pages) == 1;
            std::fclose(f);
        }
        rlimit limited = FOld;
        limited.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + extraBytes;
        FActive =
            FActive && limited.rlim_cur < FOld.rlim_cur && setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~TAddressSpaceLimit() { setrlimit(RLIMIT_AS, &FOld); }
    bool Active() const { return FActive; }

private:
    rlimit FOld{};
    bool FActive = false;
};

} // namespace

TEST(BrokenFile, UncompressedRowsTheFileCannotHoldAreRefusedBeforeAllocating) {
    // Sizes within the limits whose rows a file of a few kilobytes cannot hold: the reader says
    // so before it takes the gigabyte of pixel memory the header asks for.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"bmp 16000 x 16000", HugeBmp(16000, 16000)},
        {"bmp 16000 x -16000", HugeBmp(16000, -16000)},
        {"bmp 100000 x 2000", HugeBmp(100000, 2000)},
    };
    TTestDir dir;
    const QString path = dir.path(QStringLiteral("forged.bmp"));
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteBytes(path, c.Bytes));
        TLoadOutcome r;
        {
            TAddressSpaceLimit limit(rlim_t(256) << 20);
            ASSERT_TRUE(limit.Active());
            r = TryLoad(path);
        }
        EXPECT_FALSE(r.Ok) << c.Name;
        EXPECT_TRUE(r.Error.contains(QStringLiteral("truncated")))
            << c.Name << ": " << r.Error.toStdString();
        EXPECT_TRUE(r.Untouched) << c.Name;
    }
}

TEST(BrokenFile, PngSideChunksPastTheEndAreRefusedBeforeTheirMemoryIsTaken) {
    // A text chunk that announces 2 GiB right after the header of a small picture: libpng
    // would take and clear that much memory before finding that the file ends.
    const auto forged = [](const QByteArray& png) {
        QByteArray chunk(8, '\0');
        Put32BE(chunk, 0, 0x7FFFFFF0u);
        chunk.replace(4, 4, "tEXt");
        const qsizetype afterHeader = 8 + 25; // signature and header chunk
        return png.left(afterHeader) + chunk + "Comment\0text" + png.mid(afterHeader);
    };
    TPngSpec grey16;
    grey16.BitDepth = 16;
    const QByteArray plain = MakePng(TPngSpec{}, [](int x, int) { return std::vector<int>{x}; });
    const QByteArray deep =
        MakePng(grey16, [](int x, int y) { return std::vector<int>{x * 4000 + y}; });
    TTestDir dir;
    const QString path8 = dir.path(QStringLiteral("depth8.png"));
    const QString path16 = dir.path(QStringLiteral("depth16.png"));
    ASSERT_TRUE(WriteBytes(path8, forged(plain)));
    ASSERT_TRUE(WriteBytes(path16, forged(deep)));

    const TLoadOutcome r = TryLoad(path8);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("truncated"))) << r.Error.toStdString();
    EXPECT_TRUE(r.Untouched);
    TGrey16Plane plane;
    QString error;
    EXPECT_FALSE(LoadGrey16Plane(path16, plane, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("truncated"))) << error.toStdString();
    EXPECT_TRUE(plane.Empty());
    // The whole test process never held more than a small share of the announced 2 GiB.
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 400L * 1024) << "peak resident kilobytes";

    // The unchanged pictures still load.
    ASSERT_TRUE(WriteBytes(path8, plain));
    ASSERT_TRUE(WriteBytes(path16, deep));
    EXPECT_TRUE(TryLoad(path8).Ok);
    EXPECT_TRUE(LoadGrey16Plane(path16, plane));
}

TEST(BrokenFile, PathsThatAreNoReadableFile) {
    TTestDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    const QString unreadable = dir.path(QStringLiteral("locked.png"));
    ASSERT_TRUE(WriteBytes(unreadable, Saved("png")));
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    std::vector<QString> paths = {QString(), dir.path(QStringLiteral("missing.png")),
                                  dir.path(QStringLiteral("folder.png")),
                                  QStringLiteral("/dev/zero")};
    // The superuser reads files whatever their permissions say.
    if (::geteuid() != 0)
        paths.push_back(unreadable);
    for (const QString& path : paths) {
        const TLoadOutcome r = TryLoad(path);
        EXPECT_FALSE(r.Ok) << path.toStdString();
        EXPECT_FALSE(r.Error.isEmpty()) << path.toStdString();
        EXPECT_TRUE(r.Untouched) << path.toStdString();
        Bitmap32 b;
        EXPECT_FALSE(LoadJpeg(b, path)) << path.toStdString();
    }
}
