#include "files/PictureFile.h"
#include "CodecFixtures.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>

namespace {

// Smooth colours: what a lossy codec keeps within a few steps.
Bitmap32 SmoothPicture(int width, int height) {
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y,
                       Color32(std::uint8_t(40 + x * 3), std::uint8_t(200 - y * 4),
                               std::uint8_t(90 + x + y)));
    return b;
}

} // namespace

TEST(PictureFile, FileTypeComesFromTheLowerCasedExtensionOfTheNameOnly) {
    const struct {
        const char* Name;
        TFileExtTyp Typ;
    } cases[] = {
        {"a.jpg", fet_JPG},           {"/x/A.JPG", fet_JPG}, {"b.Jpeg", fet_JPEG},
        {"c.jps", fet_JPS},           {"d.MPO", fet_MPO},    {"e.bmp", fet_BMP},
        {"f.PnG", fet_PNG},           {"g.tif", fet_TIF},    {"h.gif", fet_GIF},
        {"i.tiff", fet_None},         {"noext", fet_None},   {"/dir.png/noext", fet_None},
        {"archive.png.gz", fet_None}, {"", fet_None},        {"trailingdot.", fet_None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileTyp(QString::fromUtf8(c.Name)), c.Typ) << c.Name;
}

TEST(PictureFile, QualityIsNinetyEightForJpegTypesAndHundredOtherwise) {
    TFileTypAdjustData adjust;
    for (TFileExtTyp t : {fet_JPG, fet_JPS, fet_MPO}) {
        adjust.SetDefault(t);
        EXPECT_EQ(adjust.GetQuality(), 98) << t;
    }
    for (TFileExtTyp t : {fet_None, fet_JPEG, fet_BMP, fet_PNG, fet_TIF, fet_GIF}) {
        adjust.SetDefault(t);
        EXPECT_EQ(adjust.GetQuality(), 100) << t;
    }
}

TEST(PictureFile, RefusedExtensionsWriteNothingAndKeepTheOldFile) {
    TTestDir dir;
    const Bitmap32 depth = MakeDepthMap(9, 6);
    for (const char* name :
         {"map.jpeg", "map.JPEG", "map.jps", "map.mpo", "map.tiff", "map.xyz", "map", "map."}) {
        const QString path = dir.path(QString::fromUtf8(name));
        ASSERT_TRUE(WriteBytes(path, "old content"));
        QString error;
        EXPECT_FALSE(SavePictureFile(depth, path, &error)) << name;
        EXPECT_EQ(error, FormatText(t_ErrorFileFomat, {QString::fromUtf8(name)})) << name;
        EXPECT_EQ(ReadBytes(path), QByteArray("old content")) << name;
        QFile::remove(path);
    }
}

TEST(PictureFile, CapitalJpgExtensionSavesJpegQuality98) {
    TTestDir dir;
    const QString path = dir.path("MAP.JPG");
    const Bitmap32 picture = SmoothPicture(40, 24);
    ASSERT_TRUE(SavePictureFile(picture, path));
    const QByteArray bytes = ReadBytes(path);
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    // The quality shows in the luminance quantisation table: its largest standard entry, 121,
    // scaled to quality 98 is 5 (97 would give 7, 99 gives 2).
    const qsizetype dqt = bytes.indexOf("\xFF\xDB");
    ASSERT_GE(dqt, 0);
    ASSERT_GT(bytes.size(), dqt + 5 + 64);
    int largest = 0;
    for (int i = 0; i < 64; ++i)
        largest = std::max(largest, int(std::uint8_t(bytes[dqt + 5 + i])));
    EXPECT_EQ(largest, 5);
    Bitmap32 back;
    ASSERT_TRUE(LoadPictureFile(back, path));
    EXPECT_TRUE(NearPicture(back, picture, 3));
}

TEST(PictureFile, OpaqueGreyDepthMapRoundTripsExactlyAndCompactly) {
    const Bitmap32 depth = MakeDepthMap(61, 37);
    const struct {
        const char* Name;
        // Tells from the file's bytes that one 8-bit sample per pixel was written.
        std::function<bool(const QByteArray&)> Compact;
    } cases[] = {
        {"map.bmp", [](const QByteArray& f) { return f.size() > 30 && f[28] == 8 && f[29] == 0; }},
        {"map.png", [](const QByteArray& f) { return f.size() > 25 && f[24] == 8 && f[25] == 0; }},
        {"map.tif", [](const QByteArray& f) { return f.size() < 61 * 37 * 2 + 400; }},
        {"map.gif", [](const QByteArray& f) { return f.startsWith("GIF8"); }},
    };
    TTestDir dir;
    for (const auto& c : cases) {
        const QString path = dir.path(QString::fromUtf8(c.Name));
        QString error;
        ASSERT_TRUE(SavePictureFile(depth, path, &error)) << c.Name << ": " << error.toStdString();
        EXPECT_TRUE(c.Compact(ReadBytes(path))) << c.Name;
        Bitmap32 back;
        ASSERT_TRUE(LoadPictureFile(back, path, &error)) << c.Name << ": " << error.toStdString();
        EXPECT_TRUE(back.SamePixels(depth)) << c.Name;
    }
}

TEST(PictureFile, ColourPicturesRoundTrip) {
    // Lossless formats keep every byte, alpha included, whether written as RGB or RGBA.
    const struct {
        const char* Name;
        bool Opaque;
    } cases[] = {
        {"c.png", false}, {"c.png", true},  {"c.bmp", false},
        {"c.bmp", true},  {"c.tif", false}, {"c.tif", true},
    };
    TTestDir dir;
    for (const auto& c : cases) {
        const Bitmap32 picture = MakeColourPicture(33, 21, c.Opaque);
        const QString path = dir.path(QString::fromUtf8(c.Name));
        QString error;
        ASSERT_TRUE(SavePictureFile(picture, path, &error))
            << c.Name << ": " << error.toStdString();
        Bitmap32 back;
        ASSERT_TRUE(LoadPictureFile(back, path, &error)) << c.Name << ": " << error.toStdString();
        EXPECT_TRUE(back.SamePixels(picture)) << c.Name << " opaque " << c.Opaque;
    }
}

TEST(PictureFile, JpegContentLoadsWhateverTheExtension) {
    TTestDir dir;
    const Bitmap32 picture = SmoothPicture(24, 16);
    ASSERT_TRUE(SavePictureFile(picture, dir.path("real.jpg")));
    const QByteArray jpeg = ReadBytes(dir.path("real.jpg"));
    for (const char* name : {"fake.png", "fake.bmp", "fake.gif", "fake.tif", "noext"}) {
        ASSERT_TRUE(WriteBytes(dir.path(QString::fromUtf8(name)), jpeg));
        Bitmap32 back;
        QString error;
        ASSERT_TRUE(LoadPictureFile(back, dir.path(QString::fromUtf8(name)), &error))
            << name << ": " << error.toStdString();
        EXPECT_TRUE(NearPicture(back, picture, 3)) << name;
    }
}

TEST(PictureFile, FailedLoadLeavesTheBitmapAndSuccessKeepsItsSettings) {
    TTestDir dir;
    ASSERT_TRUE(WriteBytes(dir.path("bad.png"), "\x89PNG\r\n\x1A\nnot really"));
    Bitmap32 b(3, 2, 0xFF112233);
    int changes = 0;
    b.OnChange = [&](const TRect&) { ++changes; };
    b.SetMasterAlpha(77);
    QString error;
    EXPECT_FALSE(LoadPictureFile(b, dir.path("bad.png"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Pixel(2, 1), 0xFF112233u);

    ASSERT_TRUE(SavePictureFile(MakeDepthMap(5, 4), dir.path("good.png")));
    ASSERT_TRUE(LoadPictureFile(b, dir.path("good.png")));
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.MasterAlpha(), 77);
    ASSERT_TRUE(b.OnChange);
    b.Changed();
    EXPECT_EQ(changes, 1);
}

// A load in place gives the pixels of a normal load in every format; a bitmap of the picture's
// size keeps its pixel memory, one of another size or none gets the picture's.
TEST(PictureFile, InPlaceLoadsGiveTheNormalPixelsAndKeepAFittingBuffer) {
    TTestDir dir;
    const Bitmap32 colour = MakeColourPicture(33, 21, false);
    struct TFile {
        const char* Name;
        const Bitmap32* Picture;
    } files[] = {{"p.png", &colour}, {"p.bmp", &colour}, {"p.tif", &colour}, {"p.jpg", nullptr}};
    const Bitmap32 smooth = SmoothPicture(33, 21);
    files[3].Picture = &smooth;
    TPictureLoadOptions inPlace;
    inPlace.InPlace = true;
    for (const TFile& f : files) {
        const QString path = dir.path(QString::fromUtf8(f.Name));
        ASSERT_TRUE(SavePictureFile(*f.Picture, path)) << f.Name;
        Bitmap32 normal;
        ASSERT_TRUE(LoadPictureFile(normal, path));
        for (const int width : {33, 20, 0}) {
            Bitmap32 b(width, width == 0 ? 0 : 21, 0xFF00FF00);
            const TColor32* before = b.Bits();
            QString error;
            ASSERT_TRUE(LoadPictureFile(b, path, &error, inPlace))
                << f.Name << ": " << error.toStdString();
            EXPECT_TRUE(b.SamePixels(normal)) << f.Name << " into width " << width;
            EXPECT_EQ(b.ClipRect(), b.BoundsRect()) << f.Name;
            if (width == 33) {
                EXPECT_EQ(b.Bits(), before) << f.Name << ": the fitting buffer was replaced";
            }
        }
    }
    Bitmap32 b(3, 2, 0);
    ASSERT_TRUE(WriteBytes(dir.path("bad.png"), "\x89PNG\r\n\x1A\nnot really"));
    QString error;
    EXPECT_FALSE(LoadPictureFile(b, dir.path("bad.png"), &error, inPlace));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PictureFile, FailedSaveReportsAndLeavesTheOldFile) {
    TTestDir dir;
    // A missing folder cannot take the file.
    QString error;
    EXPECT_FALSE(SavePictureFile(MakeDepthMap(4, 4), dir.path("missing/map.png"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Nothing to write: the existing file stays as it was.
    ASSERT_TRUE(WriteBytes(dir.path("map.png"), "old"));
    EXPECT_FALSE(SavePictureFile(Bitmap32(), dir.path("map.png"), &error));
    EXPECT_EQ(ReadBytes(dir.path("map.png")), QByteArray("old"));
    // A successful save replaces the file and leaves no temporary file behind.
    ASSERT_TRUE(SavePictureFile(MakeDepthMap(4, 4), dir.path("map.png")));
    EXPECT_TRUE(ReadBytes(dir.path("map.png")).startsWith("\x89PNG"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A save killed during its write leaves its temporary file; the next save of that file removes
// it. Nothing else goes: what other files' saves left, what a writer that still runs (and holds
// the temporary file's lock) is writing, and the person's files that only look alike. The
// process id in the name decides nothing.
TEST(PictureFile, NextSaveRemovesWhatAKilledSaveOfThatFileLeft) {
    TTestDir dir;
    const QString dead = QString::number(EndedProcessId());
    const QString alive = QString::number(::getppid());
    const struct {
        QString Name;
        bool Removed;
        bool Locked = false;
    } cases[] = {
        {"map.png.tsn-save-" + dead + "-Ab12Cd", true},
        {"map.png.tsn-save-" + dead + "-000000", true},
        {"map.png.tsn-save-" + alive + "-Ab12Cd", true},
        {"other.png.tsn-save-" + dead + "-Ab12Cd", false},
        {"xmap.png.tsn-save-" + dead + "-Ab12Cd", false},
        {"map.png.tsn-save-" + dead + "-Lock12", false, true},
        {"map.png.tsn-save-" + dead + "-Ab12Cd.txt", false},
        {"map.png.Ab12Cd", false},
        {"map.png.tsn-save-notes", false},
    };
    std::vector<int> locks;
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteBytes(dir.path(c.Name), "left"));
        if (c.Locked) {
            locks.push_back(::open(QFile::encodeName(dir.path(c.Name)).constData(), O_RDONLY));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
        }
    }
    const QString map = dir.path("map.png");
    ASSERT_TRUE(WriteBytes(map, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(map).constData(), 0640), 0);

    QStringList during;
    ASSERT_TRUE(SaveFileAtomically(map, nullptr, [&](QIODevice& file, QString&) {
        during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        return file.write("new") == 3;
    }));
    EXPECT_EQ(ReadBytes(map), QByteArray("new"));
    for (const auto& c : cases)
        EXPECT_EQ(!QFileInfo::exists(dir.path(c.Name)), c.Removed) << c.Name.toStdString();
    // While it is written the new file has one name of the pattern, with this process's id.
    const QRegularExpression own(
        QStringLiteral("^map\\.png\\.tsn-save-%1-[A-Za-z0-9]{6}$").arg(::getpid()));
    EXPECT_EQ(during.filter(own).size(), 1) << during.join(" ").toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(own).isEmpty());
    EXPECT_EQ(QFileInfo(map).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                QFile::WriteUser | QFile::ReadGroup)
        << "the file keeps its permissions";
    for (const int fd : locks)
        ::close(fd);
}

namespace {

// Limits the size of files this process writes while it lives; writes past it fail (as on a
// full disk) instead of raising a signal.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limited = FOld;
        limited.rlim_cur = bytes;
        FActive = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    bool Active() const { return FActive; }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
    bool FActive = false;
};

} // namespace

TEST(PictureFile, WriteErrorsAreReportedAndKeepTheOldFile) {
    // Noise does not compress, so every format writes many blocks.
    Bitmap32 noise(300, 200);
    std::uint32_t seed = 5;
    for (std::size_t i = 0; i < noise.PixelCount(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise.Bits()[i] = 0xFF000000u | (seed >> 8);
    }
    TTestDir dir;
    for (const char* name : {"m.png", "m.jpg", "m.bmp", "m.tif", "m.gif"}) {
        const QString path = dir.path(QString::fromLatin1(name));
        ASSERT_TRUE(SavePictureFile(noise, path)) << name;
        const qint64 size = QFileInfo(path).size();
        // The disk fills up early, or just before the last bytes.
        for (const qint64 room : {size / 3, size - 16}) {
            ASSERT_TRUE(WriteBytes(path, "old content"));
            QString error;
            bool saved = true;
            {
                TFileSizeLimit limit(static_cast<rlim_t>(room));
                ASSERT_TRUE(limit.Active());
                saved = SavePictureFile(noise, path, &error);
            }
            EXPECT_FALSE(saved) << name << " room " << room;
            EXPECT_FALSE(error.isEmpty()) << name << " room " << room;
            EXPECT_EQ(ReadBytes(path), QByteArray("old content")) << name << " room " << room;
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << name;
        }
        QFile::remove(path);
    }
}

namespace {

// Runs work in a child process and gives its exit code (-1 when it did not end normally). The
// superuser writes into any folder, so a child of the superuser first becomes the unprivileged
// user "nobody", for whom permissions count.
int RunUnprivileged(const std::function<int()>& work) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        _exit(work());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(PictureFile, ReadOnlyFolderKeepsTheOldFileAndReportsTheFailure) {
    TTestDir dir;
    const QString folder = dir.path(QStringLiteral("pairs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const Bitmap32 depth = MakeDepthMap(16, 12);
    const char* const names[] = {"map.png", "map.jpg", "map.bmp", "map.tif", "map.gif"};
    // The files themselves may be written by anybody: only the folder stands in the way.
    for (const char* name : names) {
        ASSERT_TRUE(WriteBytes(folder + "/" + name, "old content"));
        ASSERT_EQ(::chmod(QFile::encodeName(folder + "/" + name).constData(), 0666), 0);
    }
    // Readable and searchable for everybody, writable by nobody but its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    for (const char* name : names) {
        const QString path = folder + "/" + name;
        // 0: refused with a message; 1: reported as saved; 2: refused without a message.
        const int outcome = RunUnprivileged([&] {
            QString error;
            if (SavePictureFile(depth, path, &error))
                return 1;
            return error.isEmpty() ? 2 : 0;
        });
        EXPECT_EQ(outcome, 0) << name;
        EXPECT_EQ(ReadBytes(path), QByteArray("old content")) << name;
    }
    // No temporary file was left beside the old ones.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(PictureFile, SamplePairLoads) {
    const QString folder = QStringLiteral(TSN_SAMPLES);
    for (const char* name : {"mono.jpg", "depth.png"}) {
        Bitmap32 b;
        QString error;
        ASSERT_TRUE(LoadPictureFile(b, folder + "/" + name, &error)) << error.toStdString();
        EXPECT_EQ(b.Width(), 1282) << name;
        EXPECT_EQ(b.Height(), 1110) << name;
    }
}
