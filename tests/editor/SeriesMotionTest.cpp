#include "editor/ControllerFixture.h"
#include "editor/ProgramSettings.h"
#include "support/FrameWarp.h"

#include <cmath>

namespace {

// Three frames of a series: a piece of the sample photograph, moved by kStep from frame to
// frame, each with a depth map of its size.
class TSeriesMotionTest : public TControllerTest {
protected:
    static constexpr float kStepX = 6.0f, kStepY = -3.5f;

    QString Series(const QString& name) {
        Bitmap32 sample;
        EXPECT_TRUE(LoadPictureFile(sample, QStringLiteral(TSN_SAMPLES "/mono.jpg")));
        const Bitmap32 frame = PieceOf(sample, TRect{480, 420, 800, 660});
        const QString r = Dir.path(name) + "/";
        QDir().mkpath(r + "mono");
        QDir().mkpath(r + "TM");
        for (int i = 0; i < 3; ++i) {
            const QString n = QStringLiteral("f%1").arg(i + 1);
            const Bitmap32 moved = WarpFrame(frame, TAffine::Shift(kStepX * i, kStepY * i));
            EXPECT_TRUE(SavePictureFile(moved, r + "mono/" + n + ".png"));
            EXPECT_TRUE(SavePictureFile(Picture(320, 240, i, true), r + "TM/" + n + ".png"));
        }
        return r;
    }

    void Follow(bool series, bool follow) {
        Dm->ProgramSettings().SeriesModeAction()->setChecked(series);
        Dm->ProgramSettings().FollowMotionAction()->setChecked(follow);
    }

    void Next() {
        Action("ActionNextBild")->trigger();
        Dm->WorkOffQueue();
    }

    // Every vertex of every mask against the drawn ones moved by (dx, dy).
    void ExpectMasksAt(const std::vector<TArrayOfArrayOfFloatPoint>& drawn, float dx, float dy,
                       float tolerance) {
        ASSERT_EQ(Dm->MaskenList().Count(), int(drawn.size()));
        for (int m = 0; m < Dm->MaskenList().Count(); ++m) {
            const TArrayOfArrayOfFloatPoint& now = Dm->MaskenList().Masks(m)->Polys();
            ASSERT_EQ(now.size(), drawn[std::size_t(m)].size());
            for (std::size_t k = 0; k < now.size(); ++k) {
                ASSERT_EQ(now[k].size(), drawn[std::size_t(m)][k].size());
                for (std::size_t v = 0; v < now[k].size(); ++v) {
                    EXPECT_NEAR(now[k][v].X, drawn[std::size_t(m)][k][v].X + dx, tolerance);
                    EXPECT_NEAR(now[k][v].Y, drawn[std::size_t(m)][k][v].Y + dy, tolerance);
                }
            }
        }
    }

    std::vector<TArrayOfArrayOfFloatPoint> DrawMasks() {
        // Two masks, the first not current: an undo must give back every mask, not only the
        // current one.
        Dm->MaskenList().NewItem("Blatt")->SetPolys(
            {{TFloatPoint{60, 60}, TFloatPoint{140, 55}, TFloatPoint{150, 130},
              TFloatPoint{70, 140}}});
        Dm->MaskenList().NewItem("Topf")->SetPolys(
            {{TFloatPoint{180, 120}, TFloatPoint{260, 110}, TFloatPoint{250, 190}}});
        Dm->SetChangedTMap(chstt_Maske);
        TMesspunktData* mp = Dm->MesspunktList().Messpunkt(tmp_MP3);
        mp->SetVisible(true);
        mp->SetPosition(TFloatPoint{160, 100});
        std::vector<TArrayOfArrayOfFloatPoint> drawn;
        for (int m = 0; m < Dm->MaskenList().Count(); ++m)
            drawn.push_back(Dm->MaskenList().Masks(m)->Polys());
        return drawn;
    }

    TFloatPoint Mp3() const { return Dm->MesspunktList().Messpunkt(tmp_MP3)->Position(); }
};

} // namespace

