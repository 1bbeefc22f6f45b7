#include "editor/AutoSave.h"
#include "editor/ControllerFixture.h"
#include "editor/StateFiles.h"
#include "support/EventLoop.h"
#include "texts/Text.h"

#include <new>

namespace {

class TTimersTest : public TControllerTest {
protected:
    TTimersTest() {
        Root = Project("p", {"a"});
        OpenProjectPair(Root, "a");
        KonstTool(250);
    }
    QString Root;
};

} // namespace

// A tick that fails (here a window's state writer runs out of memory while the auto-save
// writes the work-state file) is reported with the message table and keeps the change pending;
// nothing reaches the event loop, and the auto-save tries again later.
TEST_F(TTimersTest, AFailingAutoSaveTickIsReportedAndKeepsTheChangePending) {
    int failures = 1;
    const TSubscription window = Dm->StateFiles().AddWindowState(
        [&failures](TIniFile&) {
            if (failures > 0) {
                --failures;
                throw std::bad_alloc();
            }
        },
        [](const TIniFile&) {});
    Action("ActionAutoSave")->setChecked(true);
    Dm->SetAutoSaveTime(1);
    const QByteArray before = FileBytes(Root + "TM/a.png");
    Stroke({TPoint{6, 6}});
    Dialogs.Asked.clear();
    SpinEventLoop(3500);
    ASSERT_FALSE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(Dialogs.Asked[0], FormatText(t_ErrorCommand, {std::bad_alloc().what()}));
    EXPECT_EQ(FileBytes(Root + "TM/a.png"), before);
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    EXPECT_TRUE(Dm->AutoSave().TimerRunning()) << "the auto-save goes on";
    SpinEventLoop(3500);
    EXPECT_TRUE(Dm->ChangedTMap().Empty()) << "the next try saves";
    EXPECT_NE(FileBytes(Root + "TM/a.png"), before);
}

// The 10 ms work-off of the painting queue wakes up only while jobs wait.
TEST_F(TTimersTest, TheQueueTimerRunsOnlyWhileJobsWait) {
    Dm->SetQueueTimerEnabled(true);
    EXPECT_FALSE(Dm->QueueTimerActive()) << "nothing queued";
    Dm->PinselDraw().AddUpdateDraw(TRect{0, 0, 8, 8});
    EXPECT_TRUE(Dm->QueueTimerActive());
    SpinEventLoop(300);
    EXPECT_TRUE(Dm->PinselDraw().QueueEmpty());
    EXPECT_FALSE(Dm->QueueTimerActive());
    Dm->SetQueueTimerEnabled(false);
    Dm->PinselDraw().AddUpdateDraw(TRect{0, 0, 8, 8});
    EXPECT_FALSE(Dm->QueueTimerActive()) << "turned off";
    Dm->WorkOffQueue();
}

// Painting jobs queued when a question opens wait while it is open, though the question's event
// loop runs the 10 ms timer many times; they are worked off after it.
TEST_F(TTimersTest, QueuedJobsWaitWhileAQuestionIsOpen) {
    Dm->SetQueueTimerEnabled(true);
    Dm->PinselDraw().AddUpdateDraw(TRect{0, 0, 8, 8});
    bool waitedInside = false;
    Dialogs.WhileAsking = [this, &waitedInside] {
        SpinEventLoop(300);
        waitedInside = !Dm->PinselDraw().QueueEmpty();
    };
    Dialogs.Ask(TMsgKind::mkConfirmation, QStringLiteral("?"), {TMsgButton::mbOK},
                TMsgButton::mbOK);
    Dialogs.WhileAsking = nullptr;
    EXPECT_TRUE(waitedInside);
    SpinEventLoop(300);
    EXPECT_TRUE(Dm->PinselDraw().QueueEmpty());
    EXPECT_FALSE(Dm->QueueTimerActive());
    Dm->SetQueueTimerEnabled(false);
}
