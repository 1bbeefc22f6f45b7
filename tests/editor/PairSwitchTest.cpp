#include "editor/AutoSave.h"
#include "editor/ControllerFixture.h"
#include "editor/ControllerMaskHost.h"
#include "editor/DepthSaving.h"
#include "editor/ProgramSettings.h"
#include "editor/RecentFiles.h"
#include "editor/StateFiles.h"
#include "texts/Text.h"

#include <new>

namespace {

// Every way from one pair to the next: finished, loaded aside, swapped in; a refusal or failure
// on the way leaves the open pair exactly as it was.
class TPairSwitchTest : public TControllerTest {
protected:
    // b has a work-state file of its own holding the mask "Fremd".
    QString ProjectWithOwnFileForB() {
        const QString root = Project("p", {"a", "b"});
        OpenProjectPair(root, "b");
        Dm->MaskenList().NewItem("Fremd");
        Dm->SetChangedTMap(chstt_Maske);
        EXPECT_TRUE(Dm->CloseQuery(true));
        Make();
        Dialogs.Asked.clear();
        return root;
    }

    // A window's state reader that throws std::bad_alloc while it reads the named file.
    TSubscription ThrowWhileReading(const QString& fileName, int* throws) {
        return Dm->StateFiles().AddWindowState([](TIniFile&) {},
                                               [fileName, throws](const TIniFile& ini) {
                                                   if (*throws > 0 && ini.FileName() == fileName) {
                                                       --*throws;
                                                       throw std::bad_alloc();
                                                   }
                                               });
    }

    static void Break(const QString& file) {
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("\x89PNG\r\n\x1a\n not a picture");
    }

    void Tick(int n) {
        for (int i = 0; i < n; ++i)
            Dm->TimerAutoSaveTimer();
    }
};

// Strokes still queued when the person leaves belong to the pair they were painted on: saved
// with it (Yes) or dropped with its other changes (No), never shown on or saved into the next.
TEST_F(TPairSwitchTest, AQueuedStrokeStaysWithThePairItWasPaintedOn) {
    for (TMsgButton answer : {TMsgButton::mbYes, TMsgButton::mbNo}) {
        SCOPED_TRACE(int(answer));
        Make();
        const QString root = Project(QStringLiteral("q%1").arg(int(answer)), {"a", "b"});
        const QByteArray aBefore = FileBytes(root + "TM/a.png");
        const QByteArray bBefore = FileBytes(root + "TM/b.png");
        OpenProjectPair(root, "a");
        KonstTool(250);
        QueueStroke({TPoint{10, 10}, TPoint{20, 12}});
        Dialogs.Answers = {answer};
        Action("ActionNextBild")->trigger();
        ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
        Dm->WorkOffQueue();
        EXPECT_TRUE(SameAsFile(Dm->Tiefenmap(), root + "TM/b.png")) << "b shows its own file";
        EXPECT_FALSE(Action("ActionUndo")->isEnabled());
        EXPECT_TRUE(Dm->ChangedTMap().Empty());
        EXPECT_EQ(FileBytes(root + "TM/a.png") != aBefore, answer == TMsgButton::mbYes);
        Dm->ActionFileSaveExecute();
        EXPECT_EQ(FileBytes(root + "TM/b.png"), bBefore) << "nothing of a reaches b's file";
    }
}

// A project copied elsewhere whose mono pictures lie under another top folder (stored
// absolute) is edited as the copy: its depth map, backups and work-state file are the copy's.
TEST_F(TPairSwitchTest, ACopiedProjectWithAnAbsoluteMonoPathEditsTheCopy) {
    const QString orig = Project("orig", {"a"});
    OpenProjectPair(orig, "a");
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    Dm->ActionFileSaveExecute();
    ASSERT_TRUE(Dm->CloseQuery(true));
    // The mono picture as a path under another top folder would be written: absolute.
    TIniFile dmap(orig + "tsn/a.dmap");
    dmap.WriteQuoted("Picture", "Mono", orig + "mono/a.png");
    ASSERT_TRUE(dmap.UpdateFile());
    const QString copy = Dir.path("copy") + "/";
    for (const char* f : {"TM/a.png", "tsn/a.dmap"}) {
        QDir().mkpath(QFileInfo(copy + f).absolutePath());
        ASSERT_TRUE(QFile::copy(orig + f, copy + f));
    }
    const QByteArray origDepth = FileBytes(orig + "TM/a.png");
    const QByteArray origDmap = FileBytes(orig + "tsn/a.dmap");

    Make();
    ASSERT_TRUE(Dm->LoadDMap(copy + "tsn/a.dmap"));
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), copy + "TM/a.png");
    EXPECT_EQ(Dm->Verzeichnis().StartMonoBild(), orig + "mono/a.png");
    EXPECT_EQ(Dm->Verzeichnis().EditTSNP(), copy + "tsn/");
    KonstTool(77);
    Stroke({TPoint{8, 8}});
    Dm->ActionFileSaveExecute();
    EXPECT_EQ(FileBytes(orig + "TM/a.png"), origDepth);
    EXPECT_EQ(FileBytes(orig + "tsn/a.dmap"), origDmap);
    EXPECT_NE(FileBytes(copy + "TM/a.png"), origDepth);
}

