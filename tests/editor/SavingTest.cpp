#include "editor/ControllerFixture.h"
#include "editor/DepthSaving.h"
#include "files/Grey16Plane.h"
#include "support/ChildProcess.h"
#include "texts/Text.h"

namespace {

QDateTime gNow(QDate(2025, 8, 13), QTime(14, 5, 9));
QDateTime FakeNow() {
    return gNow;
}

class TSavingTest : public TControllerTest {
protected:
    TSavingTest() {
        gNow = QDateTime(QDate(2025, 8, 13), QTime(14, 5, 9));
        Dm->DepthSaving().SetClock(&FakeNow);
        Root = Project("p", {"a"});
    }
    void OpenA() {
        OpenProjectPair(Root, "a");
        KonstTool(250);
    }
    // Writes plane as the depth map file, opens it with the mono image, paints one stamp of
    // depth 200 at p and saves; returns the file as it was before.
    QByteArray PaintSixteenBitAndSave(const TGrey16Plane& plane, const QString& depth, TPoint p) {
        EXPECT_TRUE(SaveGrey16File(plane, depth));
        const QByteArray before = FileBytes(depth);
        Open(Root + "mono/a.png", depth);
        KonstTool(200);
        Stroke({p});
        Action("ActionFileSave")->trigger();
        return before;
    }
    Bitmap32 DepthFile() const {
        Bitmap32 b;
        EXPECT_TRUE(LoadPictureFile(b, Root + "TM/a.png"));
        return b;
    }
    QString Root;
};

} // namespace

TEST_F(TSavingTest, OneBackupPerOpeningOfThePair) {
    const QByteArray original = FileBytes(Root + "TM/a.png");
    OpenA();
    Stroke({TPoint{6, 6}});
    Action("ActionFileSave")->trigger();
    EXPECT_EQ(Files(Root + "tsn", "a_*.png"), QStringList{"a_2025-08-13-14-05-09.png"});
    EXPECT_EQ(FileBytes(Root + "tsn/a_2025-08-13-14-05-09.png"), original);
    EXPECT_TRUE(DepthFile().SamePixels(Dm->Tiefenmap()));
    EXPECT_TRUE(QFile::exists(Root + "tsn/a.dmap"));
    EXPECT_EQ(Dm->SaveStatus(), savst_Saved);
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
    EXPECT_FALSE(Action("ActionFileSave")->isEnabled());

    gNow = gNow.addSecs(60);
    Stroke({TPoint{24, 6}});
    const QByteArray firstSave = FileBytes(Root + "TM/a.png");
    Action("ActionFileSave")->trigger();
    EXPECT_EQ(Files(Root + "tsn", "a_*.png").size(), 1) << "the second save makes no backup";

    // Reopening the pair and saving again backs up the file as last saved.
    OpenA();
    gNow = gNow.addSecs(60);
    Stroke({TPoint{6, 24}});
    const QByteArray beforeThird = FileBytes(Root + "TM/a.png");
    EXPECT_NE(beforeThird, firstSave);
    Action("ActionFileSave")->trigger();
    EXPECT_EQ(Files(Root + "tsn", "a_*.png"),
              (QStringList{"a_2025-08-13-14-05-09.png", "a_2025-08-13-14-07-09.png"}));
    EXPECT_EQ(FileBytes(Root + "tsn/a_2025-08-13-14-07-09.png"), beforeThird);
}

// A backup that cannot be made is asked about before the original is overwritten: No keeps the
// file and the edits pending, Yes saves without a backup.
TEST_F(TSavingTest, FailedBackupAsksBeforeSavingWithoutOne) {
    for (const TMsgButton answer : {TMsgButton::mbNo, TMsgButton::mbYes}) {
        const bool yes = answer == TMsgButton::mbYes;
        const QByteArray original = FileBytes(Root + "TM/a.png");
        OpenA();
        // The backup's name is taken by a folder: the copy fails.
        const QString backup = Root + "tsn/a_2025-08-13-14-05-09.png";
        ASSERT_TRUE(QDir().mkpath(backup));
        Stroke({TPoint{6, 6}});
        Dialogs.Asked.clear();
        Dialogs.Answers = {answer};
        Action("ActionFileSave")->trigger();
        ASSERT_EQ(Dialogs.Asked.size(), 1) << yes;
        EXPECT_EQ(Dialogs.Asked[0], FormatText(t_QuestNoBackup, {backup})) << yes;
        EXPECT_EQ(FileBytes(Root + "TM/a.png") == original, !yes) << yes;
        EXPECT_EQ(Dm->ChangedTMap().Contains(chgst_TMap), !yes) << yes;
        EXPECT_EQ(Dm->SaveStatus(), yes ? savst_Saved : savst_None) << yes;
        EXPECT_TRUE(Dm->DepthSaving().LastBackup().isEmpty()) << yes;
        if (!yes) {
            Dialogs.Answers = {TMsgButton::mbNo};
            EXPECT_TRUE(Dm->CloseQuery(false)) << "leaving asks and drops the edits";
            ASSERT_TRUE(QDir().rmdir(backup));
        }
    }
}

