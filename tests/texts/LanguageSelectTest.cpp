/*
 * Tests how the language selector picks, writes and makes language files, using a fake that stands
 * in for both the language window and the program's windows, scripted dialogs, and a program
 * folder per test. The fake records what each window call received, and the scripted dialogs
 * supply typed inputs and button answers in order while collecting every message shown. Each test
 * first writes a settings file naming a language and reads it into the shared text table, then
 * drives the selector and checks the files, the settings and the fake's records.
 */
#include "ProgramFolder.h"

#include "base/IniFile.h"
#include "support/ScriptedDialogs.h"
#include "texts/BuiltInLanguages.h"
#include "texts/LanguageSelect.h"
#include "texts/Text.h"

#include <QAction>

#include <functional>

namespace {

// The language window and the program's windows, as far as the language logic sees them.
class TFakeLanguageHost : public ILanguageWindow, public ILanguageHost {
public:
    // Records the arguments and, while the optional callback runs, reports the window as open, so
    // code in the callback sees the state of an open window. Returns the scripted pick, or else
    // the preselected entry, which an update during the callback may have changed.
    QString ShowLanguageChoice(const QStringList& languages, const QString& selected,
                               bool allowNewLanguage) override {
        ++Shown;
        Languages = languages;
        Selected = selected;
        AllowNew = allowNewLanguage;
        FShown = true;
        if (WhileShown)
            WhileShown();
        FShown = false;
        return Choose.isEmpty() ? Selected : Choose;
    }
    bool IsLanguageChoiceShown() const override { return FShown; }
    // Called instead of a second show when the window is already open; the test sees it only
    // through the replaced list and selection.
    void UpdateLanguageChoice(const QStringList& languages, const QString& selected) override {
        Languages = languages;
        Selected = selected;
    }
    // Counts calls so tests can check that the texts were put into the windows.
    void ApplyLanguage() override { ++Applied; }
    QList<QObject*> LanguageTextRoots() const override { return Roots; }

    int Shown = 0;
    int Applied = 0;
    bool AllowNew = false;
    QStringList Languages;
    QString Selected;
    // Empty keeps the preselected one, which is how the open-window test takes the language made
    // during the show.
    QString Choose; // the entry the person picks; empty: keeps the preselected one
    std::function<void()> WhileShown;
    QList<QObject*> Roots;

private:
    // Set only for the length of the show, so that it is true just while the callback runs.
    bool FShown = false;
};

class LanguageSelectTest : public TProgramFolderTest {
protected:
    void SetUp() override {
        TProgramFolderTest::SetUp();
        // Every test starts with both built-in language files on disk, so the language list always
        // holds them.
        ASSERT_TRUE(TLanguageSelect::WriteBuiltInFiles());
        // Together these names give the control-text section "DataModuleMain_ActionPreview" with
        // the caption "Vorschau", which a new language file is expected to copy. The action is a
        // child of the controller, so it is deleted with it.
        FController.setObjectName("DataModuleMain");
        auto* action = new QAction("Vorschau", &FController);
        action->setObjectName("ActionPreview");
        FHost.Roots = {&FController};
    }
    void SetLanguage(const QByteArray& name) {
        ASSERT_TRUE(WriteText(File("tessarin.INI"), "[Program]\nLanguage=\"" + name + "\"\n"));
        // Rereads the settings so the table and its file match the language just named.
        FText.ReadLanguage();
    }
    QString SettingsLanguage() const {
        return TIniFile(File("tessarin.INI")).ReadString("Program", "Language", {});
    }

    TText FText;
    TScriptedDialogs FDialogs;
    TFakeLanguageHost FHost;
    // Takes references to the text table, dialogs and fake declared above it; members are built in
    // declaration order, so those must stay first.
    TLanguageSelect FSelect{FText, FDialogs, FHost, FHost};
    QObject FController;
};

} // namespace

