#include "ProgramFixture.h"

#include "app/AboutBox.h"
#include "app/ControlTextMapping.h"
#include "app/FormLanguageSelect.h"
#include "base/IniFile.h"
#include "masks/MaskenList.h"
#include "model/EbeneData.h"
#include "model/EbeneList.h"
#include "model/ToolData.h"
#include "model/ToolList.h"
#include "texts/BuiltInLanguages.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentTexts.h"
#include "texts/IniHeader.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class LanguageFiles : public TProgramTest {
protected:
    LanguageFiles() { RegisterControlTextMapping(); }

    // Every window of the program: those the language is applied to, and the splash, which a
    // test start leaves out.
    QList<QObject*> Roots() {
        if (!FSplash)
            FSplash = std::make_unique<TAboutBox>(nullptr, TAboutBox::TKind::Splash);
        QList<QObject*> roots = Program->LanguageHost().LanguageTextRoots();
        roots << FSplash.get();
        return roots;
    }

    // Every text the windows show now, as a language file would hold it.
    TIniFile Shown() {
        TIniFile ini;
        for (QObject* root : Roots())
            SaveCompTexte(root, ini);
        return ini;
    }

    QStringList MenuTitles() {
        QStringList titles;
        for (QAction* a : Main().menuBar()->actions())
            titles << a->text();
        return titles;
    }

    std::unique_ptr<TAboutBox> FSplash;
};

// The missing entries as lines to paste into a language file, with the texts shown now.
std::string MissingEntries(const TIniFile& shown, const TIniFile& file) {
    QString lines;
    for (const QString& section : shown.ReadSections()) {
        QString keys;
        for (const QString& key : shown.ReadSection(section))
            if (!file.ValueExists(section, key))
                keys += key + u'=' + shown.ReadString(section, key, {}) + u'\n';
        if (!keys.isEmpty())
            lines += u'[' + section + QStringLiteral("]\n") + keys + u'\n';
    }
    return lines.toStdString();
}

} // namespace

// A control whose text has no entry in a built-in file keeps its German text in that language.
// Every window is walked before a pair is open (the windows' own texts) and with a pair open
// (every panel filled): both files must hold each text found, and the German file, the source
// of the texts, holds the windows' own texts as they are shown.
TEST_F(LanguageFiles, BothBuiltInFilesHoldEveryTextOfEveryWindow) {
    TIniFile settings(SettingsFile());
    WriteIniHeader(settings, QStringLiteral("Deutsch"));
    ASSERT_TRUE(settings.UpdateFile());
    Start();
    const TIniFile own = Shown();
    ASSERT_GT(own.ReadSections().size(), 250); // the windows were walked
    TIniFile german;
    german.LoadFromData(BuiltInLanguageData(TBuiltInLanguage::blDeutsch));
    QStringList differing;
    for (const QString& section : own.ReadSections())
        for (const QString& key : own.ReadSection(section))
            if (german.ValueExists(section, key) &&
                german.ReadString(section, key, {}) != own.ReadString(section, key, {}))
                differing << section + u'/' + key;
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();

    const QString root = Project(QStringLiteral("p"), {"a"});
    OpenPair(root, QStringLiteral("a"));
    const TIniFile withPair = Shown();
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TIniFile file;
        file.LoadFromData(BuiltInLanguageData(language));
        for (const TIniFile* shown : {&own, &withPair})
            EXPECT_EQ(MissingEntries(*shown, file), std::string())
                << "missing in " << BuiltInLanguageName(language).toStdString();
    }
}

