/*
 * Drives controller actions and checks what they leave behind. A batch run saves a changed depth
 * map before it hands the map's path to the external starter, and it refuses to start when that
 * save leaves the map pending. Window commands reach the recording host, and the anaglyph view
 * action steps through its statuses. Actions without a handler stay disabled. RecordBatchStarts
 * swaps the real starter for a lambda that records each request, so no process is launched; the
 * record vector is shared between the lambda and the test.
 */
#include "editor/ControllerFixture.h"
#include "texts/Text.h"

#include <memory>
#include <vector>

namespace {

using TControllerActionsTest = TControllerTest;

// Batch runs write their script into the test folder and are recorded instead of started.
std::shared_ptr<std::vector<TBatchStart>> RecordBatchStarts(TDataModuleMain& dm,
                                                            const QString& script) {
    // Held through a shared_ptr so the starter lambda and the caller see the same records after
    // this helper returns.
    auto started = std::make_shared<std::vector<TBatchStart>>();
    dm.BatchRun().SetScriptFileName(script);
    dm.BatchRun().SetStarter([started](const TBatchStart& s, QString&) {
        started->push_back(s);
        // Returning true reports the start as successful; the QString argument is left as it is.
        return true;
    });
    return started;
}

} // namespace

TEST_F(TControllerActionsTest, BatchRunSavesFirstAndHandsThePairOver) {
    const QString root = Project("p", {"a"});
    OpenProjectPair(root, "a");
    // A tool painting the constant 250, so the later stroke really changes pixels and Stroke's own
    // check holds.
    KonstTool(250);
    const auto started = RecordBatchStarts(*Dm, Dir.path("run.sh"));
    EXPECT_FALSE(Action("ActionBatchRun")->isEnabled()) << "no batch set up yet";

    // "Verwerfen" changes nothing; "Übernehmen" with an empty template offers no run yet.
    Host.OnEditBatch = [](TBatchData& copy) {
        copy.SetBatchTemplate({"echo [DMAP]"});
        // Returning false keeps the controller's batch data as it was, although the copy was given
        // a template, so UseBatch stays false.
        return false;
    };
    Action("ActionBatchAdjust")->trigger();
    EXPECT_FALSE(Dm->BatchData().UseBatch());
    Host.OnEditBatch = [](TBatchData& copy) {
        copy.SetBatchTemplate({});
        return true;
    };
    // An accepted empty template turns UseBatch on, yet the run action stays disabled: enabling
    // needs both the flag and a template.
    Action("ActionBatchAdjust")->trigger();
    EXPECT_TRUE(Dm->BatchData().UseBatch());
    EXPECT_FALSE(Action("ActionBatchRun")->isEnabled());
    Host.OnEditBatch = [](TBatchData& copy) {
        copy.SetBatchTemplate({"stereo \"[DMAP]\""});
        return true;
    };
    Action("ActionBatchAdjust")->trigger();
    ASSERT_TRUE(Action("ActionBatchRun")->isEnabled());

    // The stroke marks the depth map changed, so the run has to save before it starts.
    Stroke({TPoint{10, 10}});
    Action("ActionBatchRun")->trigger();
    EXPECT_TRUE(Dm->ChangedTMap().Empty()) << "the external program sees the saved depth map";
    Bitmap32 onDisk;
    ASSERT_TRUE(LoadPictureFile(onDisk, root + "TM/a.png"));
    EXPECT_TRUE(onDisk.SamePixels(Dm->Tiefenmap()));
    ASSERT_EQ(started->size(), 1u);
    // The [DMAP] placeholder reaches the program as the environment variable TSN_DMAP holding the
    // saved path, while the written script refers to ${TSN_DMAP} instead of the literal path.
    EXPECT_EQ(started->at(0).Environment.value("TSN_DMAP"), root + "TM/a.png");
    EXPECT_TRUE(FileBytes(Dir.path("run.sh")).contains("${TSN_DMAP}"));
}