// A failure while the next pair is put in place (here: memory runs out while its work-state
// file is read) ends as a refusal does: the open pair stays with its picture, its unsaved
// strokes, its masks and its history, and nothing is written over the next pair's files.
TEST_F(TPairSwitchTest, AFailureHalfWayKeepsTheOpenPairAsItWas) {
    const QString root = ProjectWithOwnFileForB();
    const QByteArray bDmap = FileBytes(root + "tsn/b.dmap");
    const QByteArray bDepth = FileBytes(root + "TM/b.png");
    OpenProjectPair(root, "a");
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    Dm->MaskHost().SetMaskPoly({{4, 4}, {22, 4}, {22, 20}, {4, 20}});
    Dm->MaskOperations().ApplyMaskShape(medmo_Add, true, 0);
    const TArrayOfArrayOfFloatPoint torShape = Dm->MaskenList().Item()->Polys();
    ASSERT_FALSE(torShape.empty());
    KonstTool(222);
    Stroke({TPoint{12, 12}});
    const Bitmap32 painted = Dm->Tiefenmap();
    const QStringList names = MaskNames(*Dm);
    int throws = 1;
    const TSubscription reader = ThrowWhileReading(root + "tsn/b.dmap", &throws);
    Dialogs.Answers = {TMsgButton::mbNo};
    Action("ActionNextBild")->trigger();
    ASSERT_EQ(throws, 0);
    EXPECT_EQ(Dialogs.Asked.last(), FormatText(t_ErrorCommand, {std::bad_alloc().what()}));
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
    EXPECT_TRUE(Host.MainCaption.contains("a.png"));
    EXPECT_TRUE(Host.ViewVisible);
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(painted));
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap)) << "the stroke is still unsaved";
    EXPECT_TRUE(Action("ActionUndo")->isEnabled());
    EXPECT_TRUE(MaskNames(*Dm).contains("Tor"));
    EXPECT_FALSE(MaskNames(*Dm).contains("Fremd"));
    EXPECT_FALSE(Host.Progress.empty() || Host.Progress.back().second) << "no progress bar";
    EXPECT_EQ(FileBytes(root + "tsn/b.dmap"), bDmap);
    // The masks read back are the ones the history knows: undo and redo of the stroke leave
    // the list and the mask's shape as they were.
    EXPECT_EQ(MaskNames(*Dm), names);
    EXPECT_EQ(Dm->MaskenList().Item()->Polys(), torShape);
    for (const char* action : {"ActionUndo", "ActionRedo"}) {
        Action(action)->trigger();
        EXPECT_EQ(MaskNames(*Dm), names) << action;
        EXPECT_EQ(Dm->MaskenList().Item()->Name(), "Tor") << action;
        EXPECT_EQ(Dm->MaskenList().Item()->Polys(), torShape) << action;
    }

    // The next try goes through, and b comes with its own state.
    Dialogs.Answers = {TMsgButton::mbNo};
    Action("ActionNextBild")->trigger();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
    EXPECT_TRUE(MaskNames(*Dm).contains("Fremd"));
    EXPECT_TRUE(Dm->CloseQuery(true));
    EXPECT_EQ(FileBytes(root + "TM/b.png"), bDepth);
    EXPECT_TRUE(FileBytes(root + "tsn/b.dmap").contains("Fremd"));
}