// The language command applies the chosen language to every window at once, and going back to
// German restores exactly the texts the windows started with.
TEST_F(LanguageFiles, SwitchingLanguageAtRunTimeReachesEveryWindow) {
    Start();
    ASSERT_TRUE(Program->Languages().WriteBuiltInFiles());
    const TIniFile german = Shown();
    ASSERT_TRUE(MenuTitles().contains(QStringLiteral("&Datei")));
    ASSERT_EQ(Action("ActionFileSave")->text(), QStringLiteral("Tiefenmap speichern"));

    ChooseLanguage(QStringLiteral("Englisch"));
    EXPECT_EQ(TText::Instance().Language(), QStringLiteral("Englisch"));
    EXPECT_TRUE(MenuTitles().contains(QStringLiteral("&File")))
        << MenuTitles().join(u' ').toStdString();
    EXPECT_FALSE(MenuTitles().contains(QStringLiteral("&Datei")));
    EXPECT_EQ(Action("ActionFileSave")->text(), QStringLiteral("Save depth map"));
    EXPECT_EQ(Program->LanguageWindow().windowTitle(), QStringLiteral("Language"));
    EXPECT_EQ(Txt(t_LangNew), QStringLiteral("Create language file"));
    // The settings file keeps the choice for the next start.
    EXPECT_EQ(TIniFile(SettingsFile())
                  .ReadString(QStringLiteral("Program"), QStringLiteral("Language"), {}),
              QStringLiteral("Englisch"));

    ChooseLanguage(QStringLiteral("Deutsch"));
    const TIniFile back = Shown();
    QStringList changed;
    for (const QString& section : german.ReadSections())
        for (const QString& key : german.ReadSection(section))
            if (back.ReadString(section, key, {}) != german.ReadString(section, key, {}))
                changed << section + u'/' + key + u'=' + back.ReadString(section, key, {});
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join(u'\n').toStdString();
}