TEST_F(TSavingTest, OnlyMaskChangesWriteTheWorkStateFileAlone) {
    const QByteArray original = FileBytes(Root + "TM/a.png");
    OpenA();
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    ASSERT_TRUE(Action("ActionFileSave")->isEnabled());
    Action("ActionFileSave")->trigger();
    EXPECT_TRUE(QFile::exists(Root + "tsn/a.dmap"));
    EXPECT_EQ(FileBytes(Root + "TM/a.png"), original);
    EXPECT_TRUE(Files(Root + "tsn", "a_*.png").isEmpty());
    EXPECT_FALSE(Action("ActionFileSave")->isEnabled());
    EXPECT_EQ(Dm->SaveStatus(), savst_None);
}

// A depth map that cannot be written stays marked as changed: the message is shown, Save As is
// offered, and leaving the pair still asks before the edits are dropped.
TEST_F(TSavingTest, FailedWriteKeepsTheChangePending) {
    const struct {
        const char* Case;
        const char* DepthName;
        bool FormatError;
    } cases[] = {{"unwritable extension", "b.jpeg", true}, {"write error", "c.png", false}};
    for (const auto& c : cases) {
        const QString depth = Root + "TM/" + QLatin1String(c.DepthName);
        ASSERT_TRUE(
            SavePictureFile(Picture(40, 30, 3, true), c.FormatError ? Root + "TM/tmp.jpg" : depth));
        if (c.FormatError) {
            ASSERT_TRUE(QFile::rename(Root + "TM/tmp.jpg", depth));
        }
        Open(Root + "mono/a.png", depth);
        KonstTool(250);
        Stroke({TPoint{6, 6}});
        const QByteArray before = FileBytes(depth);
        if (!c.FormatError) {
            // The file turns into a folder: the write fails on the disk, not on the format.
            ASSERT_TRUE(QFile::remove(depth));
            ASSERT_TRUE(QDir().mkpath(depth));
        }
        Dialogs.Asked.clear();
        Dialogs.Prompts.clear();
        Dialogs.FileNames = {Root + "copy_" + QLatin1String(c.Case).left(5) + ".png"};
        if (!c.FormatError)
            Dialogs.Answers = {TMsgButton::mbYes}; // a folder has no backup copy: save anyway
        Action("ActionFileSave")->trigger();
        if (!c.FormatError) {
            ASSERT_FALSE(Dialogs.Asked.isEmpty());
            EXPECT_TRUE(Dialogs.Asked.takeFirst().startsWith(
                Txt(t_QuestNoBackup).section(QLatin1Char('"'), 0, 0)));
        }
        ASSERT_EQ(Dialogs.Asked.size(), 1) << c.Case;
        const QString expected =
            c.FormatError ? FormatText(t_ErrorFileFomat, {"b.jpeg"}) : Dialogs.Asked[0];
        EXPECT_EQ(Dialogs.Asked[0], expected);
        EXPECT_TRUE(c.FormatError || Dialogs.Asked[0].contains(depth))
            << Dialogs.Asked[0].toStdString();
        EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap)) << c.Case;
        EXPECT_EQ(Dm->SaveStatus(), savst_None) << c.Case;
        EXPECT_TRUE(Action("ActionFileSave")->isEnabled()) << c.Case;
        EXPECT_EQ(Dialogs.Prompts.size(), 1) << c.Case << ": Save As offered";
        EXPECT_TRUE(QFile::exists(Root + "copy_" + QLatin1String(c.Case).left(5) + ".png"))
            << c.Case;
        EXPECT_TRUE(!c.FormatError || FileBytes(depth) == before) << c.Case;

        Dialogs.Answers = {TMsgButton::mbCancel};
        EXPECT_FALSE(Dm->CloseQuery(false)) << c.Case;
        EXPECT_EQ(Dialogs.Asked.back(), Txt(t_TiefenMapSaveQuest));
        Dialogs.Answers = {TMsgButton::mbNo};
        EXPECT_TRUE(Dm->CloseQuery(false)) << c.Case;
    }
}

