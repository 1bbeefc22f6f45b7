/*
 * Checks the info and convert commands through real files. info must print WIDTHxHEIGHT for every
 * supported format, and convert must round-trip the sample depth map through each format without
 * changing its red channel. Each broken call must end normally with a non-zero status, print
 * nothing on standard output and exactly one prefixed line on standard error, and leave no output
 * file. DepthRamp builds a picture with varied grey values, and SameRed compares two pictures by
 * red alone.
 */
#include "cli/CliRunner.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Returns false when the file cannot be opened or not every byte was written; an empty array gives
// an empty file.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The grey value (x*5 + y*9) & 0xFF wraps into 0..255; e.g. x=30, y=20 gives 330, kept as 74.
Bitmap32 DepthRamp(int width, int height) {
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, DepthGrey((x * 5 + y * 9) & 0xFF));
    return b;
}

// Pictures of different sizes never match; otherwise pixels are compared in Bits order by their
// red channel only.
bool SameRed(const Bitmap32& a, const Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (std::size_t i = 0; i < a.PixelCount(); ++i)
        if (RedOf(a.Bits()[i]) != RedOf(b.Bits()[i]))
            return false;
    return true;
}

} // namespace

// Each format is written by the library and read by the command, and on success standard error
// must stay empty.
TEST(FilesCli, InfoPrintsTheSizeOfEveryFormat) {
    TTestDir dir;
    const Bitmap32 depth = DepthRamp(37, 23);
    for (const char* name : {"d.jpg", "d.png", "d.bmp", "d.tif", "d.gif"}) {
        const QString path = dir.path(QString::fromLatin1(name));
        ASSERT_TRUE(SavePictureFile(depth, path)) << name;
        const TCliRun r = RunCli({QStringLiteral("info"), path});
        EXPECT_EQ(r.ExitCode, 0) << name << ": " << r.Err.toStdString();
        EXPECT_EQ(r.Out, QStringLiteral("37x23\n")) << name;
        EXPECT_TRUE(r.Err.isEmpty()) << name;
    }
    const TCliRun sample =
        RunCli({QStringLiteral("info"), QStringLiteral(TSN_SAMPLES "/mono.jpg")});
    EXPECT_EQ(sample.ExitCode, 0);
    // The bundled mono sample is expected to be 1282x1110.
    EXPECT_EQ(sample.Out, QStringLiteral("1282x1110\n"));
}

TEST(FilesCli, ConvertRoundTripsTheSampleDepthMapWithIdenticalRed) {
    TTestDir dir;
    const QString source = QStringLiteral(TSN_SAMPLES "/depth.png");
    Bitmap32 original;
    ASSERT_TRUE(LoadPictureFile(original, source));
    for (const char* ext : {"bmp", "png", "tif", "gif"}) {
        const QString there = dir.path(QStringLiteral("there.") + QLatin1String(ext));
        // The way back always ends in PNG, and the name keeps the intermediate extension, so each
        // format gets its own result file.
        const QString back = dir.path(QStringLiteral("back.") + QLatin1String(ext) + ".png");
        const TCliRun to = RunCli({QStringLiteral("convert"), source, there});
        ASSERT_EQ(to.ExitCode, 0) << ext << ": " << to.Err.toStdString();
        const TCliRun from = RunCli({QStringLiteral("convert"), there, back});
        ASSERT_EQ(from.ExitCode, 0) << ext << ": " << from.Err.toStdString();
        Bitmap32 result;
        ASSERT_TRUE(LoadPictureFile(result, back)) << ext;
        EXPECT_TRUE(SameRed(result, original)) << ext;
    }
}

TEST(FilesCli, FailuresGiveOneLineOnStandardErrorAndNonZeroStatus) {
    TTestDir dir;
    ASSERT_TRUE(WriteFile(dir.path("empty.png"), QByteArray()));
    ASSERT_TRUE(WriteFile(dir.path("noise.bmp"), QByteArray(3000, '\x5A')));
    // A 16-byte file that stops right after the start of its header.
    ASSERT_TRUE(WriteFile(dir.path("cut.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16)));
    // A bitmap header declaring 100000 x 100000 pixels and nothing behind it.
    QByteArray huge("BM", 2);
    huge += QByteArray(52, '\0');
    huge[10] = 54;
    huge[14] = 40;
    huge[18] = char(0xA0), huge[19] = char(0x86), huge[20] = 1; // 100000
    huge[22] = char(0xA0), huge[23] = char(0x86), huge[24] = 1;
    huge[26] = 1, huge[28] = 24;
    ASSERT_TRUE(WriteFile(dir.path("huge.bmp"), huge));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    const QString good = dir.path("good.png");
    ASSERT_TRUE(SavePictureFile(DepthRamp(8, 8), good));
    // The command line speaks English unless the locale asks for German (RunCli asks for none).
    TText english;
    english.ReadBuiltIn(TBuiltInLanguage::blEnglisch);

    // An empty Mentions accepts any message, and an empty MustNotExist skips the file check.
    const struct {
        const char* Name;
        QStringList Args;
        QString MustNotExist; // an output that must not appear
        QString Mentions;     // part of the message, when it matters
    } cases[] = {
        {"info without file", {"info"}, {}, "usage"},
        {"info with two files", {"info", good, good}, {}, "usage"},
        {"info of a missing file", {"info", dir.path("missing.png")}, {}, "not found"},
        {"info of a folder", {"info", dir.path("folder.png")}, {}, "folder"},
        {"info of an empty file", {"info", dir.path("empty.png")}, {}, "empty"},
        {"info of noise", {"info", dir.path("noise.bmp")}, {}, {}},
        {"info of a cut file", {"info", dir.path("cut.png")}, {}, {}},
        {"info of an absurd size", {"info", dir.path("huge.bmp")}, {}, "too large"},
        {"convert without output", {"convert", good}, {}, "usage"},
        {"convert of a broken file",
         {"convert", dir.path("cut.png"), dir.path("o1.png")},
         dir.path("o1.png"),
         {}},
        {"convert to .jpeg",
         {"convert", good, dir.path("o2.jpeg")},
         dir.path("o2.jpeg"),
         FormatText(english.Get(t_ErrorFileFomat), {"o2.jpeg"}).simplified()},
        {"convert to no extension",
         {"convert", good, dir.path("o3")},
         dir.path("o3"),
         FormatText(english.Get(t_ErrorFileFomat), {"o3"}).simplified()},
        {"convert into a missing folder",
         {"convert", good, dir.path("none/o4.png")},
         dir.path("none/o4.png"),
         {}},
    };
    for (const auto& c : cases) {
        const TCliRun r = RunCli(c.Args);
        EXPECT_NE(r.ExitCode, 0) << c.Name;
        // -1 stands for a crash or an unfinished run, which the check against 0 alone would
        // accept.
        EXPECT_NE(r.ExitCode, -1) << c.Name << ": did not end normally";
        EXPECT_TRUE(r.Out.isEmpty()) << c.Name;
        EXPECT_TRUE(r.Err.startsWith("tessarin-cli: ")) << c.Name << ": " << r.Err.toStdString();
        // Exactly one newline, so the message is a single line.
        EXPECT_EQ(r.Err.count('\n'), 1) << c.Name << ": " << r.Err.toStdString();
        if (!c.Mentions.isEmpty()) {
            EXPECT_TRUE(r.Err.contains(c.Mentions)) << c.Name << ": " << r.Err.toStdString();
        }
        if (!c.MustNotExist.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.MustNotExist)) << c.Name;
        }
    }
}
