#include "editor/AutoSave.h"
#include "editor/ControllerFixture.h"
#include "support/EventLoop.h"
#include "texts/Text.h"

namespace {

class TAutoSaveTest : public TControllerTest {
protected:
    TAutoSaveTest() {
        Root = Project("p", {"a"});
        OpenProjectPair(Root, "a");
        KonstTool(250);
        Action("ActionAutoSave")->setChecked(true);
        Dm->SetAutoSaveTime(60);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Dm->TimerAutoSaveTimer();
    }
    QString Run(int seconds) const {
        return FormatText(t_AutoSaveStatus_Run, {QString::number(seconds)});
    }
    QString Root;
};

} // namespace

TEST_F(TAutoSaveTest, SavesAtTheTickAfterTheCountdownRanOut) {
    EXPECT_EQ(Host.AutoSaveStatus, Txt(t_AutoSaveStatus_Akt));
    EXPECT_FALSE(Dm->AutoSave().TimerRunning()) << "nothing pending";
    Stroke({TPoint{6, 6}});
    EXPECT_TRUE(Dm->AutoSave().TimerRunning());
    Ticks(60);
    EXPECT_EQ(Host.AutoSaveStatus, Run(0));
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    Ticks(1);
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
    EXPECT_EQ(Dm->SaveStatus(), savst_Saved);
    EXPECT_FALSE(Dm->AutoSave().TimerRunning());
    EXPECT_EQ(Host.AutoSaveStatus, Txt(t_AutoSaveStatus_Akt));
}

TEST_F(TAutoSaveTest, ADragInProgressPostponesTheSaveUntilRelease) {
    Stroke({TPoint{6, 6}});
    Dm->SetMouseUsage(muse_PinselDraw);
    Ticks(64);
    EXPECT_EQ(Host.AutoSaveStatus, Run(-4));
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    Dm->SetMouseUsage(muse_PinselMove);
    Ticks(1);
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
}

TEST_F(TAutoSaveTest, CountdownStartsWithTheFirstChangeOfEachKind) {
    Stroke({TPoint{6, 6}});
    Ticks(10);
    Stroke({TPoint{16, 6}}); // the same kind again: the countdown goes on
    EXPECT_EQ(Dm->AutoSave().Countdown(), 50);
    Dm->SetChangedTMap(chstt_Maske); // a new kind restarts it
    EXPECT_EQ(Dm->AutoSave().Countdown(), 60);
}

TEST_F(TAutoSaveTest, UncheckingStopsAndCheckingRestartsTheFullCountdown) {
    Stroke({TPoint{6, 6}});
    Ticks(20);
    Action("ActionAutoSave")->trigger();
    EXPECT_FALSE(Action("ActionAutoSave")->isChecked());
    EXPECT_FALSE(Dm->AutoSave().TimerRunning());
    EXPECT_EQ(Host.AutoSaveStatus, Txt(t_AutoSaveStatus_Off));
    Action("ActionAutoSave")->trigger();
    EXPECT_TRUE(Dm->AutoSave().TimerRunning());
    EXPECT_EQ(Host.AutoSaveStatus, Run(60));
}

