#include "cli/CliRunner.h"
#include "cli/PairFixtures.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// n pairs f0.png ... in <dir>/mono and <dir>/depth.
void MakeSeries(const TTestDir& dir, int n) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("mono") && QDir(dir.path()).mkpath("depth"));
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("f%1.png").arg(i);
        Save(SmallPhoto(8, 6, i), dir.path("mono/" + name));
        Save(SmallDepth(8, 6, i), dir.path("depth/" + name));
    }
}

bool SetTime(const QString& file, const QDateTime& time) {
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
}

QDateTime TimeOf(const QString& file) {
    return QFileInfo(file).lastModified();
}

QSet<QString> FilesIn(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

TEST(RenderFolderCli, RunsAgainOnlyWhatIsMissingOrOutdated) {
    TTestDir dir;
    MakeSeries(dir, 3);
    const QStringList call{"render-folder", dir.path("mono"), dir.path("depth"), dir.path("out")};
    TCliRun run = RunCli(call);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QLatin1String("3 rendered, 0 up to date (skipped), 0 failed")));

    // Inputs two days old, outputs one day: all up to date. Then, as after an interrupted run
    // and an edit: f1's output is missing and f2's depth map changed after its output.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("f%1").arg(i);
        ASSERT_TRUE(SetTime(dir.path("mono/" + name + ".png"), now.addDays(-2)));
        ASSERT_TRUE(SetTime(dir.path("depth/" + name + ".png"), now.addDays(-2)));
        ASSERT_TRUE(SetTime(dir.path("out/" + name + "_anaglyph.png"), now.addDays(-1)));
    }
    ASSERT_TRUE(QFile::remove(dir.path("out/f1_anaglyph.png")));
    ASSERT_TRUE(SetTime(dir.path("depth/f2.png"), now.addSecs(-60)));

    run = RunCli(call);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QLatin1String("3 pairs: 2 to render, 1 up to date")))
        << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QLatin1String("2 rendered, 1 up to date (skipped), 0 failed")));
    EXPECT_TRUE(run.Err.contains(QLatin1String("[1/2] f1.png + f1.png: written")));
    EXPECT_TRUE(run.Err.contains(QLatin1String("[2/2] f2.png + f2.png: written")));
    EXPECT_EQ(TimeOf(dir.path("out/f0_anaglyph.png")), now.addDays(-1)); // untouched
    EXPECT_GT(TimeOf(dir.path("out/f2_anaglyph.png")), now.addSecs(-60));
    EXPECT_TRUE(QFileInfo::exists(dir.path("out/f1_anaglyph.png")));

    // A new kind of output is written for every pair, and only it: the pictures stay.
    const QDateTime f0 = TimeOf(dir.path("out/f0_anaglyph.png"));
    run = RunCli(call + QStringList{"--topo"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QLatin1String("3 pairs: 3 to render, 0 up to date")));
    EXPECT_EQ(TimeOf(dir.path("out/f0_anaglyph.png")), f0);
    EXPECT_EQ(FilesIn(dir.path("out")).size(), 6);

    // Nothing left to do; --force renders all again.
    run = RunCli(call + QStringList{"--topo"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Out.contains(QLatin1String("0 rendered, 3 up to date (skipped), 0 failed")));
    run = RunCli(call + QStringList{"--topo", "--force"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Out.contains(QLatin1String("3 rendered, 0 up to date (skipped), 0 failed")));
    EXPECT_GT(TimeOf(dir.path("out/f0_anaglyph.png")), f0);
}

TEST(RenderFolderCli, ShardsSplitTheSeriesWithoutOverlap) {
    TTestDir dir;
    MakeSeries(dir, 7);
    Save(SmallPhoto(8, 6, 9), dir.path("mono/zz.png")); // position 7: no depth map
    const QStringList base{"render-folder", dir.path("mono"), dir.path("depth"), "--pair-by",
                           "position"};

    TCliRun whole = RunCli(base + QStringList{dir.path("whole")});
    EXPECT_EQ(whole.ExitCode, 1); // the file without a partner
    const QSet<QString> all = FilesIn(dir.path("whole"));
    ASSERT_EQ(all.size(), 7);

    for (int n : {1, 3, 8}) {
        QSet<QString> together;
        int partnerless = 0;
        for (int k = 0; k < n; ++k) {
            const QString out = dir.path(QStringLiteral("shard%1of%2").arg(k).arg(n));
            const TCliRun run =
                RunCli(base + QStringList{out, "--shard", QStringLiteral("%1/%2").arg(k).arg(n)});
            const bool reportsPartnerless =
                run.Err.contains(QLatin1String("no partner for zz.png"));
            partnerless += reportsPartnerless;
            EXPECT_EQ(run.ExitCode, reportsPartnerless ? 1 : 0) << k << "/" << n;
            const QSet<QString> mine = FilesIn(out);
            EXPECT_FALSE(mine.intersects(together)) << k << "/" << n;
            together.unite(mine);
            // Exactly the positions k, k + n, k + 2n ...
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(mine.contains(QStringLiteral("f%1_anaglyph.png").arg(i)), i % n == k)
                    << i << " in " << k << "/" << n;
        }
        EXPECT_EQ(together, all) << n;
        EXPECT_EQ(partnerless, 1) << n;
    }
}

// Which depth map each picture is rendered with: by name where names decide, by position only
// where they say nothing and the counts agree, and nothing at all when the folders do not hold
// the same series.
TEST(RenderFolderCli, PairsByNameOrRefusesBeforeWritingAnything) {
    const struct {
        const char* Case;
        QStringList Mono, Depth;
        QStringList PairBy; // extra arguments
        int Exit;
        QStringList Pairs; // "mono + depth" as the progress lines name them
        QStringList Partnerless;
    } cases[] = {
        {"the same names", {"a", "b"}, {"a", "b"}, {}, 0, {"a.png + a.png", "b.png + b.png"}, {}},
        // Sorted by position, f10_korr comes before f1_korr and every pair would be wrong.
        {"names with an addition",
         {"f1", "f10", "f2"},
         {"f10_korr", "f1_korr", "f2_korr"},
         {},
         0,
         {"f1.png + f1_korr.png", "f10.png + f10_korr.png", "f2.png + f2_korr.png"},
         {}},
        // A frame missing among the pictures: the later frames keep their own depth maps.
        {"a missing picture",
         {"frame01", "frame02", "frame04"},
         {"frame01_korr", "frame02_korr", "frame03_korr", "frame04_korr"},
         {},
         2,
         {},
         {"frame03_korr.png"}},
        {"two depth maps for one picture",
         {"a", "b"},
         {"a_korr", "a_alt", "b_korr"},
         {},
         2,
         {},
         {"a.png", "a_alt.png", "a_korr.png"}},
        {"names that say nothing, same counts",
         {"left_1", "left_2"},
         {"map_a", "map_b"},
         {},
         0,
         {"left_1.png + map_a.png", "left_2.png + map_b.png"},
         {}},
        {"names that say nothing, other counts",
         {"left_1", "left_2"},
         {"map_a", "map_b", "map_c"},
         {},
         2,
         {},
         {"map_c.png"}},
        {"by name asked for, names that say nothing",
         {"left_1"},
         {"map_a"},
         {"--pair-by", "name"},
         2,
         {},
         {"left_1.png", "map_a.png"}},
        {"by position asked for",
         {"frame01", "frame02", "frame04"},
         {"frame01_korr", "frame02_korr", "frame03_korr", "frame04_korr"},
         {"--pair-by", "position"},
         1,
         {"frame01.png + frame01_korr.png", "frame02.png + frame02_korr.png",
          "frame04.png + frame03_korr.png"},
         {"frame04_korr.png"}},
    };
    for (const auto& c : cases) {
        TTestDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("mono") && QDir(dir.path()).mkpath("depth"));
        int seed = 0;
        for (const QString& m : c.Mono)
            Save(SmallPhoto(8, 6, ++seed), dir.path("mono/" + m + ".png"));
        for (const QString& d : c.Depth)
            Save(SmallDepth(8, 6, ++seed), dir.path("depth/" + d + ".png"));
        const TCliRun run = RunCli(
            QStringList{"render-folder", dir.path("mono"), dir.path("depth"), dir.path("out")} +
            c.PairBy);
        EXPECT_EQ(run.ExitCode, c.Exit) << c.Case << "\n" << run.Err.toStdString();
        const QStringList rendered = run.Err.split('\n').filter(QStringLiteral(": written"));
        EXPECT_EQ(rendered.size(), c.Pairs.size()) << c.Case;
        for (const QString& pair : c.Pairs)
            EXPECT_EQ(rendered.filter(" " + pair + ": written").size(), 1)
                << c.Case << ": " << pair.toStdString();
        const QStringList partnerless = run.Err.split('\n').filter(QStringLiteral("no partner"));
        EXPECT_EQ(partnerless.size(), c.Partnerless.size()) << c.Case;
        for (const QString& file : c.Partnerless)
            EXPECT_TRUE(run.Err.contains("no partner for " + file))
                << c.Case << ": " << file.toStdString();
        // A refused series leaves no output behind, and outputs are named after the pictures.
        QSet<QString> outputs;
        for (const QString& pair : c.Pairs)
            outputs.insert(pair.section(QStringLiteral(".png"), 0, 0) + "_anaglyph.png");
        EXPECT_EQ(FilesIn(dir.path("out")), outputs) << c.Case;
    }
}

TEST(RenderFolderCli, RefusesAnUnknownPairing) {
    TTestDir dir;
    MakeSeries(dir, 1);
    const TCliRun run = RunCli({"render-folder", dir.path("mono"), dir.path("depth"),
                                dir.path("out"), "--pair-by", "size"});
    EXPECT_EQ(run.ExitCode, 2); // a wrong call, as every option with a wrong value
    EXPECT_TRUE(run.Err.contains(QLatin1String("--pair-by takes auto, name or position")));
    EXPECT_TRUE(FilesIn(dir.path("out")).isEmpty());
}
