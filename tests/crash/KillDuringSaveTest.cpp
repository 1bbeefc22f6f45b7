// Kill -9 during the editor's save: a helper process opens a pair and saves the depth map in
// place in a loop; it is killed at random moments, and after each kill the files beside the
// pair must be whole. TSN_CRASH_KILLS (default 10) and TSN_CRASH_MEGAPIXELS (default 1) set the
// size of the run; `make test-crash` runs 100 kills on a 24-megapixel pair. The kill moments are
// drawn from a seed that each run prints; TSN_CRASH_SEED gives it again, so a failing run's
// moments can be repeated (as nearly as the machine's timing allows).

#include "base/IniFile.h"
#include "crash/SaveLoopChange.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>

namespace {

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

// The seed of the kill moments: TSN_CRASH_SEED when set, else a fresh one. False when the
// variable is set but is no number.
bool CrashSeed(std::uint32_t& seed) {
    if (!qEnvironmentVariableIsSet("TSN_CRASH_SEED")) {
        seed = std::random_device{}();
        return true;
    }
    bool ok = false;
    seed = qEnvironmentVariable("TSN_CRASH_SEED").trimmed().toUInt(&ok);
    return ok;
}

QByteArray FileBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every section with its keys, in file order: a cut-off file lacks its last ones.
QStringList IniOutline(const QString& file) {
    TIniFile ini(file);
    QStringList outline;
    for (const QString& section : ini.ReadSections())
        outline << "[" + section + "]" << ini.ReadSection(section);
    return outline;
}

class TKillDuringSaveTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const int megapixels = EnvInt("TSN_CRASH_MEGAPIXELS", 1);
        const int h = int(std::lround(std::sqrt(megapixels * 1e6 / 1.5)));
        const int w = h * 3 / 2;
        QDir().mkpath(Dir.path("p/mono"));
        QDir().mkpath(Dir.path("p/TM"));
        Mono = Dir.path("p/mono/pair.jpg");
        Depth = Dir.path("p/TM/pair.png");
        Work = Dir.path("p/tsn");
        // Noise, so the depth file is large and slow to encode: a kill lands inside the write.
        std::minstd_rand noise(7);
        Bitmap32 mono(w, h), depth(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned r = unsigned(noise());
                mono.SetPixel(x, y, Color32(std::uint8_t(r), std::uint8_t(r >> 8), 90));
                depth.SetPixel(x, y, DepthGrey(int((x * 255) / w + (r >> 16) % 32) & 0xFF));
            }
        ASSERT_TRUE(SavePictureFile(mono, Mono));
        ASSERT_TRUE(SavePictureFile(depth, Depth));
        Original = FileBytes(Depth);
        ASSERT_TRUE(LoadPictureFile(Opened, Depth));
        Saved0 = Opened;
        ApplySaveLoopChange(Saved0, 0);
        Saved1 = Opened;
        ApplySaveLoopChange(Saved1, 1);
        KnownDepthBytes.insert(Original);
    }

    // Starts the helper; returns once it has opened the pair.
    void Start(QProcess& p, int rounds) {
        p.setProgram(QStringLiteral(TSN_SAVE_LOOP_PATH));
        p.setArguments({Dir.path("tessarin.INI"), Mono, Depth, QString::fromLatin1(GetParam()),
                        QString::number(rounds)});
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        while (!Output.contains("opened\n") && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            Output += p.readAllStandardOutput();
        }
        ASSERT_TRUE(Output.contains("opened\n")) << Output.toStdString();
    }

    // Files beside the pair and in the working folder that the editor did not mean to keep.
    QStringList StrayFiles() const {
        QStringList stray;
        for (const QString& f : QDir(Dir.path("p/TM")).entryList(QDir::Files | QDir::Hidden))
            if (f != "pair.png")
                stray << "TM/" + f;
        for (const QString& f : QDir(Work).entryList(QDir::Files | QDir::Hidden))
            if (f != "pair.dmap" && !(f.startsWith("pair_") && f.endsWith(".png")))
                stray << "tsn/" + f;
        return stray;
    }

    void CheckFiles(const std::string& when) {
        Bitmap32 now;
        ASSERT_TRUE(LoadPictureFile(now, Depth)) << when << ": the depth map does not decode";
        EXPECT_TRUE(now.SamePixels(Opened) || now.SamePixels(Saved0) || now.SamePixels(Saved1))
            << when << ": the depth map is neither the old nor the new picture";
        // A backup copies the depth file as the helper found it when it opened the pair.
        for (const QString& b : QDir(Work).entryList({"pair_*.png"}, QDir::Files))
            EXPECT_TRUE(KnownDepthBytes.count(FileBytes(Work + "/" + b)))
                << when << ": backup " << b.toStdString() << " is not a whole copy";
        KnownDepthBytes.insert(FileBytes(Depth));
        const QString state = Work + "/pair.dmap";
        if (QFile::exists(state)) {
            if (StateOutline.isEmpty())
                StateOutline = IniOutline(state);
            else
                EXPECT_EQ(IniOutline(state), StateOutline) << when << ": work-state file cut off";
        }
    }

    TTestDir Dir;
    QString Mono, Depth, Work;
    QByteArray Original, Output;
    Bitmap32 Opened, Saved0, Saved1;
    std::set<QByteArray> KnownDepthBytes;
    QStringList StateOutline;
};

