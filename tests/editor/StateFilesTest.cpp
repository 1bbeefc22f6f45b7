/*
 * Tests that load and save the INI work-state and settings files through the controller fixture:
 * the stored format version, clamped key values, defaults for a file without lists, section order,
 * copied project trees, reopening the last pair at start and a folder that cannot be made.
 * WriteIni and CopyTree build the input files and trees on disk. Make() rebuilds the controller as
 * a new program start would. Dialogs records each question and answers from a scripted list, and
 * Host records exit codes and the caption.
 */
#include "editor/ControllerFixture.h"
#include "editor/PanelEditing.h"
#include "texts/Text.h"

#include <QDirIterator>
#include <QMap>

namespace {

using TStateFilesTest = TControllerTest;

// Writes an INI file from lines.
QString WriteIni(const QString& file, const QStringList& lines) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The lines are joined with no newline after the last one and written as UTF-8; Truncate makes
    // a reused path hold only these lines.
    f.write(lines.join("\n").toUtf8());
    // The path is returned so a test can write the file and pass it on in one expression.
    return file;
}

// Copies every file below from into to, keeping each path relative to from. Empty folders are not
// copied, since only files are listed.
bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Relies on each listed path starting with from: "/t/p/tsn/a.dmap" with from "/t/p/" gives
        // "tsn/a.dmap", which then goes under to.
        const QString target = to + file.mid(from.size());
        // QFile::copy makes no folders, so the target's folder is made first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // A copy fails if the target already exists; the tree is then left partly copied and false
        // is returned.
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace

// Store values up to 250813 load without a question, while newer ones ask first. Yes loads the
// file; No loads nothing, records exit code 123 and refuses any later save.
TEST_F(TStateFilesTest, NewerFormatAsksAndDecliningEndsWithoutWriting) {
    const struct {
        const char* Store;
        bool Asks;
        TMsgButton Answer;
        bool Read;
    } cases[] = {{"250813", false, TMsgButton::mbNo, true},
                 {"241231", false, TMsgButton::mbNo, true},
                 {"250814", true, TMsgButton::mbYes, true},
                 {"260101", true, TMsgButton::mbNo, false}};
    for (const auto& c : cases) {
        // A fresh controller per case, so a declined load can be seen by AutoSaveTime keeping its
        // start value.
        Make();
        Dialogs.Asked.clear();
        const QString file =
            WriteIni(Dir.path("state.dmap"), {"[Version]", QString("Store=") + c.Store,
                                              "[DataModuleMain]", "AutoSaveTime=7"});
        Dialogs.Answers = {c.Answer};
        Host.ExitCodes.clear();
        const bool loaded = Dm->LoadIniFile(file, false);
        EXPECT_EQ(Dialogs.Asked.size(), c.Asks ? 1 : 0) << c.Store;
        EXPECT_EQ(loaded, c.Read) << c.Store;
        // The file's 7 minutes read as 420 seconds; 120 is the fresh controller's value, which
        // stays when nothing is read.
        EXPECT_EQ(Dm->AutoSaveTime(), c.Read ? 420 : 120) << c.Store;
        if (!c.Read) {
            // The question names the file it is about.
            EXPECT_TRUE(Dialogs.Asked[0].contains(file));
            EXPECT_EQ(Host.ExitCodes, std::vector<int>{123});
            // After declining, even a settings save is refused and leaves no file behind.
            EXPECT_FALSE(Dm->SaveIniFile(Dir.path("after.INI"), true));
            EXPECT_FALSE(QFile::exists(Dir.path("after.INI")));
        }
    }
}

