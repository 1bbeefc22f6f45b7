/*
 * Tests the render and render-folder commands end to end through RunCli, which gives each call's
 * exit code and its standard output and error as text. Every written file is compared pixel for
 * pixel with RenderPairViews on the same inputs, so the command line and the editor's views cannot
 * drift apart. Bad calls must exit non-zero, name their problem on standard error and leave no
 * output file. Folder runs pair mono images with depth maps, keep going past failing pairs, report
 * them and give same-named inputs output names that differ.
 */
#include "cli/CliRunner.h"
#include "cli/PairFixtures.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"
#include "views/PairViews.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// The line count of 20 is passed both to the command and to RenderPairViews, so any difference in
// a file is a difference in rendering and not in settings.
TEST(RenderCli, SamplePairGivesTheEditorsViews) {
    TTestDir dir;
    const TCliRun run = RunCli({"render", Sample("mono.jpg"), Sample("depth.png"), "--anaglyph",
                                dir.path("a.png"), "--left", dir.path("l.png"), "--right",
                                dir.path("r.png"), "--topo", dir.path("t.png"), "--lines", "20"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    TPairViews expected;
    RenderPairViews(Load(Sample("mono.jpg")), Load(Sample("depth.png")), true, 20, expected);
    // Pins the sample's geometry, so a replaced sample fails here and not in a confusing pixel
    // comparison.
    ASSERT_EQ(expected.Anaglyph.Width(), 1282);
    ASSERT_EQ(expected.Anaglyph.Height(), 1110);
    EXPECT_TRUE(Load(dir.path("a.png")).SamePixels(expected.Anaglyph));
    EXPECT_TRUE(Load(dir.path("l.png")).SamePixels(expected.Left));
    EXPECT_TRUE(Load(dir.path("r.png")).SamePixels(expected.Right));
    const Bitmap32 topo = Load(dir.path("t.png"));
    EXPECT_TRUE(topo.SamePixels(expected.Topo));
    // Drawn over transparent: both kinds of pixels are there.
    int lines = 0;
    // Counts pixels with non-zero alpha: at least one means lines were drawn, and fewer than half
    // means the background stayed transparent (for 1282x1110 that is 1,423,020 pixels, so below
    // 711,510).
    for (std::size_t i = 0; i < topo.PixelCount(); ++i)
        lines += AlphaOf(topo.Bits()[i]) != 0;
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, int(topo.PixelCount()) / 2);
}

TEST(RenderCli, BadCallsFailWithAMessage) {
    TTestDir dir;
    // The photo is 8x6 and this depth map is 9x6; the width mismatch gives the "sizes differ"
    // case.
    Save(SmallPhoto(8, 6, 1), dir.path("m.png"));
    Save(SmallDepth(9, 6, 1), dir.path("d9.png"));
    // An empty file with an image extension: it exists but cannot be decoded, so it gives "cannot
    // read".
    ASSERT_TRUE(QFile(dir.path("junk.png")).open(QIODevice::WriteOnly));
    // Folder d is the depth folder in the case whose output path reaches the mono folder itself
    // through a trailing "/.".
    ASSERT_TRUE(QDir(dir.path()).mkdir("d"));
    // Every case writes to this one path, so the final check shows that no failing call left a
    // file.
    const QString out = dir.path("out.png");
    struct TCase {
        QStringList Args;
        const char* Message;
    };
    // The --lines cases reject 2 as well as "x"; the --shard cases reject an index equal to the
    // count, a negative index, a count of 0, a missing count and non-numbers.
    const TCase cases[] = {
        {{"render", dir.path("m.png"), dir.path("d9.png"), "--anaglyph", out}, "sizes differ"},
        {{"render", dir.path("m.png"), dir.path("none.png"), "--anaglyph", out}, "cannot read"},
        {{"render", dir.path("junk.png"), dir.path("m.png"), "--anaglyph", out}, "cannot read"},
        {{"render", dir.path("m.png"), dir.path("m.png")}, "nothing to write"},
        {{"render", dir.path("m.png"), "--anaglyph", out}, "needs a mono image"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--topo", out, "--lines", "2"},
         "--lines"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--topo", out, "--lines", "x"},
         "--lines"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--anaglyph", out, "--bogus"},
         "unknown option"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--anaglyph", dir.path("o.xyz")},
         "cannot write"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--anaglyph", out, "--mode", "blue"},
         "--mode takes red-cyan, green-magenta"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--picture", out, "--mode", "wiggle"},
         "--wiggle OUT.gif"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--wiggle", dir.path("w.png")},
         ".gif file"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--picture", out, "--anaglyph", out},
         "same output"},
        {{"render", dir.path("m.png"), dir.path("m.png"), "--anaglyph", out, "--png-level", "10"},
         "--png-level takes 0 to 9"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--png-level", "fast"},
         "--png-level takes 0 to 9"},
        {{"render-folder", dir.path(), dir.path("none"), dir.path("o")}, "no folder"},
        {{"render-folder", dir.path(), dir.path()}, "needs a mono folder"},
        {{"render-folder", dir.path(), dir.path("d"), dir.path() + "/."}, "output folder"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--shard", "3/3"}, "--shard"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--shard", "-1/2"}, "--shard"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--shard", "0/0"}, "--shard"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--shard", "1"}, "--shard"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--shard", "a/b"}, "--shard"},
        {{"render-folder", dir.path(), dir.path(), dir.path("o"), "--mode", "x"}, "--mode"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCli(c.Args);
        EXPECT_NE(run.ExitCode, 0) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Message)))
            << c.Args.join(' ').toStdString() << ": " << run.Err.toStdString();
    }
    // Holds only if each call checks its arguments and inputs before writing anything.
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(RenderCli, FolderOfPairsSkipsBadPairsAndReportsThem) {
    TTestDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("mono") && QDir(dir.path()).mkpath("depth"));
    // Paired by sorted position: p1 with d1 ... p4 with d4.
    Save(SmallPhoto(8, 6, 1), dir.path("mono/p1.png"));
    Save(SmallDepth(8, 6, 1), dir.path("depth/d1.png"));
    Save(SmallPhoto(8, 6, 2), dir.path("mono/P2.png"));
    Save(SmallDepth(8, 6, 2), dir.path("depth/d2.png"));
    Save(SmallPhoto(8, 6, 3), dir.path("mono/p3.png"));
    Save(SmallDepth(7, 6, 3), dir.path("depth/d3.png"));                    // size differs
    ASSERT_TRUE(QFile(dir.path("mono/p4.png")).open(QIODevice::WriteOnly)); // unreadable
    Save(SmallDepth(8, 6, 4), dir.path("depth/d4.png"));
    // A .gif is not listed as a depth map, so the series has four depth maps and progress counts
    // to 4.
    Save(SmallDepth(8, 6, 5), dir.path("depth/notes.gif")); // not listed

    const TCliRun run = RunCli({"render-folder", dir.path("mono"), dir.path("depth"),
                                dir.path("out"), "--topo", "--lines", "51"});
    // Exit code 1 marks a run that went through but had failing pairs.
    EXPECT_EQ(run.ExitCode, 1);
    // A progress line per pair (plain lines: standard error is no terminal here), then the
    // summary with every failure and its reason.
    for (const char* line :
         {"[1/4] p1.png + d1.png: written", "[2/4] P2.png + d2.png: written",
          "[3/4] p3.png + d3.png: failed", "[4/4] p4.png + d4.png: failed", "pairs/s", "left"})
        EXPECT_TRUE(run.Err.contains(QLatin1String(line))) << line << "\n" << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QLatin1String("4 pairs: 4 to render, 0 up to date")))
        << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QLatin1String("2 rendered, 0 up to date (skipped), 2 failed")))
        << run.Out.toStdString();
    // The reason line must appear exactly twice, no more and no fewer.
    EXPECT_EQ(run.Err.count(QLatin1String("failed p3.png + d3.png: sizes differ")), 2)
        << run.Err.toStdString();
    EXPECT_EQ(run.Err.count(QLatin1String("failed p4.png + d4.png: cannot read")), 2)
        << run.Err.toStdString();

    // QDir::Name sorts case-sensitively, so "P2" comes before "p1"; only the two good pairs wrote
    // their anaglyph and topo files.
    EXPECT_EQ(QDir(dir.path("out")).entryList(QDir::Files, QDir::Name),
              (QStringList{"P2_anaglyph.png", "P2_topo.png", "p1_anaglyph.png", "p1_topo.png"}));
    TPairViews expected;
    RenderPairViews(SmallPhoto(8, 6, 2), SmallDepth(8, 6, 2), false, 51, expected);
    EXPECT_TRUE(Load(dir.path("out/P2_anaglyph.png")).SamePixels(expected.Anaglyph));
    EXPECT_TRUE(Load(dir.path("out/P2_topo.png")).SamePixels(expected.Topo));
}

