// The close query every way of leaving a pair goes through, for a pair without a work-state file:
// nothing but the answer to the save question, and the changes pending, decide whether it is
// left.

#include "editor/ControllerFixture.h"
#include "texts/Text.h"

namespace {

using TCloseQueryTest = TControllerTest;

enum TRoute { rtNextPair, rtPrevPair, rtFolderDialog, rtWorkStateFile, rtProgramEnd };

const char* RouteName(TRoute route) {
    switch (route) {
    case rtNextPair:
        return "next pair";
    case rtPrevPair:
        return "previous pair";
    case rtFolderDialog:
        return "folder dialog";
    case rtWorkStateFile:
        return "work-state file";
    case rtProgramEnd:
        return "end of the program";
    }
    return "";
}

} // namespace

TEST_F(TCloseQueryTest, CancelKeepsAPairWithOnlyADepthChangeOpenOnEveryRoute) {
    // The program's own end starts the query from "may close"; the other routes start from "may
    // not" because a change is pending. Either way Cancel must win.
    const TRoute routes[] = {rtNextPair, rtPrevPair, rtFolderDialog, rtWorkStateFile, rtProgramEnd};
    int n = 0;
    for (const TRoute route : routes) {
        SCOPED_TRACE(RouteName(route));
        Make();
        const QString root = Project(QStringLiteral("c%1").arg(n++), {"a", "b", "c"});
        // Another pair's work-state file to be opened; the pair being left has none.
        QDir().mkpath(root + "tsn");
        OpenProjectPair(root, "c");
        ASSERT_TRUE(Dm->SaveIniFile(root + "tsn/c.dmap", true));
        OpenProjectPair(root, "b");
        ASSERT_FALSE(QFile::exists(root + "tsn/b.dmap"));
        const QByteArray fileBefore = FileBytes(root + "TM/b.png");

        KonstTool(250);
        Stroke({TPoint{10, 10}});
        ASSERT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
        ASSERT_FALSE(Dm->ChangedTMap().Contains(chstt_Maske));
        ASSERT_FALSE(Dm->ChangedTMap().Contains(chstt_Tool));
        const Bitmap32 painted = Dm->Tiefenmap();
        ASSERT_EQ(painted.Pixel(10, 10), DepthGrey(250));
        ASSERT_TRUE(Action("ActionUndo")->isEnabled());

        Dialogs.Asked.clear();
        Dialogs.Answers = {TMsgButton::mbCancel};
        Host.FolderWindowShown = 0;
        bool left = false;
        switch (route) {
        case rtNextPair:
            ASSERT_TRUE(Action("ActionNextBild")->isEnabled());
            Action("ActionNextBild")->trigger();
            break;
        case rtPrevPair:
            ASSERT_TRUE(Action("ActionPrevBild")->isEnabled());
            Action("ActionPrevBild")->trigger();
            break;
        case rtFolderDialog:
            Host.FolderWindow.push_back([](TVerzeichnisSetup&) { return true; });
            Action("ActionEinzelOpen")->trigger();
            EXPECT_EQ(Host.FolderWindowShown, 0) << "the folder dialog comes after the query";
            Host.FolderWindow.clear();
            break;
        case rtWorkStateFile:
            left = Dm->LoadDMap(root + "tsn/c.dmap");
            break;
        case rtProgramEnd:
            left = Dm->CloseQuery(true);
            break;
        }
        Dm->WorkOffQueue();

        EXPECT_FALSE(left);
        ASSERT_EQ(Dialogs.Asked.size(), 1);
        EXPECT_EQ(Dialogs.Asked[0], Txt(t_TiefenMapSaveQuest));
        EXPECT_EQ(Dm->Verzeichnis().StartTMapBild().toStdString(),
                  (root + "TM/b.png").toStdString());
        EXPECT_EQ(Dm->Verzeichnis().StartMonoBild().toStdString(),
                  (root + "mono/b.png").toStdString());
        EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap)) << "the change is still pending";
        EXPECT_TRUE(Dm->Tiefenmap().SamePixels(painted)) << "the edits are still in the view";
        EXPECT_TRUE(Action("ActionUndo")->isEnabled()) << "the history was not cleared";
        EXPECT_TRUE(Action("ActionFileSave")->isEnabled());
        EXPECT_EQ(FileBytes(root + "TM/b.png"), fileBefore) << "nothing was saved";
        EXPECT_FALSE(QFile::exists(root + "tsn/b.dmap")) << "no work-state file was written";
        EXPECT_TRUE(Files(root + "tsn", "b_*.png").isEmpty()) << "no backup without a save";
        EXPECT_TRUE(Host.ViewVisible);

        // The pair can still be left properly afterwards: Yes saves the edits.
        Dialogs.Answers = {TMsgButton::mbYes};
        EXPECT_TRUE(Dm->CloseQuery(true));
        Bitmap32 saved;
        ASSERT_TRUE(LoadPictureFile(saved, root + "TM/b.png"));
        EXPECT_TRUE(saved.SamePixels(painted));
    }
}