// An unknown view falls back to vst_Fit, and an empty or ttool_Nothing tool to ttool_Hand. Minutes
// are clamped: 0 reads as 60 seconds and writes back as 1, while 99999999 reads as 1800 and writes
// back as 30.
TEST_F(TStateFilesTest, ControllerKeysReadAndWrite) {
    const struct {
        const char* View;
        const char* Tool;
        const char* Minutes;
        TViewStatus ViewRead;
        TToolTypes ToolRead;
        int Seconds;
        int MinutesWritten;
    } cases[] = {
        {"vst_Org", "ttool_Pinsel", "5", vst_Org, ttool_Pinsel, 300, 5},
        {"vst_Giant", "", "30", vst_Fit, ttool_Hand, 1800, 30},
        {"vst_Scl", "ttool_MaskiereFill", "0", vst_Scl, ttool_MaskiereFill, 60, 1},
        {"vst_Fit", "ttool_Nothing", "99999999", vst_Fit, ttool_Hand, 1800, 30},
    };
    for (const auto& c : cases) {
        const QString file =
            WriteIni(Dir.path("keys.INI"),
                     {"[DataModuleMain]", QString("ViewStatus=") + c.View,
                      QString("AktTool=") + c.Tool, QString("AutoSaveTime=") + c.Minutes});
        // The same path is rewritten and reloaded on one controller for every case, so each load
        // must replace the previous values.
        ASSERT_TRUE(Dm->LoadIniFile(file, false));
        EXPECT_EQ(Dm->ViewStatus(), c.ViewRead) << c.View;
        EXPECT_EQ(Dm->AktTool(), c.ToolRead) << c.Tool;
        EXPECT_EQ(Dm->AutoSaveTime(), c.Seconds) << c.Minutes;
        ASSERT_TRUE(Dm->SaveIniFile(Dir.path("out.INI"), false));
        EXPECT_EQ(TIniFile(Dir.path("out.INI")).ReadInteger("DataModuleMain", "AutoSaveTime", -1),
                  c.MinutesWritten);
    }
    // 90 seconds is written as whole minutes: 90 / 60 gives 1, not 2.
    Dm->SetAutoSaveTime(90);
    ASSERT_TRUE(Dm->SaveIniFile(Dir.path("out.INI"), false));
    EXPECT_EQ(TIniFile(Dir.path("out.INI")).ReadInteger("DataModuleMain", "AutoSaveTime", -1), 1);
}

// A file without plane or tool lists still gives one plane and one tool, both current, and every
// fill-source slot of the tool names that plane.
TEST_F(TStateFilesTest, FileWithoutListsGivesOnePlaneAndOneToolOnIt) {
    const QString file =
        WriteIni(Dir.path("bare.dmap"), {"[DataModuleMain]", "AktTool=ttool_Hand"});
    ASSERT_TRUE(Dm->LoadIniFile(file, false));
    ASSERT_EQ(Dm->EbeneList().Count(), 1);
    ASSERT_EQ(Dm->ToolList().Count(), 1);
    EXPECT_EQ(Dm->EbeneList().ItemIndex(), 0);
    EXPECT_EQ(Dm->ToolList().ItemIndex(), 0);
    const QString id = Dm->EbeneList().Ebene(0)->EbeneID();
    EXPECT_FALSE(id.isEmpty());
    for (TData_FillmodusSrc slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv})
        EXPECT_EQ(Dm->ToolList().Tool(0)->EbeneID(slot), id) << int(slot);
    // The engine paints with the tool panel's working copy of it.
    EXPECT_EQ(Dm->PanelEditing().ToolAdjust().OrgData(), Dm->ToolList().Tool(0));
    // AktToolData points at the tool panel's working copy, whose OrgData is the list's tool, so
    // both must carry the plane's ID.
    EXPECT_EQ(Dm->AktToolData(), &Dm->PanelEditing().ToolAdjust().ToolData());
    for (TData_FillmodusSrc slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv})
        EXPECT_EQ(Dm->AktToolData()->EbeneID(slot), id) << int(slot);
}