TEST_F(TSavingTest, SaveAsWritesACopyAndChangesNothingElse) {
    const QByteArray original = FileBytes(Root + "TM/a.png");
    OpenA();
    Stroke({TPoint{6, 6}});
    Dialogs.FileNames = {Root + "copy.bmp"};
    Action("ActionFileSaveAs")->trigger();
    Bitmap32 copy;
    ASSERT_TRUE(LoadPictureFile(copy, Root + "copy.bmp"));
    EXPECT_TRUE(copy.SamePixels(Dm->Tiefenmap()));
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    EXPECT_EQ(Dm->SaveStatus(), savst_None);
    EXPECT_EQ(FileBytes(Root + "TM/a.png"), original);
    EXPECT_FALSE(QFile::exists(Root + "tsn/a.dmap"));
    EXPECT_TRUE(Files(Root + "tsn", "*").isEmpty()) << "no backup, no work-state file";
}

// A copy proposed in the depth-map folder would count as one more depth map of the series and
// switch the next and previous pair off: the dialog starts in the working folder, with a name
// the writer can write.
TEST_F(TSavingTest, SaveAsProposesTheWorkingFolder) {
    OpenA();
    Action("ActionFileSaveAs")->trigger(); // cancelled
    ASSERT_EQ(Dialogs.Starts.size(), 1);
    EXPECT_EQ(Dialogs.Starts[0], Root + "tsn/a.png");
    EXPECT_TRUE(QDir(Root + "tsn").exists()) << "the dialog must not start in a missing folder";

    // A depth map of a type that can be read but not written is proposed as PNG.
    ASSERT_TRUE(SavePictureFile(Picture(40, 30, 3, true), Root + "TM/b.tif"));
    ASSERT_TRUE(QFile::rename(Root + "TM/b.tif", Root + "TM/b.tiff"));
    Open(Root + "mono/a.png", Root + "TM/b.tiff");
    ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), Root + "TM/b.tiff");
    Action("ActionFileSaveAs")->trigger();
    ASSERT_EQ(Dialogs.Starts.size(), 2);
    EXPECT_EQ(Dialogs.Starts[1], Root + "tsn/b.png");
}

TEST_F(TSavingTest, RestoreIsOneUndoableChange) {
    OpenA();
    const Bitmap32 opened = Dm->Tiefenmap();
    Stroke({TPoint{6, 6}});
    Action("ActionFileSave")->trigger(); // the backup holds the opened file
    Stroke({TPoint{25, 7}});
    const Bitmap32 beforeRestore = Dm->Tiefenmap();

    const QString backup = Root + "tsn/a_2025-08-13-14-05-09.png";
    Dialogs.FileNames = {backup};
    Action("ActionRestoreTiefenmap")->trigger();
    Dm->WorkOffQueue();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(opened));
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << "a backup of this depth map needs no question";
    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(beforeRestore));
    Action("ActionRedo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(opened));
}

TEST_F(TSavingTest, RestoreOfAnotherPicturesFileAsksAndChecksTheSize) {
    OpenA();
    const Bitmap32 opened = Dm->Tiefenmap();
    ASSERT_TRUE(QDir().mkpath(Root + "tsn"));
    ASSERT_TRUE(SavePictureFile(Picture(40, 30, 9, true), Root + "tsn/other.png"));
    // Named as a backup of this depth map, but of another size.
    const QString wide = "a_2025-01-02-03-04-05.png";
    ASSERT_TRUE(SavePictureFile(Picture(41, 30, 9, true), Root + "tsn/" + wide));
    Dialogs.Answers = {TMsgButton::mbNo};
    EXPECT_FALSE(Dm->RestoreTiefenmap(Root + "tsn/other.png"));
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_EQ(Dialogs.Asked[0], FormatText(t_WarningSize, {"other.png"}));
    EXPECT_FALSE(Dm->RestoreTiefenmap(Root + "tsn/" + wide));
    ASSERT_EQ(Dialogs.Asked.size(), 2);
    EXPECT_EQ(Dialogs.Asked[1], FormatText(t_ErrorReopen, {wide}));
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(opened));
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
    EXPECT_FALSE(Action("ActionUndo")->isEnabled());
}

