// What the command line does with calls that cannot work: a wrong call exits 2 with one line on
// standard error, a failing command exits 1 with one line, and a render writes all of its
// outputs or none.

#include "cli/CliRunner.h"
#include "cli/PairFixtures.h"
#include "support/Namespaces.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Show(const QStringList& args, const TCliRun& r) {
    return (args.join(u' ') + " -> " + QString::number(r.ExitCode) + "\n" + r.Out + r.Err)
        .toStdString();
}

} // namespace

TEST(WrongCallsCli, WrongCallsExitTwoAndFailuresOneWithOneLine) {
    TTestDir dir;
    Save(SmallPhoto(8, 6, 1), dir.path("m.png"));
    Save(SmallDepth(8, 6, 1), dir.path("d.png"));
    const QString m = dir.path("m.png"), d = dir.path("d.png"), out = dir.path("out.png");
    const struct {
        QStringList Args;
        int Exit;
        const char* Mentions;
    } cases[] = {
        // Nothing at all: the usage, on standard error.
        {{}, 2, "usage: tessarin-cli COMMAND"},
        // An option without its value.
        {{"render", m, d, "--picture"}, 2, "--picture needs a value"},
        {{"render", m, d, "--picture", out, "--mode"}, 2, "--mode needs a value"},
        {{"sobel", m, out, "--threshold"}, 2, "--threshold needs a value"},
        {{"wand", m, "1", "1", out, "--tolerance"}, 2, "--tolerance needs a value"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--shard"}, 2, "--shard"},
        // A value the option does not take, arguments missing.
        {{"wand", m, "1", "1", out, "--tolerance", "300"}, 2, "0..255"},
        {{"info"}, 2, "usage: info"},
        {{"render", m, "--picture", out}, 2, "needs a mono image"},
        // The wand has no pixel to start from off the picture.
        {{"wand", m, "8", "2", out}, 2, "outside the picture (8x6)"},
        {{"wand", m, "3", "-0.6", out}, 2, "outside the picture"},
        {{"wand", m, "-1e30", "1e30", out}, 2, "outside the picture"},
        // Failures: a format that cannot be written is one line, not two.
        {{"render", m, d, "--picture", dir.path("o.jpeg")}, 1, "is not supported"},
        {{"convert", m, dir.path("o.xyz")}, 1, "is not supported"},
        {{"sobel", m, dir.path("o.xyz")}, 1, "is not supported"},
        {{"wand", m, "1", "1", dir.path("o.xyz")}, 1, "is not supported"},
        {{"render", m, dir.path("none.png"), "--picture", out}, 1, "cannot read"},
    };
    for (const auto& c : cases) {
        const TCliRun r = RunCli(c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << Show(c.Args, r);
        EXPECT_TRUE(r.Out.isEmpty()) << Show(c.Args, r);
        EXPECT_TRUE(r.Err.startsWith("tessarin-cli: ")) << Show(c.Args, r);
        EXPECT_EQ(r.Err.count('\n'), 1) << Show(c.Args, r);
        EXPECT_TRUE(r.Err.contains(QLatin1String(c.Mentions))) << Show(c.Args, r);
    }
    EXPECT_FALSE(QFileInfo::exists(out));
    // On the picture the wand still works, to its last pixel.
    const QStringList edge{"wand", m, "7.4", "5", out};
    const TCliRun r = RunCli(edge);
    EXPECT_EQ(r.ExitCode, 0) << Show(edge, r);
}

// One render, several outputs: when one of them cannot be written, none is, and files already
// there stay as they were.
TEST(WrongCallsCli, RenderWritesAllOutputsOrNone) {
    TTestDir dir;
    Save(SmallPhoto(8, 6, 1), dir.path("m.png"));
    Save(SmallDepth(8, 6, 1), dir.path("d.png"));
    const QString m = dir.path("m.png"), d = dir.path("d.png");
    ASSERT_TRUE(QDir().mkpath(dir.path("o")));
    QFile old(dir.path("o/left.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    const QStringList failing[] = {
        {"render", m, d, "--picture", dir.path("o/a.png"), "--left", dir.path("o/no/l.png")},
        {"render", m, d, "--picture", dir.path("o/a.png"), "--left", dir.path("o/left.png"),
         "--topo", dir.path("o/t.xyz")},
        {"render", m, d, "--left", dir.path("o/left.png"), "--wiggle", dir.path("o/no/w.gif")},
    };
    for (const QStringList& args : failing) {
        const TCliRun r = RunCli(args);
        EXPECT_EQ(r.ExitCode, 1) << Show(args, r);
        EXPECT_TRUE(r.Out.isEmpty()) << Show(args, r);
        EXPECT_EQ(QDir(dir.path("o")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"left.png"})
            << Show(args, r);
        QFile f(dir.path("o/left.png"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old") << Show(args, r);
    }
    const QStringList good{
        "render", m, d, "--picture", dir.path("o/a.png"), "--left", dir.path("o/left.png")};
    const TCliRun r = RunCli(good);
    EXPECT_EQ(r.ExitCode, 0) << Show(good, r);
    EXPECT_EQ(r.Out.count("wrote "), 2) << Show(good, r);

    // A disk with room for one output but not for two: neither is written.
    QString why;
    if (!PrivateMounts(why))
        GTEST_SKIP() << why.toStdString();
    const QString disk = dir.path("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    if (!MountTmpfs(disk, 64 * 1024, why))
        GTEST_SKIP() << why.toStdString();
    QFile filler(disk + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(60 * 1024, 'f')); // one block of four kilobytes stays free
    filler.close();
    const QStringList full{"render", m, d, "--picture", disk + "/a.png", "--left", disk + "/l.png"};
    const TCliRun f = RunCli(full);
    EXPECT_EQ(f.ExitCode, 1) << Show(full, f);
    EXPECT_TRUE(f.Err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << Show(full, f);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    EXPECT_TRUE(Unmount(disk));
}