// Saving the tool defaults writes the settings file with its sections in a fixed order, the lists
// included.
TEST_F(TStateFilesTest, SectionsInOrderAndListsOnlyWithLists) {
    const QString root = Project("p", {"a"});
    OpenProjectPair(root, "a");
    Dm->MaskenList().NewItem("Vorgabe");
    Action("ActionToolSaveDefault")->trigger();
    TIniFile defaults(SettingsFile());
    const QStringList sections = defaults.ReadSections();
    const QStringList order = {"Copyright",
                               "Version",
                               "Picture",
                               "Dir",
                               "FormMain_FrameEbeneTopo",
                               "DataModuleMain_ActionList1",
                               "DataModuleMain_ActionList2",
                               "DataModuleMain",
                               "Messpunke_0",
                               "Ebenen",
                               "Tools",
                               "Masken",
                               "Pinsel_0",
                               "Edgefillers_0",
                               "MaskSettings_0",
                               "Batch_0"};
    // A missing section gives indexOf -1, which fails against the start value -1. The max keeps
    // the later checks comparing against the furthest section found so far.
    int last = -1;
    for (const QString& s : order) {
        const int at = int(sections.indexOf(s));
        EXPECT_GT(at, last) << s.toStdString();
        last = std::max(last, at);
    }
    // The written Store value is the newest one the load test accepts without asking.
    EXPECT_EQ(defaults.ReadString("Version", "Store", {}), "250813");
    EXPECT_EQ(defaults.ReadString("Masken_Mask_1", "Name", {}), "Vorgabe");

    // The program's end writes the settings file without the lists: the defaults stay.
    Dm->MaskenList().NewItem("Später");
    ASSERT_TRUE(Dm->SaveIniFile(SettingsFile(), false));
    TIniFile after(SettingsFile());
    EXPECT_EQ(after.ReadString("Masken_Mask_1", "Name", {}), "Vorgabe");
    EXPECT_FALSE(after.SectionExists("Masken_Mask_2"));
}

// The saved work-state file is opened after its whole tree has moved and the original is gone: it
// resolves the pair inside the moved tree without a question.
TEST_F(TStateFilesTest, CopiedProjectOpensItsWorkStateWithoutQuestion) {
    const QString root = Project("p", {"a"});
    OpenProjectPair(root, "a");
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    Action("ActionFileSave")->trigger();
    ASSERT_TRUE(QFile::exists(root + "tsn/a.dmap"));

    const QString copy = Dir.path("moved") + "/";
    ASSERT_TRUE(CopyTree(root, copy));
    ASSERT_TRUE(QDir(root).removeRecursively());
    Make();
    Dialogs.Asked.clear();
    ASSERT_TRUE(Dm->LoadDMap(copy + "tsn/a.dmap"));
    Dm->WorkOffQueue();
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join("|").toStdString();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), copy + "TM/a.png");
    EXPECT_EQ(Dm->Verzeichnis().EditTSNP(), copy + "tsn/");
    EXPECT_FALSE(Dm->IsGlobalLock());
    // The mask added before saving comes back as the last one in the list.
    EXPECT_EQ(Dm->MaskenList().Masks(Dm->MaskenList().Count() - 1)->Name(), "Tor");

    // The same file with its pictures gone asks before anything is opened.
    Make();
    // With the depth map gone, loading asks once, naming both expected pictures in the moved tree.
    // Cancel then leaves the controller globally locked.
    ASSERT_TRUE(QFile::remove(copy + "TM/a.png"));
    Dialogs.Asked.clear();
    Dialogs.Answers = {TMsgButton::mbCancel};
    Dm->LoadDMap(copy + "tsn/a.dmap");
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_EQ(Dialogs.Asked[0],
              FormatText(t_ErrorDatasNotFound, {copy + "mono/a.png", copy + "TM/a.png"}));
    EXPECT_TRUE(Dm->IsGlobalLock());
}