// Only this depth map's own backups (its name, "_", the time stamp, its extension) and its very
// name restore without a question: a picture whose name merely begins or ends the same way
// (img10 beside img1) is another picture's.
TEST_F(TSavingTest, RestoreAsksForEveryNameButThisDepthMapsOwn) {
    const QString root = Project("n", {"img1"});
    Open(root + "mono/img1.png", root + "TM/img1.png");
    ASSERT_TRUE(QDir().mkpath(root + "tsn"));
    const struct {
        const char* Name;
        bool Asks;
    } cases[] = {
        {"img1_2025-08-13-14-05-09.png", false},
        {"img1.png", false},
        {"img10_2025-08-13-14-05-09.png", true},    // shares the beginning
        {"img1x.png", true},                        // shares the beginning
        {"old_img1_2025-08-13-14-05-09.png", true}, // holds a backup's name at its end
        {"img1_2025-08-13-14-05-09.png.png", true}, // holds it at its beginning
        {"Img1_2025-08-13-14-05-09.png", true},     // another letter case
        {"img1_2025-08-13.png", true},              // no whole time stamp
        {"img1_copy.png", true},                    // no time stamp
        {"img1_2025-08-13-14-05-09.bmp", true},     // another type
        {"img1_2025-08-13-14-05-09x.png", true},    // more after the stamp
    };
    for (const auto& c : cases) {
        const QString file = root + "tsn/" + QString::fromLatin1(c.Name);
        ASSERT_TRUE(SavePictureFile(Picture(40, 30, 5, true), file)) << c.Name;
        const Bitmap32 before = Dm->Tiefenmap();
        Dialogs.Asked.clear();
        Dialogs.Answers = {TMsgButton::mbNo};
        EXPECT_EQ(Dm->RestoreTiefenmap(file), !c.Asks) << c.Name;
        EXPECT_EQ(Dialogs.Asked.size(), c.Asks ? 1 : 0) << c.Name;
        if (c.Asks) {
            EXPECT_EQ(Dialogs.Asked.value(0), FormatText(t_WarningSize, {c.Name})) << c.Name;
            EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before)) << c.Name;
        }
    }

    // The file dialog lists the backups alone: one "?" per digit of the time stamp.
    Dialogs.Filters.clear();
    Action("ActionRestoreTiefenmap")->trigger();
    ASSERT_EQ(Dialogs.Filters.size(), 1);
    EXPECT_EQ(Dialogs.Filters[0],
              Txt(t_RestoreDlgFilter) + "|img1_\?\?\?\?-\?\?-\?\?-\?\?-\?\?-\?\?.png");
    EXPECT_EQ(Dialogs.Starts.value(0), root + "tsn/");
}

// The caption's mark and the question before leaving follow the history: undoing back to the
// state the file holds leaves nothing unsaved, and a saved state written over by a later change
// is never taken for the file's again.
TEST_F(TSavingTest, UndoBackToTheSavedStateLeavesNothingUnsaved) {
    OpenA();
    const auto unsaved = [this] {
        const bool pending = Dm->ChangedTMap().Contains(chgst_TMap);
        EXPECT_EQ(Host.MainModified, pending);
        EXPECT_EQ(Action("ActionFileSave")->isEnabled(), !Dm->ChangedTMap().Empty());
        return pending;
    };
    Stroke({TPoint{6, 6}});
    ASSERT_TRUE(unsaved());
    Action("ActionUndo")->trigger(); // back at the opened file
    EXPECT_FALSE(unsaved());
    Action("ActionRedo")->trigger();
    EXPECT_TRUE(unsaved());

    Action("ActionFileSave")->trigger();
    EXPECT_FALSE(unsaved());
    Stroke({TPoint{24, 6}});
    EXPECT_TRUE(unsaved());
    Action("ActionUndo")->trigger(); // back at the saved file
    EXPECT_FALSE(unsaved());
    Dialogs.Asked.clear();
    EXPECT_TRUE(Dm->CloseQuery(false));
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << "nothing to save, nothing to ask";
    Action("ActionUndo")->trigger(); // before the save
    EXPECT_TRUE(unsaved());

    // A change here writes over the saved state: no undo or redo reaches the file's again.
    KonstTool(90);
    Stroke({TPoint{6, 20}});
    Action("ActionUndo")->trigger();
    EXPECT_TRUE(unsaved());
    Action("ActionRedo")->trigger();
    EXPECT_TRUE(unsaved());
    Dialogs.Answers = {TMsgButton::mbCancel};
    EXPECT_FALSE(Dm->CloseQuery(false));
    EXPECT_EQ(Dialogs.Asked.value(0), Txt(t_TiefenMapSaveQuest));
}

