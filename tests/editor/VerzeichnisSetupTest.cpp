#include "editor/VerzeichnisSetup.h"
#include "base/IniFile.h"
#include "editor/VerzeichnisDialog.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

void Touch(const QString& file) {
    QDir().mkpath(file.left(file.lastIndexOf('/')));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The folder window as a person uses it: does what Edit says, then presses "Öffnen" (which
// closes only when the set-up allows it) or cancels.
class TScriptedWindow : public IVerzeichnisDialog {
public:
    explicit TScriptedWindow(IUserDialogs& dialogs) : FDialogs(dialogs) {}

    std::function<void(TVerzeichnisSetup&)> Edit;
    bool PressOk = true;
    int Shown = 0;
    bool OkRefused = false;
    bool SawVisible = false;
    TVerzeichnisStatus Seen;

    bool ShowModal(TVerzeichnisSetup& setup) override {
        ++Shown;
        SawVisible = setup.DialogVisible();
        if (Edit)
            Edit(setup);
        Seen = setup.Status();
        if (!PressOk)
            return false;
        // A refused OK keeps the window open; the person then gives up with cancel.
        OkRefused = !setup.CloseQuery(FDialogs);
        return !OkRefused;
    }

private:
    IUserDialogs& FDialogs;
};

// Also records the folder each picture dialog starts in.
class TFolderRecordingDialogs : public TScriptedDialogs {
public:
    QStringList StartFolders;
    QString DoChooseOpenFile(const QString& caption, const QString& folder,
                             const QString& filter) override {
        StartFolders << folder;
        return TScriptedDialogs::DoChooseOpenFile(caption, folder, filter);
    }
};

// Two projects side by side: P (mono folder M, depth maps TM and TM2) and Q.
class VerzeichnisSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path() + "/";
        for (const char* f : {"P/M/a.jpg", "P/TM/a.png", "P/TM2/a.png", "Q/M/b.jpg", "Q/TM/b.png"})
            Touch(root + f);
    }
    QString P(const QString& rel = {}) const { return root + "P/" + rel; }

    // Chooses a pair through Execute and confirms the window.
    bool Choose(TVerzeichnisSetup& setup, const QString& mono, const QString& tmap) {
        dialogs.FileNames = {mono, tmap};
        return setup.Execute(dialogs, window);
    }

    TTestDir dir;
    QString root;
    TFolderRecordingDialogs dialogs;
    TScriptedWindow window{dialogs};
};