// A copy made beside the original (the original still in place) is edited as the copy: its
// work-state file names the original's root, but the tree around it has the stored shape.
TEST_F(TStateFilesTest, CopiedProjectBesideTheOriginalEditsTheCopy) {
    const QString root = Project("p", {"a"});
    OpenProjectPair(root, "a");
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    Action("ActionFileSave")->trigger();
    // Closing first leaves nothing pending, so the copy is taken of saved files only.
    ASSERT_TRUE(Dm->CloseQuery(true));
    const QString copy = Dir.path("p-copy") + "/";
    ASSERT_TRUE(CopyTree(root, copy));
    // Maps each file path under folder to its bytes, so a tree can be compared as a whole before
    // and after.
    const auto snapshot = [](const QString& folder) {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(file, FileBytes(file));
        }
        return files;
    };
    const auto original = snapshot(root);

    Make();
    Dialogs.Asked.clear();
    ASSERT_TRUE(Dm->LoadDMap(copy + "tsn/a.dmap"));
    Dm->WorkOffQueue();
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join("|").toStdString();
    EXPECT_EQ(Dm->Verzeichnis().RootDir(), copy);
    EXPECT_TRUE(Host.MainCaption.contains(copy + "TM/a.png")) << Host.MainCaption.toStdString();
    // A stroke with a constant tool makes a change in the copy's depth map to save.
    KonstTool(250);
    Stroke({TPoint{10, 10}, TPoint{14, 10}});
    Action("ActionFileSave")->trigger();
    ASSERT_TRUE(Dm->ChangedTMap().Empty());

    EXPECT_EQ(snapshot(root), original) << "the original tree was written to";
    Bitmap32 saved;
    ASSERT_TRUE(LoadPictureFile(saved, copy + "TM/a.png"));
    EXPECT_TRUE(saved.SamePixels(Dm->Tiefenmap()));
    // Saving the copy makes exactly one backup picture in the copy's tsn folder.
    EXPECT_EQ(Files(copy + "tsn", "a_*.png").size(), 1) << "the copy's backup";
    EXPECT_NE(FileBytes(copy + "tsn/a.dmap"), original.value(root + "tsn/a.dmap"));
}

TEST_F(TStateFilesTest, StartReopensTheLastPairAndTheEndKeepsItsFolders) {
    const QString root = Project("p", {"a", "b"});
    // The file dialog returns pair b, and the folder window accepts its setup.
    Dialogs.FileNames = {root + "mono/b.png", root + "TM/b.png"};
    Host.FolderWindow.push_back([](TVerzeichnisSetup&) { return true; });
    Action("ActionEinzelOpen")->trigger();
    ASSERT_TRUE(Dm->CloseQuery(true));
    // Closing and then saving the settings file is what a program end does; the next Make() reads
    // it.
    ASSERT_TRUE(Dm->SaveIniFile(SettingsFile(), false));

    Make(); // the next program start
    // Reopening the last pair at start is queued work, so the queue must be worked off before
    // checking.
    Dm->WorkOffQueue();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
    EXPECT_FALSE(Dm->IsGlobalLock());
    EXPECT_TRUE(Host.ViewVisible);
}

// A folder that cannot be made (a file stands where it would go) is reported with the system's
// reason, and nothing is written. The settings file's folder takes the same way.
TEST_F(TStateFilesTest, AFolderThatCannotBeMadeIsReportedWithTheSystemsReason) {
    // A plain file named plain stands where the folder plain/tsn would have to be made.
    QFile blocker(Dir.path("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = Dir.path("plain") + "/tsn/a.dmap";
    Dialogs.Asked.clear();
    EXPECT_FALSE(Dm->SaveIniFile(file, true));
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    // The system's reason differs by platform, so either of these two texts is accepted.
    EXPECT_TRUE(Dialogs.Asked.first().contains(QStringLiteral("Not a directory")) ||
                Dialogs.Asked.first().contains(QStringLiteral("File exists")))
        << Dialogs.Asked.first().toStdString();
    EXPECT_TRUE(Dialogs.Asked.first().contains(file)) << Dialogs.Asked.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}
