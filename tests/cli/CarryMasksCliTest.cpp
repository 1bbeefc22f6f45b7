#include "base/IniFile.h"
#include "cli/CliRunner.h"
#include "files/PictureFile.h"
#include "masks/MaskenList.h"
#include "model/MesspunktList.h"
#include "support/FrameWarp.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

constexpr float kStepX = 5, kStepY = 2;
const TArrayOfArrayOfFloatPoint kDrawn = {{{60, 60}, {150, 50}, {160, 140}, {70, 150}},
                                          {{200, 120}, {270, 110}, {260, 190}}};

// root/mono/f1..f<n>.png (a piece of the sample moved kStep per frame), root/TM/f*.png, and
// root/tsn/f1.dmap with a mask, two placed measurement points (the first is placed from the
// start) and a section of other state; the file names its pictures relative to the project
// root, as the editor writes them.
class TCarryMasksCli : public ::testing::Test {
protected:
    void SetUp() override {
        Bitmap32 sample;
        ASSERT_TRUE(LoadPictureFile(sample, QStringLiteral(TSN_SAMPLES "/mono.jpg")));
        const Bitmap32 frame = PieceOf(sample, TRect{480, 420, 800, 660});
        Root = Dir.path("p") + "/";
        for (const char* sub : {"mono", "TM", "tsn"})
            QDir().mkpath(Root + sub);
        for (int i = 0; i < 3; ++i) {
            const QString n = QStringLiteral("f%1.png").arg(i + 1);
            ASSERT_TRUE(SavePictureFile(WarpFrame(frame, TAffine::Shift(kStepX * i, kStepY * i)),
                                        Root + "mono/" + n));
            ASSERT_TRUE(SavePictureFile(Bitmap32(320, 240, 0xFF808080u), Root + "TM/" + n));
        }
        TIniFile ini(Root + "tsn/f1.dmap");
        ini.WriteQuoted("Picture", "Mono", "mono/f1.png");
        ini.WriteQuoted("Picture", "Depthmap", "TM/f1.png");
        ini.WriteString("Werkzeug", "Fuellwert", "17");
        TMaskenList masks(QStringLiteral("Masken"));
        masks.NewItem("Blatt")->SetPolys(kDrawn);
        masks.WriteToIni(ini);
        TMesspunktList points(QStringLiteral("Messpunke"));
        points.GetMesspunkt(1)->SetVisible(true);
        points.GetMesspunkt(1)->SetPosition({100, 80});
        points.WriteToIni(ini);
        ASSERT_TRUE(ini.UpdateFile());
    }

    // The mask named "Blatt" of a written file, every vertex against the drawn one moved by
    // frames steps; the measurement point likewise.
    void ExpectMoved(const QString& file, int frames) {
        SCOPED_TRACE(file.toStdString());
        const TIniFile ini(file);
        ASSERT_TRUE(ini.WasLoaded());
        TMaskenList masks(QStringLiteral("Masken"));
        masks.ReadFromIni(ini);
        const int index = masks.IndexOfObjID(masks.Masks(masks.Count() - 1)->ObjID());
        const TArrayOfArrayOfFloatPoint& polys = masks.Masks(index)->Polys();
        ASSERT_EQ(polys.size(), kDrawn.size());
        for (std::size_t k = 0; k < polys.size(); ++k)
            for (std::size_t v = 0; v < polys[k].size(); ++v) {
                EXPECT_NEAR(polys[k][v].X, kDrawn[k][v].X + kStepX * frames, 0.6 * frames);
                EXPECT_NEAR(polys[k][v].Y, kDrawn[k][v].Y + kStepY * frames, 0.6 * frames);
            }
        TMesspunktList points(QStringLiteral("Messpunke"));
        points.ReadFromIni(ini);
        EXPECT_NEAR(points.GetMesspunkt(1)->Position().X, 100 + kStepX * frames, 0.6 * frames);
        EXPECT_EQ(ini.ReadString("Werkzeug", "Fuellwert", {}), QStringLiteral("17"));
    }

    TTestDir Dir;
    QString Root;
};

} // namespace