TEST(VerzeichnisSetupStatic, ParentDirOfFileAndFolder) {
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {
        {"/A/TM/x.png", "/A/"}, {"/A/TM/", "/A/"}, {"/A/", "/"}, {"x.png", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TVerzeichnisSetup::ParentDir(c.path), QString(c.parent)) << c.path;
}

TEST(VerzeichnisSetupStatic, CleanFileNameModes) {
    const struct {
        const char* text;
        int mode;
        bool umlauts;
        bool allowEmpty;
        const char* expected;
    } cases[] = {
        // Folder paths keep "/"; mode 2 also forbids the blank.
        {" /a?b*c<d\\e|f>g\"h i\t", 3, false, true, "/a_b_c_d\\e_f_g_h i"},
        {" /a?b*c<d\\e|f>g\"h i\t", 2, false, true, "/a_b_c_d\\e_f_g_h_i"},
        // Only the ends of the whole path are trimmed: blanks next to "/" belong to the names.
        {"/x /y/", 3, false, true, "/x /y/"},
        {" /P/ M /tsn/ ", 3, false, true, "/P/ M /tsn/"},
        {"/P/ M /", 2, false, true, "/P/_M_/"},
        {"/P/ Ä?/", 3, true, true, "/P/ Ae_/"},
        // Plain names lose delimiters, dots and colons too.
        {"a/b\\c.d:e f", 0, false, true, "a_b_c_d_e_f"},
        {"Größe Äpfel Öl Über", 1, true, false, "Groesse_Aepfel_Oel_Ueber"},
        {"Größe", 3, false, false, "Größe"},
        {"   ", 3, false, false, "noname"},
        {"", 2, true, false, "noname"},
        {"   ", 3, false, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TVerzeichnisSetup::CleanFileName(QString::fromUtf8(c.text), c.mode, c.umlauts,
                                                   c.allowEmpty),
                  QString::fromUtf8(c.expected))
            << c.text << " mode " << c.mode;
}

TEST_F(VerzeichnisSetupTest, ExecuteProposesRootAndWorkingFolder) {
    TVerzeichnisSetup setup(root);
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    EXPECT_EQ(window.Shown, 1);
    EXPECT_TRUE(window.SawVisible);
    EXPECT_FALSE(setup.DialogVisible());
    EXPECT_EQ(setup.RootDir(), P());
    EXPECT_EQ(setup.EditMono(), P("M/"));
    EXPECT_EQ(setup.EditTMap(), P("TM/"));
    EXPECT_EQ(setup.EditTSNP(), P("tsn/"));
    EXPECT_EQ(setup.StartMonoBild(), P("M/a.jpg"));
    EXPECT_EQ(setup.ProjektFileName(), P("tsn/a.dmap"));
    EXPECT_FALSE(window.Seen.MonoRed);
    EXPECT_FALSE(window.Seen.TMapRed);
    EXPECT_EQ(window.Seen.LabelMonobild, "a.jpg");
    EXPECT_EQ(window.Seen.PanelTSNStatus, Txt(t_PictOpenStatus_New));

    // The working folder status follows what exists.
    QDir().mkpath(P("tsn"));
    setup.UpdateStatus();
    EXPECT_EQ(setup.Status().PanelTSNStatus, Txt(t_PictOpenStatus_Dir));
    Touch(P("tsn/a.dmap"));
    setup.UpdateStatus();
    EXPECT_EQ(setup.Status().PanelTSNStatus, Txt(t_PictOpenStatus_Adj));
}

TEST_F(VerzeichnisSetupTest, WorkingFolderFollowsProjectNotSiblingFolder) {
    TVerzeichnisSetup setup(root);
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    // A second depth-map folder of the same project keeps the working folder...
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM2/a.png")));
    EXPECT_EQ(setup.EditTSNP(), P("tsn/"));
    // ...a depth map of another project replaces it.
    ASSERT_TRUE(Choose(setup, root + "Q/M/b.jpg", root + "Q/TM/b.png"));
    EXPECT_EQ(setup.EditTSNP(), root + "Q/tsn/");
    EXPECT_EQ(setup.RootDir(), root + "Q/");

    // The depth-map button of the window applies the same rule.
    window.Edit = [&](TVerzeichnisSetup& s) {
        dialogs.FileNames = {P("TM2/a.png")};
        s.ButtonOpenTMapClick(dialogs);
    };
    ASSERT_TRUE(Choose(setup, root + "Q/M/b.jpg", root + "Q/TM/b.png"));
    EXPECT_EQ(setup.StartTMapBild(), P("TM2/a.png"));
    EXPECT_EQ(setup.EditTSNP(), P("tsn/"));
}

TEST_F(VerzeichnisSetupTest, PictureDialogsStartInTheProjectFolders) {
    TVerzeichnisSetup setup(root);
    // Nothing known yet: the base folder, then the parent of the chosen mono folder.
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    // The same project: the folders of the current pair.
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    // A mono image of another project: the depth map is looked for in that project's root.
    ASSERT_TRUE(Choose(setup, root + "Q/M/b.jpg", root + "Q/TM/b.png"));
    EXPECT_EQ(dialogs.StartFolders,
              QStringList({root, P(), P("M/"), P("TM/"), P("M/"), root + "Q/"}));
    EXPECT_EQ(dialogs.Prompts,
              QStringList({"Monobild öffnen", "Tiefenmap öffnen", "Monobild öffnen",
                           "Tiefenmap öffnen", "Monobild öffnen", "Tiefenmap öffnen"}));

    // The window's buttons start in the folder fields (here both choices are cancelled).
    Touch(P("M/b.jpg"));
    dialogs.StartFolders.clear();
    window.Edit = [&](TVerzeichnisSetup& s) {
        s.SetEditText(vzf_Mono, P("M/"));
        s.ButtonOpenMonoClick(dialogs);
        s.ButtonOpenTMapClick(dialogs);
        dialogs.FileNames = {root + "Q"};
        s.ButtonOpenTSNPClick(dialogs);
    };
    dialogs.FileNames = {root + "Q/M/b.jpg", root + "Q/TM/b.png"};
    ASSERT_TRUE(setup.Execute(dialogs, window));
    EXPECT_EQ(dialogs.StartFolders,
              QStringList({root + "Q/M/", root + "Q/TM/", P("M/"), root + "Q/TM/"}));
    EXPECT_EQ(dialogs.Prompts.last(), Txt(t_AdjTSNDirCaption));
    EXPECT_EQ(setup.EditTSNP(), root + "Q/");
    EXPECT_EQ(setup.StartMonoBild(), P("M/b.jpg"));
}

TEST_F(VerzeichnisSetupTest, SameFileTwiceIsRefusedAndNothingChanges) {
    TVerzeichnisSetup setup(root);
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    dialogs.Asked.clear();

    EXPECT_FALSE(Choose(setup, root + "Q/TM/b.png", root + "Q/TM/b.png"));
    EXPECT_TRUE(window.OkRefused);
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_TRUE(dialogs.Asked[0].contains(Txt(t_ErrorPictOpen_Equ)));
    EXPECT_FALSE(dialogs.Asked[0].contains(Txt(t_ErrorPictOpen_MonoNotFound)));
    EXPECT_EQ(window.Seen.LabelMonobild, "b.png " + Txt(t_PictOpenStatus_TMap));
    EXPECT_EQ(window.Seen.LabelTMapBild, "b.png " + Txt(t_PictOpenStatus_Mono));
    EXPECT_TRUE(window.Seen.MonoRed);
    EXPECT_TRUE(window.Seen.TMapRed);

    // The refused choice must not replace the open pair (its saves go to these names).
    EXPECT_EQ(setup.StartMonoBild(), P("M/a.jpg"));
    EXPECT_EQ(setup.StartTMapBild(), P("TM/a.png"));
    EXPECT_EQ(setup.EditTSNP(), P("tsn/"));
    EXPECT_EQ(setup.RootDir(), P());

    // Cancelling a file choice changes nothing either and shows no window.
    window.Shown = 0;
    dialogs.FileNames = {root + "Q/M/b.jpg"};
    EXPECT_FALSE(setup.Execute(dialogs, window));
    EXPECT_EQ(window.Shown, 0);
    EXPECT_EQ(setup.StartMonoBild(), P("M/a.jpg"));
}

TEST_F(VerzeichnisSetupTest, MissingFilesAreNamedOnOk) {
    TVerzeichnisSetup setup(root);
    // Typing in a folder field moves the chosen file there; "?" becomes "_", caret after it.
    window.Edit = [&](TVerzeichnisSetup& s) {
        const QString typed = P("T?M/");
        const int caret = int(typed.size()) - 2;
        EXPECT_EQ(s.LabeledEditChange(vzf_TMap, " " + typed, caret + 1), caret);
        EXPECT_EQ(s.EditTMap(), P("T_M/"));
        EXPECT_EQ(s.StartTMapBild(), P("T_M/a.png"));
    };
    EXPECT_FALSE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    EXPECT_TRUE(window.OkRefused);
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_EQ(dialogs.Asked[0],
              FormatText(t_ErrorPictOpen_Dialog, {Txt(t_ErrorPictOpen_TMapNotFound)}));
    EXPECT_FALSE(window.Seen.MonoRed);
    EXPECT_TRUE(window.Seen.TMapRed);
}

// A folder whose name begins and ends with a blank is reached by typing it: the blanks next to
// "/" stay, the file moves there and the dialog closes with OK.
TEST_F(VerzeichnisSetupTest, TypedFolderNamesKeepBlanksNextToTheDelimiter) {
    Touch(P(" M 2 /a.jpg"));
    TVerzeichnisSetup setup(root);
    window.Edit = [&](TVerzeichnisSetup& s) {
        const QString typed = P(" M 2 /");
        EXPECT_EQ(s.LabeledEditChange(vzf_Mono, typed, int(typed.size())), int(typed.size()));
        EXPECT_EQ(s.EditMono(), typed);
    };
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    EXPECT_FALSE(window.OkRefused);
    EXPECT_FALSE(window.Seen.MonoRed);
    EXPECT_EQ(setup.StartMonoBild(), P(" M 2 /a.jpg"));
    EXPECT_TRUE(QFile::exists(setup.StartMonoBild()));
}

TEST_F(VerzeichnisSetupTest, IniRoundTripWritesPathsRelativeToRoot) {
    TVerzeichnisSetup setup(root);
    ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
    TIniFile ini;
    ini.WriteQuoted("Dir", "CurrentDir", "/somewhere/old/");
    setup.WriteToIni(ini);
    EXPECT_EQ(ini.ReadString("Picture", "Mono", {}), "M/a.jpg");
    EXPECT_EQ(ini.ReadString("Picture", "Depthmap", {}), "TM/a.png");
    EXPECT_EQ(ini.ReadString("Dir", "TSN", {}), "tsn/");
    EXPECT_EQ(ini.ReadString("Dir", "RootDir", {}), P());
    EXPECT_EQ(ini.ReadRaw("Dir", "RootDir", {}), '"' + P() + '"');
    EXPECT_FALSE(ini.ValueExists("Dir", "CurrentDir"));

    TVerzeichnisSetup restored(dir.path() + "/Q");
    EXPECT_TRUE(restored.ReadFromIni(ini, P("tsn/a.dmap"), dialogs, window));
    EXPECT_TRUE(dialogs.Asked.isEmpty());
    EXPECT_EQ(window.Shown, 1); // only the one of Choose
    EXPECT_EQ(restored.RootDir(), P());
    EXPECT_EQ(restored.StartMonoBild(), P("M/a.jpg"));
    EXPECT_EQ(restored.StartTMapBild(), P("TM/a.png"));
    EXPECT_EQ(restored.EditTSNP(), P("tsn/"));
    EXPECT_EQ(restored.ProjektFileName(), P("tsn/a.dmap"));

    // Files under another top folder (another disk) are written absolute; a folder equal to the
    // root stays a folder.
    restored.SetStartMonoBild("/nonexistent-top/x.jpg");
    restored.SetEditText(vzf_TSNP, P());
    restored.WriteToIni(ini);
    EXPECT_EQ(ini.ReadString("Picture", "Mono", {}), "/nonexistent-top/x.jpg");
    EXPECT_EQ(ini.ReadString("Dir", "TSN", {}), "./");
    TVerzeichnisSetup again(root);
    dialogs.Answers = {TMsgButton::mbCancel};
    EXPECT_FALSE(again.ReadFromIni(ini, P("tsn/a.dmap"), dialogs, window));
    EXPECT_EQ(dialogs.Asked.size(), 1); // the missing mono image
    EXPECT_TRUE(dialogs.Asked[0].contains("/nonexistent-top/x.jpg"));
}

TEST_F(VerzeichnisSetupTest, MovedProjectOpensFromItsWorkStateFile) {
    {
        TVerzeichnisSetup setup(root);
        ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
        ASSERT_TRUE(QDir().mkpath(P("tsn")));
        TIniFile ini(setup.ProjektFileName());
        setup.WriteToIni(ini);
        ASSERT_TRUE(ini.UpdateFile());
        // The settings file beside the program names the same root.
        TIniFile settings(root + "Tessarin.INI");
        setup.WriteToIni(settings);
        ASSERT_TRUE(settings.UpdateFile());
    }
    ASSERT_TRUE(QDir().rename(root + "P", root + "Moved"));
    const QString moved = root + "Moved/";

    TVerzeichnisSetup setup(root);
    const TIniFile work(moved + "tsn/a.dmap");
    ASSERT_TRUE(setup.ReadFromIni(work, work.FileName(), dialogs, window));
    EXPECT_TRUE(dialogs.Asked.isEmpty());
    EXPECT_EQ(setup.RootDir(), moved);
    EXPECT_EQ(setup.StartMonoBild(), moved + "M/a.jpg");
    EXPECT_EQ(setup.StartTMapBild(), moved + "TM/a.png");
    EXPECT_EQ(setup.EditTSNP(), moved + "tsn/");

    // A settings file is not relocated: the person is asked for the old root, and declining
    // forgets the folders.
    const TIniFile settings(root + "Tessarin.INI");
    dialogs.Answers = {TMsgButton::mbCancel};
    EXPECT_FALSE(setup.ReadFromIni(settings, settings.FileName(), dialogs, window));
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_EQ(dialogs.Asked[0], FormatText(t_WarningDirNotFound, {P()}));
    EXPECT_EQ(setup.RootDir(), root);
    EXPECT_TRUE(setup.StartMonoBild().isEmpty());
    EXPECT_TRUE(setup.StartTMapBild().isEmpty());
    EXPECT_TRUE(setup.EditTSNP().isEmpty());

    // Pointing at the moved root instead restores the pair.
    dialogs.Asked.clear();
    dialogs.Answers = {TMsgButton::mbYes};
    dialogs.FileNames = {root + "Moved"};
    EXPECT_TRUE(setup.ReadFromIni(settings, settings.FileName(), dialogs, window));
    EXPECT_EQ(dialogs.Prompts.last(), FormatText(t_OldRootDir, {P()}));
    EXPECT_EQ(setup.StartTMapBild(), moved + "TM/a.png");
}

// A work-state file opened inside a tree of the stored shape belongs to that tree, even while
// the root it names (the tree it was copied from) still exists; other trees keep the old rules.
TEST_F(VerzeichnisSetupTest, WorkStateFileInATreeOfTheStoredShapeTakesThatTree) {
    const struct {
        const char* Case;
        const char* Tsn;    // the working folder below P
        const char* CopyTo; // where the copy's work-state file lies below the copy
        bool CopyHasPictures;
        bool TakesCopy;
    } cases[] = {
        {"copy beside", "tsn/", "tsn/", true, true},
        {"nested working folder", "arbeit/tsn/", "arbeit/tsn/", true, true},
        {"working folder is the root", "./", "", true, true},
        {"copy without its depth map", "tsn/", "tsn/", false, false},
        {"file in another folder", "tsn/", "anders/", true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TIniFile ini;
        {
            TVerzeichnisSetup setup(root);
            ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
            setup.SetEditText(vzf_TSNP, QDir::cleanPath(P(c.Tsn)) + "/");
            setup.WriteToIni(ini);
        }
        const QString copy = root + QStringLiteral("Kopie%1/").arg(n++);
        if (c.CopyHasPictures)
            Touch(copy + "TM/a.png");
        Touch(copy + "M/a.jpg");
        const QString dmap = copy + c.CopyTo + "a.dmap";

        TVerzeichnisSetup setup(root);
        dialogs.Asked.clear();
        ASSERT_TRUE(setup.ReadFromIni(ini, dmap, dialogs, window));
        EXPECT_TRUE(dialogs.Asked.isEmpty());
        const QString taken = c.TakesCopy ? copy : P();
        EXPECT_EQ(setup.RootDir(), taken);
        EXPECT_EQ(setup.StartTMapBild(), taken + "TM/a.png");
        EXPECT_EQ(setup.EditTSNP(), QDir::cleanPath(taken + c.Tsn) + "/");
    }
}

TEST_F(VerzeichnisSetupTest, DeletedPicturesAskForAnotherPair) {
    TIniFile ini;
    {
        TVerzeichnisSetup setup(root);
        ASSERT_TRUE(Choose(setup, P("M/a.jpg"), P("TM/a.png")));
        setup.WriteToIni(ini);
    }
    ASSERT_TRUE(QFile::remove(P("M/a.jpg")));
    window.Shown = 0;

    TVerzeichnisSetup setup(root);
    dialogs.Answers = {TMsgButton::mbCancel};
    EXPECT_FALSE(setup.ReadFromIni(ini, P("tsn/a.dmap"), dialogs, window));
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_EQ(dialogs.Asked[0], FormatText(t_ErrorDatasNotFound, {P("M/a.jpg"), P("TM/a.png")}));
    EXPECT_EQ(window.Shown, 0);
    EXPECT_EQ(setup.RootDir(), P("tsn/"));
    EXPECT_TRUE(setup.StartTMapBild().isEmpty());

    // Yes shows the window with the files' folders; the person picks another mono image.
    Touch(P("M/c.jpg"));
    dialogs.Answers = {TMsgButton::mbYes};
    window.Edit = [&](TVerzeichnisSetup& s) {
        EXPECT_EQ(s.EditMono(), P("M/"));
        EXPECT_EQ(s.EditTMap(), P("TM/"));
        dialogs.FileNames = {P("M/c.jpg")};
        s.ButtonOpenMonoClick(dialogs);
    };
    EXPECT_TRUE(setup.ReadFromIni(ini, P("tsn/a.dmap"), dialogs, window));
    EXPECT_EQ(window.Shown, 1);
    EXPECT_EQ(setup.StartMonoBild(), P("M/c.jpg"));
    EXPECT_EQ(setup.StartTMapBild(), P("TM/a.png"));
}

TEST_F(VerzeichnisSetupTest, MissingLookupFolderIsAskedFor) {
    // An older file names the folder its relative paths were written against.
    TIniFile ini;
    ini.WriteQuoted("Dir", "RootDir", P());
    ini.WriteQuoted("Dir", "CurrentDir", root + "gone/");
    ini.WriteQuoted("Picture", "Mono", "M/b.jpg");
    ini.WriteQuoted("Picture", "Depthmap", "TM/b.png");

    TVerzeichnisSetup setup(root);
    // The person points at the depth-map folder of Q; its parent resolves the paths.
    dialogs.Answers = {TMsgButton::mbYes};
    dialogs.FileNames = {root + "Q/TM"};
    EXPECT_TRUE(setup.ReadFromIni(ini, root + "x.INI", dialogs, window));
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_EQ(dialogs.Asked[0], FormatText(t_WarningDirNotFound, {root + "gone/"}));
    EXPECT_EQ(dialogs.Prompts.last(), Txt(t_AdjTMapDirCaption));
    EXPECT_EQ(setup.StartMonoBild(), root + "Q/M/b.jpg");
    EXPECT_EQ(setup.RootDir(), P());
}

} // namespace