// A depth map of a format the program reads but cannot write: the first auto-save shows the
// refusal and offers Save As once; then auto-save pauses, saying why, until a copy is saved
// under another name or a pair is opened.
TEST_F(TAutoSaveTest, AnUnwritableDepthMapPausesAutoSaveAfterOneRefusal) {
    const QString depth = Root + "TM/b.jpeg";
    ASSERT_TRUE(SavePictureFile(Picture(40, 30, 3, true), Root + "TM/tmp.jpg"));
    ASSERT_TRUE(QFile::rename(Root + "TM/tmp.jpg", depth));
    Open(Root + "mono/a.png", depth);
    const QString paused = FormatText(t_AutoSaveStatus_Pause, {".jpeg"});
    const auto refusedOnce = [&] {
        Dialogs.Asked.clear();
        Dialogs.Prompts.clear();
        Ticks(61);
        ASSERT_EQ(Dialogs.Asked.size(), 1);
        EXPECT_EQ(Dialogs.Asked[0], FormatText(t_ErrorFileFomat, {"b.jpeg"}));
        EXPECT_EQ(Dialogs.Prompts.size(), 1) << "Save As offered";
        Ticks(300);
        EXPECT_EQ(Dialogs.Asked.size(), 1) << "no message at every countdown";
        EXPECT_EQ(Dialogs.Prompts.size(), 1);
        EXPECT_EQ(Host.AutoSaveStatus, paused);
        EXPECT_FALSE(Dm->AutoSave().TimerRunning());
        EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    };
    Stroke({TPoint{6, 6}});
    refusedOnce();
    Stroke({TPoint{16, 6}}); // further edits do not wake it
    EXPECT_EQ(Host.AutoSaveStatus, paused);

    // Saved under another name: auto-save runs again (and is refused again, once).
    Dialogs.FileNames = {Root + "TM/b-kopie.png"};
    Action("ActionFileSaveAs")->trigger();
    ASSERT_TRUE(QFile::exists(Root + "TM/b-kopie.png"));
    EXPECT_EQ(Host.AutoSaveStatus, Run(60));
    refusedOnce();

    // Opening a pair ends the pause.
    Dialogs.Answers = {TMsgButton::mbNo};
    ASSERT_TRUE(Dm->CloseQuery(false));
    Open(Root + "mono/a.png", depth);
    EXPECT_EQ(Host.AutoSaveStatus, Txt(t_AutoSaveStatus_Akt));
    Stroke({TPoint{6, 6}});
    EXPECT_TRUE(Dm->AutoSave().TimerRunning());
}

TEST(AutoSaveIdle, OnlyIdleUsagesAllowTheSave) {
    for (TMouseUsage u : {muse_None, muse_MPMove, muse_MP8, muse_PinselMove, muse_Punkt,
                          muse_MaskeLinieEnd, muse_Edgefillers_R})
        EXPECT_TRUE(TAutoSave::IsIdleMouseUsage(u)) << int(u);
    for (TMouseUsage u : {muse_ViewMove, muse_MP3_Move, muse_PinselDraw, muse_PinselSize,
                          muse_LineDraw, muse_MaskeRahmen, muse_EdgefillersLRDraw})
        EXPECT_FALSE(TAutoSave::IsIdleMouseUsage(u)) << int(u);
}

// With the real timers and event loop: the question before leaving the pair stays open past
// the auto-save delay. The timers hold while it is open, so answering No leaves the file as it
// was saved before the question; cancelling keeps the edit pending, and the auto-save writes
// it once the question is gone.
TEST_F(TAutoSaveTest, NothingIsWrittenWhileTheQuestionIsOpen) {
    for (const TMsgButton answer : {TMsgButton::mbNo, TMsgButton::mbCancel}) {
        const bool no = answer == TMsgButton::mbNo;
        const QString root = Project(no ? "no" : "cancel", {"a", "b"});
        OpenProjectPair(root, "a");
        KonstTool(250);
        // Each pair has its own auto-save setting (the pair before started from the defaults).
        Action("ActionAutoSave")->setChecked(true);
        Dm->SetAutoSaveTime(1);
        Stroke({TPoint{6, 6}});
        Action("ActionFileSave")->trigger();
        const QByteArray saved = FileBytes(root + "TM/a.png");
        Stroke({TPoint{24, 6}});
        ASSERT_TRUE(Dm->AutoSave().TimerRunning());
        Dm->SetQueueTimerEnabled(true);
        Dialogs.Asked.clear();
        Dialogs.Answers = {answer};
        Dialogs.WhileAsking = [] { SpinEventLoop(3500); };
        Action("ActionNextBild")->trigger();
        Dialogs.WhileAsking = nullptr;
        EXPECT_EQ(Dialogs.Asked, QStringList{Txt(t_TiefenMapSaveQuest)});
        EXPECT_EQ(FileBytes(root + "TM/a.png"), saved) << "nothing written behind the question";
        if (no) {
            EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
        } else {
            EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
            SpinEventLoop(3500);
            EXPECT_TRUE(Dm->ChangedTMap().Empty()) << "the auto-save goes on after the dialog";
            EXPECT_NE(FileBytes(root + "TM/a.png"), saved);
        }
        Dm->SetQueueTimerEnabled(false);
    }
}