// One frame: the state of f1 with its masks and point moved, f2's mono picture named, the rest
// of the state as it was.
TEST_F(TCarryMasksCli, CarriesOneFrameAlongTheMotion) {
    const QString out = Root + "tsn/f2.dmap";
    const TCliRun r = RunCli({"carry-masks", Root + "tsn/f1.dmap", Root + "mono/f2.png", "--out",
                              out, "--depth", Root + "TM/f2.png"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.startsWith(out + ": 7 of 7 vertices moved, measurement points: 2"))
        << r.Out.toStdString();
    ExpectMoved(out, 1);
    const TIniFile written(out);
    EXPECT_EQ(written.ReadString("Picture", "Mono", {}), Root + "mono/f2.png");
    EXPECT_EQ(written.ReadString("Picture", "Depthmap", {}), Root + "TM/f2.png");
}

// A whole series: each later frame gets its own file in the working folder, named as the
// editor looks for it; a frame that has one keeps it and the walk goes on from its state.
TEST_F(TCarryMasksCli, WalksASeriesAndKeepsAFramesOwnState) {
    // The folder named another way than the file names the first frame: it is found all the
    // same, and not carried onto itself.
    const TCliRun r =
        RunCli({"carry-masks", Root + "tsn/f1.dmap", "--series", Root + "tsn/../mono/"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_FALSE(r.Err.contains("f1.png")) << r.Err.toStdString();
    ExpectMoved(Root + "tsn/f2.dmap", 1);
    ExpectMoved(Root + "tsn/f3.dmap", 2);
    EXPECT_EQ(TIniFile(Root + "tsn/f3.dmap").ReadString("Picture", "Depthmap", {}),
              Root + "TM/f3.png");
    EXPECT_TRUE(r.Err.contains("[2/2] f3.png: written")) << r.Err.toStdString();

    // f2 has a state of its own now (its copy of f1's unmoved one): kept byte for byte, and f3
    // starts from it, one frame's motion away.
    ASSERT_TRUE(QFile::remove(Root + "tsn/f2.dmap") && QFile::remove(Root + "tsn/f3.dmap"));
    ASSERT_TRUE(QFile::copy(Root + "tsn/f1.dmap", Root + "tsn/f2.dmap"));
    const TCliRun again = RunCli({"carry-masks", Root + "tsn/f1.dmap", "--series", Root + "mono"});
    ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
    EXPECT_TRUE(again.Err.contains("f2.png: kept its own state")) << again.Err.toStdString();
    QFile own(Root + "tsn/f2.dmap"), first(Root + "tsn/f1.dmap");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly) && first.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), first.readAll());
    ExpectMoved(Root + "tsn/f3.dmap", 1);
}

// Refusals: a frame of another size, a file that cannot be read (exit 1, nothing written), and
// wrong calls (exit 2).
TEST_F(TCarryMasksCli, RefusesWhatCannotBeCarried) {
    ASSERT_TRUE(SavePictureFile(Bitmap32(300, 240, 0xFF000000u), Root + "mono/small.png"));
    const QString out = Root + "tsn/x.dmap";
    struct TCase {
        const char* Name;
        QStringList Args;
        int Exit;
        const char* Says;
    } const cases[] = {
        {"other size",
         {"carry-masks", Root + "tsn/f1.dmap", Root + "mono/small.png", "--out", out},
         1,
         "only between frames of one size"},
        {"no such file",
         {"carry-masks", Root + "tsn/none.dmap", Root + "mono/f2.png", "--out", out},
         1,
         "cannot be read"},
        {"no --out", {"carry-masks", Root + "tsn/f1.dmap", Root + "mono/f2.png"}, 2, "usage"},
        {"--out with --series",
         {"carry-masks", Root + "tsn/f1.dmap", "--series", Root + "mono", "--out", out},
         2,
         "usage"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCliRun r = RunCli(c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit);
        EXPECT_TRUE(r.Err.contains(QString::fromLatin1(c.Says))) << r.Err.toStdString();
        EXPECT_EQ(r.Err.count('\n'), 1) << r.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}