TEST_F(TCloseQueryTest, YesWhoseSaveDoesNotGoThroughKeepsThePairOpen) {
    // Yes, but the edits do not reach the disk: the depth map's extension names a format that
    // cannot be written (the save reports it and offers Save As, which is cancelled), or the
    // working folder cannot be made, so neither the work-state file nor the backup can be
    // written, and the person declines to save without a backup. Either way the pair stays open
    // with its edits. (Without a work-state file nothing after the answer decides again.)
    enum TCause { cWriteFails, cNoWorkingFolder };
    const struct {
        TCause Cause;
        bool ProgramEnd;
    } cases[] = {{cWriteFails, false},
                 {cWriteFails, true},
                 {cNoWorkingFolder, false},
                 {cNoWorkingFolder, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.Cause == cWriteFails ? "write fails" : "no working folder")
                     << (c.ProgramEnd ? ", end of the program" : ", next pair"));
        Make();
        const QString root = Project(QStringLiteral("y%1").arg(n++), {"a", "b"});
        const QString depth = root + (c.Cause == cWriteFails ? "TM/a.jpeg" : "TM/a.png");
        std::deque<TMsgButton> answers{TMsgButton::mbYes};
        if (c.Cause == cWriteFails) {
            ASSERT_TRUE(QFile::remove(root + "TM/a.png"));
            ASSERT_TRUE(SavePictureFile(Picture(40, 30, 1, true), root + "TM/tmp.jpg"));
            ASSERT_TRUE(QFile::rename(root + "TM/tmp.jpg", depth));
        } else {
            // A file where the working folder would be.
            QFile blocker(root + "tsn");
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            answers.push_back(TMsgButton::mbNo); // no save without a backup
        }
        Open(root + "mono/a.png", depth);
        ASSERT_TRUE(Host.ViewVisible);
        KonstTool(250);
        Stroke({TPoint{10, 10}});
        const Bitmap32 painted = Dm->Tiefenmap();
        const QByteArray fileBefore = FileBytes(depth);

        Dialogs.Asked.clear();
        Dialogs.Answers = answers;
        Dialogs.FileNames.clear(); // Save As cancelled
        bool left = false;
        if (c.ProgramEnd) {
            left = Dm->CloseQuery(true);
        } else {
            ASSERT_TRUE(Action("ActionNextBild")->isEnabled());
            Action("ActionNextBild")->trigger();
        }
        Dm->WorkOffQueue();

        EXPECT_FALSE(left);
        ASSERT_GE(Dialogs.Asked.size(), 2);
        EXPECT_EQ(Dialogs.Asked[0], Txt(t_TiefenMapSaveQuest));
        EXPECT_TRUE(Dialogs.Answers.empty());
        EXPECT_EQ(Dm->Verzeichnis().StartTMapBild().toStdString(), depth.toStdString());
        EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
        EXPECT_TRUE(Dm->Tiefenmap().SamePixels(painted));
        EXPECT_TRUE(Action("ActionUndo")->isEnabled());
        EXPECT_EQ(FileBytes(depth), fileBefore);

        Dialogs.Answers = {TMsgButton::mbNo};
        EXPECT_TRUE(Dm->CloseQuery(true)) << "No still lets the pair go";
    }
}

TEST_F(TCloseQueryTest, APendingToolChangeIsWrittenWithoutAQuestionAndDoesNotHoldThePair) {
    for (const bool programEnd : {false, true}) {
        SCOPED_TRACE(programEnd ? "end of the program" : "next pair");
        Make();
        const QString root = Project(programEnd ? "t1" : "t0", {"a", "b"});
        OpenProjectPair(root, "a");
        ASSERT_FALSE(QFile::exists(root + "tsn/a.dmap"));
        KonstTool(77);
        Dm->SetChangedTMap(chstt_Tool);

        Dialogs.Asked.clear();
        if (programEnd) {
            EXPECT_TRUE(Dm->CloseQuery(true));
        } else {
            Action("ActionNextBild")->trigger();
            Dm->WorkOffQueue();
            EXPECT_EQ(Dm->Verzeichnis().StartTMapBild().toStdString(),
                      (root + "TM/b.png").toStdString());
        }
        EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join("|").toStdString();
        TIniFile dmap(root + "tsn/a.dmap");
        ASSERT_TRUE(dmap.WasLoaded()) << "the tool change was not written";
        EXPECT_EQ(dmap.ReadInteger("Tools_Tool_0", "FillWert_dfms_Einz", -1), 77);
    }
}

TEST_F(TCloseQueryTest, AnExistingWorkStateFileIsWrittenAgainOnLeaving) {
    // State that marks nothing as changed, such as the chosen tool, still reaches the pair's
    // work-state file once it has one.
    const QString root = Project("w", {"a", "b"});
    OpenProjectPair(root, "a");
    Dm->SetAktTool(ttool_Pinsel);
    ASSERT_TRUE(Dm->SaveIniFile(root + "tsn/a.dmap", true));
    Dm->SetAktTool(ttool_Linie);
    ASSERT_TRUE(Dm->ChangedTMap().Empty());

    Dialogs.Asked.clear();
    Action("ActionNextBild")->trigger();
    Dm->WorkOffQueue();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild().toStdString(), (root + "TM/b.png").toStdString());
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    TIniFile dmap(root + "tsn/a.dmap");
    EXPECT_EQ(dmap.ReadString("DataModuleMain", "AktTool", {}), "ttool_Linie");
}