TEST_P(TKillDuringSaveTest, FilesStayWholeWhateverMomentTheEditorIsKilled) {
    std::uint32_t seed = 0;
    ASSERT_TRUE(CrashSeed(seed)) << "TSN_CRASH_SEED is no unsigned number: "
                                 << qEnvironmentVariable("TSN_CRASH_SEED").toStdString();
    std::printf("%s: kill moments from TSN_CRASH_SEED=%u\n", GetParam(), unsigned(seed));
    std::fflush(stdout);
    RecordProperty("TSN_CRASH_SEED", std::to_string(seed));
    SCOPED_TRACE("TSN_CRASH_SEED=" + std::to_string(seed));

    // A clean run of two saves gives the length of one save round and the work-state file as
    // it is meant to be.
    QElapsedTimer clock;
    {
        QProcess p;
        Start(p, 2);
        clock.start();
        ASSERT_TRUE(p.waitForFinished(600000));
        ASSERT_EQ(p.exitCode(), 0) << (Output + p.readAllStandardOutput()).toStdString();
        CheckFiles("after the clean run");
        ASSERT_FALSE(StateOutline.isEmpty());
        EXPECT_EQ(StrayFiles(), QStringList());
    }
    const qint64 round = std::max<qint64>(clock.elapsed() / 2, 20);

    const int kills = EnvInt("TSN_CRASH_KILLS", 10);
    std::minstd_rand random(seed);
    int killedAfterASave = 0;
    int killedWithStray = 0;
    QStringList strayBefore;
    for (int k = 1; k <= kills; ++k) {
        const std::string when = "kill " + std::to_string(k);
        QProcess p;
        Output.clear();
        Start(p, 0);
        // Anywhere in the first three save rounds: inside the backup, the depth file, the
        // work-state file or between them.
        QThread::msleep(std::uniform_int_distribution<qint64>(0, 3 * round)(random));
        Output += p.readAllStandardOutput();
        p.kill(); // SIGKILL
        ASSERT_TRUE(p.waitForFinished(60000));
        Output += p.readAllStandardOutput();
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit)
            << when << ": the helper ended by itself: " << Output.toStdString();
        CheckFiles(when);
        // What an earlier kill left behind is cleared by the next save that went through.
        if (Output.contains("saved ")) {
            ++killedAfterASave;
            for (const QString& f : strayBefore)
                EXPECT_FALSE(StrayFiles().contains(f)) << when << ": " << f.toStdString();
        }
        strayBefore = StrayFiles();
        killedWithStray += !strayBefore.isEmpty();
    }
    // One more clean save: nothing but the pair's own files is left.
    QProcess p;
    Output.clear();
    Start(p, 1);
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0);
    CheckFiles("after the last clean save");
    EXPECT_EQ(StrayFiles(), QStringList());
    if (!HasFailure())
        std::printf("%s: %d/%d kills left whole files (%d after a finished save, %d left a "
                    "temporary file that the next save cleared)\n",
                    GetParam(), kills, kills, killedAfterASave, killedWithStray);
}

INSTANTIATE_TEST_SUITE_P(SaveCommandAndAutoSave, TKillDuringSaveTest,
                         ::testing::Values("save", "autosave"));

} // namespace