// Series mode carries a frame's state to the next frame, never into the program's defaults.
TEST_F(TPairSwitchTest, SeriesModeNeverWritesAPairsStateIntoTheSettingsFile) {
    const QString root = Project("p", {"a", "b", "c"});
    Dm->ProgramSettings().SeriesModeAction()->setChecked(true);
    OpenProjectPair(root, "a");
    Dm->PinselData().SetSize(37);
    Dm->SetAutoSaveTime(7 * 60);
    Dialogs.FileNames = {root + "mono/b.png", root + "TM/b.png"};
    Host.FolderWindow.push_back([](TVerzeichnisSetup&) { return true; });
    Action("ActionEinzelOpen")->trigger();
    ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
    EXPECT_EQ(Dm->PinselData().Size(), 37) << "carried to the next frame";
    Action("ActionNextBild")->trigger();
    ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/c.png");
    const TIniFile settings(SettingsFile());
    EXPECT_EQ(settings.ReadString("Picture", "Depthmap", {}), "TM/b.png") << "the folders are";
    EXPECT_NE(settings.ReadInteger("Pinsel_0", "Size", 0), 37);
    EXPECT_NE(settings.ReadInteger("DataModuleMain", "AutoSaveTime", 0), 7);
}

// Without a pair nothing is pending, nothing is saved and no command paints: a start whose
// defaults hold a mask with a shape while the last pair's folder is gone.
TEST_F(TPairSwitchTest, WithoutAPairNoCommandChangesOrSavesTheDepthMap) {
    const QString root = Project("p", {"a"});
    OpenProjectPair(root, "a");
    Dm->MaskHost().SetMaskPoly({{5, 5}, {30, 5}, {30, 25}, {5, 25}});
    Dm->MaskOperations().ApplyMaskShape(medmo_Add, true, 0);
    Action("ActionToolSaveDefault")->trigger();
    ASSERT_TRUE(TIniFile(SettingsFile()).SectionExists("Masken"));
    ASSERT_TRUE(Dm->CloseQuery(true));
    Dm->StateFiles().SaveProgramPart();
    ASSERT_TRUE(QDir(root).removeRecursively());

    Dialogs.Answers = {TMsgButton::mbCancel}; // "where is the root now?": cancelled
    Make();
    ASSERT_FALSE(Dm->HasOpenPair());
    ASSERT_FALSE(Dm->OverlayMask().IsEmpty()) << "the default mask has its shape";
    EXPECT_FALSE(Action("ActionFill")->isEnabled());
    Action("ActionFill")->trigger();
    Dm->ActionFileSaveExecute();
    Dm->SetChangedTMap(chgst_TMap);
    Dm->SetChangedTMap(chstt_Maske);
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
    EXPECT_FALSE(Action("ActionFileSave")->isEnabled());
    Action("ActionAutoSave")->setChecked(true);
    Dm->SetAutoSaveTime(1);
    Dialogs.Asked.clear();
    Tick(3);
    EXPECT_TRUE(Dialogs.Asked.isEmpty());

    // The next pair opens without a question about a depth map that does not exist.
    const QString other = Project("other", {"x"});
    Dialogs.FileNames = {other + "mono/x.png", other + "TM/x.png"};
    Host.FolderWindow.push_back([](TVerzeichnisSetup&) { return true; });
    Action("ActionEinzelOpen")->trigger();
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join("|").toStdString();
    EXPECT_TRUE(Dm->HasOpenPair());
    EXPECT_TRUE(Files(other + "tsn", "*").isEmpty());
}