// A save that leaves the depth map pending (a format the program cannot write, a failed
// write) must not hand the external program the stale file.
TEST_F(TControllerActionsTest, BatchRunDoesNotStartOnAnUnsavedDepthMap) {
    // Each case leaves a depth map the save cannot finish: FormatError marks a name whose
    // extension cannot be written, otherwise the file is later replaced by a folder.
    const struct {
        const char* Case;
        const char* DepthName;
        bool FormatError;
    } cases[] = {{"unwritable extension", "b.jpeg", true}, {"write error", "c.png", false}};
    const QString root = Project("p", {"a"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString depth = root + "TM/" + QLatin1String(c.DepthName);
        // Written as JPEG under a temporary name and then renamed, so the file loads though its
        // final name may carry an unwritable extension.
        ASSERT_TRUE(SavePictureFile(Picture(40, 30, 3, true), root + "TM/tmp.jpg"));
        ASSERT_TRUE(QFile::rename(root + "TM/tmp.jpg", depth));
        Open(root + "mono/a.png", depth);
        KonstTool(250);
        const auto started = RecordBatchStarts(*Dm, Dir.path("run.sh"));
        Dm->BatchData().SetBatchTemplate({"stereo \"[DMAP]\""});
        Dm->BatchData().SetUseBatch(true);
        // The batch fields are set directly, bypassing the adjust dialog, so actions are refreshed
        // by hand to enable the run.
        Dm->UpdateActions();
        Stroke({TPoint{10, 10}});
        if (!c.FormatError) {
            // The file turns into a folder: the write fails on the disk, not on the format.
            ASSERT_TRUE(QFile::remove(depth));
            ASSERT_TRUE(QDir().mkpath(depth));
        }
        // Cleared so only the run's questions are counted; the second must be the not-saved error
        // naming the depth path.
        Dialogs.Asked.clear();
        Action("ActionBatchRun")->trigger();
        EXPECT_TRUE(started->empty());
        EXPECT_FALSE(QFile::exists(Dir.path("run.sh")));
        ASSERT_EQ(Dialogs.Asked.size(), 2) << Dialogs.Asked.join("|").toStdString();
        EXPECT_EQ(Dialogs.Asked[1], FormatText(t_ErrorBatchNotSaved, {depth}));
        // The map stays marked changed, so the failed save loses nothing.
        EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
        // Answering No lets CloseQuery succeed with the map still changed, so the next case can
        // open its own pair.
        Dialogs.Answers = {TMsgButton::mbNo};
        ASSERT_TRUE(Dm->CloseQuery(false));
    }
}

TEST_F(TControllerActionsTest, WindowCommandsGoToTheHost) {
    Action("ActionClose")->trigger();
    EXPECT_EQ(Host.CloseRequests, 1);
    // The anaglyph overlay's view action: off, adjusted, on, adjusted, off.
    const TOverlayViewStatus cycle[] = {ovs_Adj2, ovs_On, ovs_Adj, ovs_Off};
    ASSERT_EQ(Dm->FrameEbeneAnag().OverlayViewStatus(), ovs_Off);
    for (TOverlayViewStatus s : cycle) {
        Action("ActionEbeneAnag_View")->trigger();
        EXPECT_EQ(Dm->FrameEbeneAnag().OverlayViewStatus(), s);
        // The anaglyph layer's visibility follows the status: only ovs_Off hides it.
        EXPECT_EQ(Dm->Layers().Anaglyph.Visible(), s != ovs_Off);
    }
}

TEST_F(TControllerActionsTest, CommandsWithoutAHandlerStayDisabled) {
    const QString root = Project("p", {"a"});
    OpenProjectPair(root, "a");
    Dm->UpdateActions();
    TActionTable& table = Dm->Actions();
    int withoutHandler = 0;
    // withoutHandler must end above zero, so the check cannot pass merely because no action lacked
    // a handler.
    for (TActionListNr l : {al_ActionList1, al_ActionList2})
        for (int i = 0; i < table.Count(l); ++i) {
            QAction* a = table.At(l, i);
            if (table.HasHandler(a))
                continue;
            ++withoutHandler;
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    EXPECT_GT(withoutHandler, 0);
    EXPECT_FALSE(Action("ActionDebug")->isEnabled());
    // With a pair open these handled actions are enabled, showing UpdateActions did not simply
    // disable everything.
    for (const char* name : {"ActionEinzelOpen", "ActionFileSaveAs", "ActionFileOpenDMap",
                             "ActionRestoreTiefenmap", "ActionToolSaveDefault"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
}