TEST_F(LanguageSelectTest, NewLanguageNames) {
    // Refusals list the built-in names in the order passed here.
    const QString refused =
        FormatText(DefaultGermanText(t_ErrorNewLaguage), {"Deutsch", "Englisch"});
    const struct {
        QString Typed;
        QString File; // empty: no file is made
        QString Message;
    } cases[] = {
        {"deutsch", {}, refused},
        {"ENGLISCH", {}, refused},
        {" Deutsch? ", {}, refused},
        {"Französisch", "tessarin_Franzoesisch.INI", {}},
        {"   ", "tessarin_noname.INI", {}},
        {"Schwyzer_Dütsch", "tessarin_Schwyzer Duetsch.INI", {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        // A successful case switches the settings to the new language, so each case starts over
        // from German.
        SetLanguage("Deutsch");
        FDialogs.Asked.clear();
        FDialogs.Inputs = {c.Typed};
        // Snapshot of the list, to prove a refused or empty name adds no file.
        const QStringList before = TLanguageSelect::AvailableLanguages();
        FSelect.NewLanguage("Deutsch");
        if (c.File.isEmpty()) {
            EXPECT_EQ(TLanguageSelect::AvailableLanguages(), before) << c.Typed.toStdString();
            // value(0) yields an empty string when nothing was asked, which matches the empty
            // input case.
            EXPECT_EQ(FDialogs.Asked.value(0), c.Message) << c.Typed.toStdString();
            EXPECT_EQ(SettingsLanguage(), "Deutsch") << c.Typed.toStdString();
            continue;
        }
        ASSERT_TRUE(QFileInfo(File(c.File)).isFile()) << c.Typed.toStdString();
        // On success, the message names the full path of the new file.
        EXPECT_EQ(FDialogs.Asked.value(0),
                  FormatText(DefaultGermanText(t_LangEdit), {File(c.File)}));
        // The new language is current and the choice was shown again with it selected.
        EXPECT_EQ(SettingsLanguage(), TProgramFiles::LanguageName(c.File));
        EXPECT_EQ(FHost.Selected, TProgramFiles::LanguageName(c.File));
    }
}

// A new file starts from the chosen language and holds the header, every message and the
// control texts of the program's windows.
TEST_F(LanguageSelectTest, NewLanguageStartsFromTheChosenOne) {
    SetLanguage("Deutsch");
    FDialogs.Inputs = {"Latein"};
    FSelect.NewLanguage("Englisch");
    const TIniFile made(File("tessarin_Latein.INI"));
    EXPECT_EQ(made.ReadString("Texte", "t_Close", {}), "Close");
    EXPECT_EQ(made.ReadSection("Texte").size(), TTextBez_Count);
    // The new file carries the layout stamp of the program's current format, not that of the
    // language it started from.
    EXPECT_EQ(made.ReadString("Version", "Language", {}), "251102");
    EXPECT_TRUE(made.ValueExists("Copyright", "Programm"));
    // The control texts are those the windows showed after the chosen language was applied.
    EXPECT_EQ(made.ReadString("DataModuleMain_ActionPreview", "Caption", {}), "Vorschau");
    EXPECT_GE(FHost.Applied, 1);
    EXPECT_EQ(FText.Language(), "Latein");
}

TEST_F(LanguageSelectTest, ExistingLanguageIsCompletedNotOverwritten) {
    const QByteArray old = "[Texte]\nt_Close=\"Claudere\"\n"
                           "[DataModuleMain_ActionPreview]\nCaption=\"Praevisio\"\n";
    // Runs No first, then Yes, each from the same file contents.
    for (const TMsgButton answer : {TMsgButton::mbNo, TMsgButton::mbYes}) {
        // Restored every round, since the Yes round adds keys to the file.
        ASSERT_TRUE(WriteText(File("tessarin_Latein.INI"), old));
        SetLanguage("Deutsch");
        FDialogs.Asked.clear();
        FDialogs.Inputs = {"Latein"};
        FDialogs.Answers = {answer};
        FSelect.NewLanguage("Deutsch");
        EXPECT_EQ(FDialogs.Asked.value(0), FormatText(DefaultGermanText(t_QuestLangOverride),
                                                      {File("tessarin_Latein.INI")}));
        const TIniFile file(File("tessarin_Latein.INI"));
        EXPECT_EQ(file.ReadString("Texte", "t_Close", {}), "Claudere");
        EXPECT_EQ(file.ReadString("DataModuleMain_ActionPreview", "Caption", {}), "Praevisio");
        if (answer == TMsgButton::mbNo) {
            // No leaves the file byte for byte as it was.
            EXPECT_EQ(ReadAll(File("tessarin_Latein.INI")), old);
        } else {
            EXPECT_EQ(file.ReadSection("Texte").size(), TTextBez_Count);
            EXPECT_EQ(file.ReadString("Texte", "t_Verwerfen", {}), "Verwerfen");
            // The completed file is also read as current: its own text wins over the defaults.
            EXPECT_EQ(FText.Get(t_Close), "Claudere");
        }
    }
}

TEST_F(LanguageSelectTest, StartUpWritesTheBuiltInFilesAndReadsTheLanguage) {
    // A user edit of a built-in file does not survive the next start.
    ASSERT_TRUE(WriteText(File("tessarin_Englisch.INI"), "[Texte]\nt_Close=\"Shut\"\n"));
    SetLanguage("Englisch");
    FSelect.InitExecute();
    EXPECT_EQ(ReadAll(File("tessarin_Englisch.INI")),
              StampedBuiltInLanguageData(TBuiltInLanguage::blEnglisch));
    EXPECT_EQ(ReadAll(File("tessarin_Deutsch.INI")),
              StampedBuiltInLanguageData(TBuiltInLanguage::blDeutsch));
    EXPECT_EQ(FText.Get(t_Close), "Close");
    EXPECT_EQ(FHost.Shown, 0);
    EXPECT_TRUE(FDialogs.Asked.isEmpty());
}

TEST_F(LanguageSelectTest, FirstStartAsksForTheLanguage) {
    // InitExecute writes the built-in file again, so the list still offers both languages.
    QFile::remove(File("tessarin_Deutsch.INI"));
    FHost.Choose = "Englisch";
    FSelect.InitExecute();
    EXPECT_EQ(FHost.Shown, 1);
    // The first choice offers no button for a new language.
    EXPECT_FALSE(FHost.AllowNew);
    QStringList languages = FHost.Languages;
    languages.sort();
    EXPECT_EQ(languages, QStringList({"Deutsch", "Englisch"}));
    EXPECT_EQ(SettingsLanguage(), "Englisch");
    EXPECT_EQ(FText.Get(t_Close), "Close");
    EXPECT_EQ(FHost.Applied, 1);
    EXPECT_TRUE(FDialogs.Asked.isEmpty());
}

TEST_F(LanguageSelectTest, LanguageOfAnotherStampWarnsAndKeepsMissingTexts) {
    ASSERT_TRUE(WriteText(File("tessarin_Latein.INI"),
                          "[Version]\nLanguage=240101\n[Texte]\nt_Close=\"Claudere\"\n"));
    SetLanguage("Latein");
    FSelect.InitExecute();
    EXPECT_EQ(FText.Get(t_Close), "Claudere");
    EXPECT_EQ(FText.Get(t_Verwerfen), DefaultGermanText(t_Verwerfen));
    ASSERT_EQ(FDialogs.Asked.size(), 1);
    // The warning takes the file path and the language name twice, in that order.
    EXPECT_EQ(FDialogs.Asked[0], FormatText(DefaultGermanText(t_WarningLanguageVersInvalid),
                                            {File("tessarin_Latein.INI"), "Latein", "Latein"}));
}

// Adding a language from the menu: the button is offered, the new language is made while the
// window is open, the list then shows it, and closing the window takes what is selected.
TEST_F(LanguageSelectTest, NewLanguageFromTheOpenWindow) {
    SetLanguage("Deutsch");
    FSelect.SetNewLanguageEnabled(true);
    FHost.WhileShown = [&] {
        FDialogs.Inputs = {"Latein"};
        // Runs while the window reports itself open, so the new language reaches the window as an
        // update rather than a second show; Shown therefore stays 1.
        FSelect.NewLanguage(FHost.Selected);
    };
    FSelect.Execute();
    EXPECT_TRUE(FHost.AllowNew);
    EXPECT_EQ(FHost.Shown, 1);
    EXPECT_TRUE(FHost.Languages.contains("Latein"));
    EXPECT_EQ(SettingsLanguage(), "Latein");
    EXPECT_EQ(FText.Language(), "Latein");
}