// Every way to another pair is guarded: a failure on the recent list's way is reported, and the
// program goes on with the pair it had.
TEST_F(TPairSwitchTest, ARecentEntryThatFailsIsReportedAndChangesNothing) {
    const QString root = ProjectWithOwnFileForB();
    OpenProjectPair(root, "a");
    int throws = 1;
    const TSubscription reader = ThrowWhileReading(root + "tsn/b.dmap", &throws);
    EXPECT_NO_THROW(Dm->OpenRecentFile(root + "tsn/b.dmap"));
    EXPECT_EQ(Dialogs.Asked.last(), FormatText(t_ErrorCommand, {std::bad_alloc().what()}));
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
}

// A save the auto-save cannot complete pauses it after one message, whatever was refused, and
// the status names what was refused.
TEST_F(TPairSwitchTest, AutoSavePausesAfterOneRefusalOfAnyKindAndNamesIt) {
    enum TKind { kWorkStateTaken, kBackupDeclined, kDepthUnwritable };
    const struct {
        TKind Kind;
        const char* Depth;
        const char* Named;
    } cases[] = {{kWorkStateTaken, "a.png", "a.dmap"},
                 {kBackupDeclined, "a.png", nullptr},
                 {kDepthUnwritable, "a.jpeg", ".jpeg"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Depth);
        Make();
        const QString root = Project(QStringLiteral("r%1").arg(n++), {"a"});
        const QString depth = root + "TM/" + c.Depth;
        if (c.Kind == kDepthUnwritable) {
            ASSERT_TRUE(SavePictureFile(Picture(40, 30, 1, true), root + "TM/a.jpg"));
            ASSERT_TRUE(QFile::rename(root + "TM/a.jpg", depth));
            QFile::remove(root + "TM/a.png");
        }
        Open(root + "mono/a.png", depth);
        ASSERT_TRUE(Dm->HasOpenPair());
        if (c.Kind == kWorkStateTaken) {
            ASSERT_TRUE(QDir().mkpath(root + "tsn/a.dmap"));
        }
        if (c.Kind == kBackupDeclined) {
            Dm->DepthSaving().SetClock([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
            ASSERT_TRUE(QDir().mkpath(TDepthSaving::BackupFileName(
                root + "tsn/", depth, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))));
        }
        Action("ActionAutoSave")->setChecked(true);
        Dm->SetAutoSaveTime(1);
        KonstTool(99);
        Stroke({TPoint{10, 10}});
        Dm->MaskenList().NewItem("Tor");
        Dm->SetChangedTMap(chstt_Maske);
        Dialogs.Asked.clear();
        Tick(3);
        ASSERT_FALSE(Dialogs.Asked.isEmpty()) << "the refusal is reported once";
        const qsizetype asked = Dialogs.Asked.size();
        EXPECT_TRUE(Dm->AutoSave().Paused());
        Tick(6);
        EXPECT_EQ(Dialogs.Asked.size(), asked) << Dialogs.Asked.join("|").toStdString();
        const QString expected = c.Named ? FormatText(t_AutoSaveStatus_Pause, {c.Named})
                                         : Txt(t_AutoSaveStatus_PauseBackup);
        EXPECT_EQ(Host.AutoSaveStatus, expected);
    }
}

// Series mode: a cancelled folder window leaves the pair untouched, and a pair of another size
// (not a frame of the series) starts from its own file or the defaults.
TEST_F(TPairSwitchTest, SeriesModeCarriesOnlyWhenAFrameOfTheSameSizeOpens) {
    const QString root = Project("p", {"a", "b"});
    const QString big = Project("big", {"z"}, 60, 50);
    Dm->ProgramSettings().SeriesModeAction()->setChecked(true);
    OpenProjectPair(root, "a");
    Action("ActionEinzelOpen")->trigger(); // the file choice is cancelled
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    Dm->ActionFileSaveExecute();
    ASSERT_TRUE(QFile::exists(root + "tsn/a.dmap"));

    const struct {
        QString Mono, Depth;
        bool Carried;
    } cases[] = {{big + "mono/z.png", big + "TM/z.png", false},
                 {root + "mono/b.png", root + "TM/b.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Depth.toStdString());
        OpenProjectPair(root, "a");
        Dialogs.FileNames = {c.Mono, c.Depth};
        Host.FolderWindow.push_back([](TVerzeichnisSetup&) { return true; });
        Action("ActionEinzelOpen")->trigger();
        ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), c.Depth);
        EXPECT_EQ(MaskNames(*Dm).contains("Tor"), c.Carried);
        EXPECT_EQ(Dm->ChangedTMap().Contains(chstt_Maske), c.Carried);
    }
    EXPECT_FALSE(QFile::exists(big + "tsn/z.dmap"));
}