// Page Down twice with the motion followed: every mask and the measurement point move with the
// picture, frame after frame; the status bar says so; one undo gives back the unmoved masks and
// point, redo the moved ones; the move is pending work of the new frame.
TEST_F(TSeriesMotionTest, CarriedMasksAndPointsMoveWithThePictureAndOneUndoTakesItBack) {
    const QString root = Series("s");
    OpenProjectPair(root, "f1");
    Follow(true, true);
    const auto drawn = DrawMasks();

    Next();
    ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/f2.png");
    ExpectMasksAt(drawn, kStepX, kStepY, 0.5f);
    EXPECT_NEAR(Mp3().X, 160 + kStepX, 0.6);
    EXPECT_NEAR(Mp3().Y, 100 + kStepY, 0.6);
    ASSERT_FALSE(Host.StatusMessages.isEmpty());
    EXPECT_TRUE(Host.StatusMessages.last().contains(QStringLiteral("7 von 7")))
        << Host.StatusMessages.last().toStdString();
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chstt_Maske));
    EXPECT_FALSE(Dm->ChangedTMap().Contains(chgst_TMap));
    // The mask raster shows the current mask where it now is.
    EXPECT_EQ(Dm->OverlayMask().Polys(), Dm->MaskenList().Item()->Polys());

    ASSERT_TRUE(Action("ActionUndo")->isEnabled());
    Action("ActionUndo")->trigger();
    ExpectMasksAt(drawn, 0, 0, 0);
    EXPECT_EQ(Mp3(), (TFloatPoint{160, 100}));
    EXPECT_EQ(Dm->OverlayMask().Polys(), Dm->MaskenList().Item()->Polys());
    EXPECT_FALSE(Action("ActionUndo")->isEnabled());
    Action("ActionRedo")->trigger();
    ExpectMasksAt(drawn, kStepX, kStepY, 0.5f);

    Next();
    ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/f3.png");
    ExpectMasksAt(drawn, 2 * kStepX, 2 * kStepY, 0.8f);
    EXPECT_NEAR(Mp3().X, 160 + 2 * kStepX, 1.0);
}

// Without the option, outside the series mode, and on a frame with its own work-state file the
// masks stay where they are (the own file's state is the frame's).
TEST_F(TSeriesMotionTest, NothingMovesWithoutTheOptionOrOnAFrameWithItsOwnState) {
    const QString root = Series("s");
    struct TCase {
        const char* Name;
        bool Series, Follow;
    } const cases[] = {{"option off", true, false}, {"series mode off", false, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenProjectPair(root, "f1");
        Follow(c.Series, c.Follow);
        EXPECT_EQ(Dm->ProgramSettings().FollowMotion(), c.Series && c.Follow);
        EXPECT_EQ(Dm->ProgramSettings().FollowMotionAction()->isEnabled(), c.Series);
        if (!c.Series)
            continue; // the defaults come, nothing carried
        const auto drawn = DrawMasks();
        Host.StatusMessages.clear();
        Next();
        ExpectMasksAt(drawn, 0, 0, 0);
        EXPECT_TRUE(Host.StatusMessages.isEmpty());
        Action("ActionPrevBild")->trigger();
        Dm->WorkOffQueue();
    }

    // f2 has its own file now (written on leaving it): stepping onto it again opens that.
    Follow(true, true);
    const std::vector<TArrayOfArrayOfFloatPoint> own = [&] {
        Next();
        std::vector<TArrayOfArrayOfFloatPoint> polys;
        for (int m = 0; m < Dm->MaskenList().Count(); ++m)
            polys.push_back(Dm->MaskenList().Masks(m)->Polys());
        return polys;
    }();
    ASSERT_TRUE(QFileInfo::exists(root + "tsn/f2.dmap"));
    Action("ActionPrevBild")->trigger();
    Dm->WorkOffQueue();
    Next();
    ExpectMasksAt(own, 0, 0, 0);
}

// The option lives in the settings file beside the series mode.
TEST_F(TSeriesMotionTest, TheOptionIsKeptInTheSettingsFile) {
    Follow(true, true);
    ASSERT_TRUE(Dm->SaveIniFile(SettingsFile(), false));
    Make();
    EXPECT_TRUE(Dm->ProgramSettings().FollowMotion());
    EXPECT_TRUE(Dm->ProgramSettings().FollowMotionAction()->isEnabled());
    Dm->ProgramSettings().SeriesModeAction()->setChecked(false);
    EXPECT_FALSE(Dm->ProgramSettings().FollowMotion());
    EXPECT_FALSE(Dm->ProgramSettings().FollowMotionAction()->isEnabled());
}