namespace {

// A 16-bit grey ramp whose low bytes all differ from what v * 257 would give.
TGrey16Plane Gradient16() {
    TGrey16Plane gradient;
    gradient.SetSize(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            gradient.Row(y)[x] = std::uint16_t(x * 1500 + y * 37 + 5);
    return gradient;
}

} // namespace

// A 16-bit depth map saved in place keeps every untouched sample; painted pixels get v * 257.
TEST_F(TSavingTest, SixteenBitDepthMapsStaySixteenBit) {
    for (const char* ext : {"png", "tif"}) {
        const QString depth = Root + "TM/g16." + QLatin1String(ext);
        const TGrey16Plane gradient = Gradient16();
        const QByteArray original = PaintSixteenBitAndSave(gradient, depth, TPoint{3, 3});
        ASSERT_TRUE(Dm->ChangedTMap().Empty()) << ext;

        TGrey16Plane saved;
        ASSERT_TRUE(LoadGrey16Plane(depth, saved)) << ext;
        int painted = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int v = RedOf(Dm->Tiefenmap().Pixel(x, y));
                if (v == gradient.Row(y)[x] >> 8) {
                    EXPECT_EQ(saved.Row(y)[x], gradient.Row(y)[x]) << ext << x << "," << y;
                } else {
                    ++painted;
                    EXPECT_EQ(saved.Row(y)[x], v * 257) << ext << x << "," << y;
                }
            }
        EXPECT_GT(painted, 20) << ext;
        EXPECT_EQ(FileBytes(Dm->DepthSaving().LastBackup()), original) << ext;
    }
}

// Paint, save, undo, save: the undone pixels are the loaded ones again and get their loaded
// 16-bit samples back, not v * 257 of their 8-bit values.
TEST_F(TSavingTest, UndonePixelsGetTheirSixteenBitSamplesBack) {
    for (const char* ext : {"png", "tif"}) {
        const QString depth = Root + "TM/u16." + QLatin1String(ext);
        const TGrey16Plane gradient = Gradient16();
        PaintSixteenBitAndSave(gradient, depth, TPoint{10, 10});
        Action("ActionUndo")->trigger();
        ASSERT_FALSE(Dm->ChangedTMap().Empty()) << ext;
        Action("ActionFileSave")->trigger();
        ASSERT_TRUE(Dm->ChangedTMap().Empty()) << ext;

        TGrey16Plane saved;
        ASSERT_TRUE(LoadGrey16Plane(depth, saved)) << ext;
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                wrong += saved.Row(y)[x] != gradient.Row(y)[x];
        EXPECT_EQ(wrong, 0) << ext;
    }
}

// What a save killed in the middle left beside the depth map, the work-state file and a backup
// goes with the next save of the pair; another depth map's leftovers stay. (A project this run
// has not written into yet: each folder is looked through once per run.)
TEST_F(TSavingTest, NextSaveRemovesWhatAKilledSaveLeft) {
    Root = Dir.path("q") + "/";
    const QString dead = QString::number(EndedProcessId());
    const struct {
        const char* Name;
        bool Removed;
    } cases[] = {
        {"TM/a.png", true},
        {"tsn/a.dmap", true},
        {"tsn/a_2025-08-12-09-00-00.png", true},
        {"TM/b.png", false},
        {"tsn/b_2025-08-12-09-00-00.png", false},
        // Backups of pictures whose names begin or end like this one's.
        {"tsn/ab_2025-08-12-09-00-00.png", false},
        {"tsn/xa_2025-08-12-09-00-00.png", false},
    };
    const auto leftover = [&](const char* name) {
        return Root + QLatin1String(name) + ".tsn-save-" + dead + "-Xy12Zw";
    };
    ASSERT_TRUE(QDir().mkpath(Root + "tsn") && QDir().mkpath(Root + "TM"));
    for (const auto& c : cases) {
        QFile f(leftover(c.Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.Name;
    }
    ASSERT_EQ(Project("q", {"a"}), Root);
    OpenA();
    Stroke({TPoint{6, 6}});
    Action("ActionFileSave")->trigger();
    ASSERT_TRUE(Dm->ChangedTMap().Empty());
    for (const auto& c : cases)
        EXPECT_EQ(!QFile::exists(leftover(c.Name)), c.Removed) << c.Name;
    EXPECT_EQ(Files(Root + "tsn", "a_*.png"), QStringList{"a_2025-08-13-14-05-09.png"});
}