// Nothing of the open pair changes until another pair is swapped in: while the folder window is
// up the panels show the pair's own state, and a cancelled or refused opening keeps its history.
TEST_F(TPairSwitchTest, ACancelledOrRefusedOpeningKeepsStateAndHistory) {
    const QString root = Project("p", {"a", "b"});
    Break(root + "TM/b.png");
    OpenProjectPair(root, "a");
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    KonstTool(180);
    Stroke({TPoint{15, 15}});
    Dialogs.FileNames = {root + "mono/a.png", root + "TM/a.png"};
    bool shownDuringDialog = false;
    Host.FolderWindow.push_back([&](TVerzeichnisSetup&) {
        shownDuringDialog = MaskNames(*Dm).contains("Tor");
        return false;
    });
    Dialogs.Answers = {TMsgButton::mbNo};
    Action("ActionEinzelOpen")->trigger();
    EXPECT_TRUE(shownDuringDialog);
    EXPECT_TRUE(Action("ActionUndo")->isEnabled());
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));

    Dialogs.Answers = {TMsgButton::mbNo};
    Action("ActionNextBild")->trigger(); // b cannot be decoded
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
    EXPECT_TRUE(Action("ActionUndo")->isEnabled());
    EXPECT_TRUE(MaskNames(*Dm).contains("Tor"));
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
}

// A work-state file whose pair is refused does not join the recent list.
TEST_F(TPairSwitchTest, ARefusedWorkStateFileIsNotAddedToTheRecentList) {
    const QString root = ProjectWithOwnFileForB();
    Dm->ProgramSettings().RecentFiles().Remove(root + "tsn/b.dmap");
    Break(root + "TM/b.png");
    EXPECT_FALSE(Dm->LoadDMap(root + "tsn/b.dmap"));
    EXPECT_FALSE(Dm->ProgramSettings().RecentFiles().Files().contains(root + "tsn/b.dmap"));
}

} // namespace

namespace {

// While a pair loads the caption names it already (its size from the header); a refused one
// gives the caption of the open pair back.
TEST_F(TPairSwitchTest, TheCaptionNamesThePairWhileItLoads) {
    const QString root = Project("p", {"a", "b"});
    ASSERT_TRUE(SavePictureFile(Picture(41, 30, 2, false), root + "mono/b.png"));
    OpenProjectPair(root, "a");
    QString whileAsked;
    Dialogs.WhileAsking = [&] { whileAsked = Host.MainCaption; };
    Action("ActionNextBild")->trigger(); // b's pictures differ in size: refused
    Dialogs.WhileAsking = nullptr;
    EXPECT_EQ(whileAsked, FormatText(t_FormMainCaption, {"2", "2", root + "TM/b.png", "40", "30"}));
    EXPECT_TRUE(Host.MainCaption.contains("a.png"));
}

} // namespace