TEST(RenderCli, FolderNamesStayApartAndPartnerlessFilesCount) {
    TTestDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("mono") && QDir(dir.path()).mkpath("depth"));
    // Two mono images with one base name: each output keeps its extension in the name.
    Save(SmallPhoto(8, 6, 1), dir.path("mono/a.png"));
    // Same base name as a.png: without the extension in the output names the two pairs would
    // overwrite each other.
    Save(SmallPhoto(8, 6, 2), dir.path("mono/A.bmp"));
    Save(SmallDepth(8, 6, 1), dir.path("depth/1.png"));
    Save(SmallDepth(8, 6, 2), dir.path("depth/2.png"));

    TCliRun run = RunCli({"render-folder", dir.path("mono"), dir.path("depth"), dir.path("out")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(QDir(dir.path("out")).entryList(QDir::Files, QDir::Name),
              (QStringList{"A_bmp_anaglyph.png", "a_png_anaglyph.png"}));
    TPairViews expected;
    RenderPairViews(SmallPhoto(8, 6, 2), SmallDepth(8, 6, 1), false, 0,
                    expected); // A.bmp sorts first
    EXPECT_TRUE(Load(dir.path("out/A_bmp_anaglyph.png")).SamePixels(expected.Anaglyph));

    // Names that say nothing and counts that differ: nothing is rendered.
    Save(SmallDepth(8, 6, 3), dir.path("depth/3.png"));
    run =
        RunCli({"render-folder", dir.path("mono"), dir.path("depth"), dir.path("out"), "--force"});
    // Exit code 2 is the refused call, not the 1 of a run with failing pairs.
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_FALSE(run.Err.contains(QLatin1String("written"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QLatin1String("no partner for 3.png"))) << run.Err.toStdString();
}