// In English the program names its own things in English: the built-in languages in the
// language list, the maker in the about window, and presets, masks and planes that still carry
// the default name it gave them (names of one's own stay). Back in German all is German again.
TEST_F(LanguageFiles, EnglishNamesTheProgramsOwnThingsInEnglish) {
    Start();
    ASSERT_TRUE(Program->Languages().WriteBuiltInFiles());
    TToolList& tools = Dm().ToolList();
    TMaskenList& masks = Dm().MaskenList();
    const auto names = [&] {
        QStringList n;
        for (int i = 0; i < tools.Count(); ++i)
            n << tools.Tool(i)->Name();
        for (int i = 0; i < masks.Count(); ++i)
            n << masks.Masks(i)->Name();
        n << Dm().EbeneList().Ebene(0)->Name();
        return n;
    };
    // A pair whose work-state file was written while German was shown.
    const QString root = Project(QStringLiteral("p"), {"a"});
    OpenPair(root, QStringLiteral("a"));
    ASSERT_EQ(names(), (QStringList{"Werkzeug", "Maske", "Ebene 1"}));
    ASSERT_TRUE(Dm().SaveIniFile(Dm().Verzeichnis().ProjektFileName(), true));

    ChooseLanguage(QStringLiteral("Englisch"));
    EXPECT_EQ(names(), (QStringList{"Tool", "Mask", "Plane 1"}));
    // The tool panel edits the renamed preset, unchanged: leaving asks nothing.
    ASSERT_NE(Dm().AktToolData(), nullptr);
    EXPECT_EQ(Dm().AktToolData()->Name(), QStringLiteral("Tool"));
    EXPECT_FALSE(Dm().AktToolData()->Changed());
    OpenPair(root, QStringLiteral("a")); // its work-state file holds the German names
    EXPECT_EQ(names(), (QStringList{"Tool", "Mask", "Plane 1"}));
    EXPECT_EQ(Dm().AktToolData()->Name(), QStringLiteral("Tool"));
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join(u'\n').toStdString();

    // Names of one's own stay; default names keep their numbers.
    tools.New()->SetName(QStringLiteral("Himmel"));
    masks.NewItem(QStringLiteral("Mask (1)"));
    masks.NewItem(QStringLiteral("Maskenbild"));
    ChooseLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(names(),
              (QStringList{"Werkzeug", "Himmel", "Maske", "Maske (1)", "Maskenbild", "Ebene 1"}));
    ChooseLanguage(QStringLiteral("Englisch"));
    EXPECT_EQ(names(),
              (QStringList{"Tool", "Himmel", "Mask", "Mask (1)", "Maskenbild", "Plane 1"}));

    TFormLanguageSelect& window = Program->LanguageWindow();
    window.UpdateLanguageChoice({"Deutsch", "Englisch", "Latein"}, "Englisch");
    auto* list = window.findChild<QComboBox*>(QStringLiteral("ComboBoxLangSelect"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("German"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Latein"));
    EXPECT_EQ(window.Selected(), QStringLiteral("Englisch"));
    auto* maker = Program->About().findChild<QLabel*>(QStringLiteral("LabelCopyright"));
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->text(), QStringLiteral("Copyright (C) 2025 the Tessarin project"));

    ChooseLanguage(QStringLiteral("Deutsch"));
    window.UpdateLanguageChoice({"Deutsch", "Englisch"}, "Deutsch");
    EXPECT_EQ(list->itemText(0), QStringLiteral("Deutsch"));
    EXPECT_EQ(window.Selected(), QStringLiteral("Deutsch"));
    EXPECT_EQ(maker->text(), TProgramInfo::Current().Copyright);
}

// Every control has a section of its own (a frame that holds controls is their owner), and a
// language file written with a pair open holds texts only: no file name, folder, depth, sum or
// percentage of the moment. The built-in files hold none either.
TEST_F(LanguageFiles, EachControlItsOwnSectionAndNoValuesOfTheMoment) {
    // In German from the German file, as a person sees it.
    TIniFile settings(SettingsFile());
    WriteIniHeader(settings, QStringLiteral("Deutsch"));
    ASSERT_TRUE(settings.UpdateFile());
    LanguageStep = true;
    Start();
    const TIniFile before = Shown();
    const QString root = Project(QStringLiteral("p"), {"zeder"});
    OpenPair(root, QStringLiteral("zeder"));

    QMap<QString, const QObject*> owners;
    QStringList shared;
    for (QObject* r : Roots())
        WalkComponents(r, [&](QObject* o, const QString& section) {
            const QString key = section.toLower();
            if (owners.contains(key) && owners.value(key) != o)
                shared << section;
            owners.insert(key, o);
        });
    EXPECT_TRUE(shared.isEmpty()) << shared.join(u'\n').toStdString();
    // No entry of a built-in file is left over from a control that is gone or moved, or from a
    // text that shows values of the moment.
    const TIniFile shown = Shown();
    const QStringList header = {"Copyright", "Version", "Texte"};
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TIniFile file;
        file.LoadFromData(BuiltInLanguageData(language));
        QStringList stale;
        for (const QString& section : file.ReadSections()) {
            if (header.contains(section))
                continue;
            if (!owners.contains(section.toLower()))
                stale << section;
            else
                for (const QString& key : file.ReadSection(section))
                    if (!shown.ValueExists(section, key) && !before.ValueExists(section, key))
                        stale << section + u'/' + key;
        }
        EXPECT_TRUE(stale.isEmpty()) << BuiltInLanguageName(language).toStdString() << ":\n"
                                     << stale.join(u'\n').toStdString();
    }

    // A value of the moment: the pair's name or folder, or a caption made of numbers.
    static const QRegularExpression number(
        QStringLiteral("^\"?[^\\p{L}]*\\d[^\\p{L}]*\"?$|:\\s*-?\\d+\\s*%?\"?$|\\(\\d+x\\d+\\)"));
    const auto values = [&](const TIniFile& ini) {
        QStringList found;
        for (const QString& section : ini.ReadSections())
            for (const QString& key : ini.ReadSection(section)) {
                const QString v = ini.ReadString(section, key, {});
                if (header.contains(section) || key.startsWith(QStringLiteral("Items")))
                    continue;
                if (v.contains(QStringLiteral("zeder")) || v.contains(Dir.path({})) ||
                    v.contains(number))
                    found << section + u'/' + key + u'=' + v;
            }
        return found;
    };
    EXPECT_EQ(values(shown).join(u'\n').toStdString(), std::string());
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TIniFile file;
        file.LoadFromData(BuiltInLanguageData(language));
        EXPECT_EQ(values(file).join(u'\n').toStdString(), std::string())
            << BuiltInLanguageName(language).toStdString();
    }
}
