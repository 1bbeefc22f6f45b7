#include "ProgramFolder.h"

#include "base/IniFile.h"
#include "base/IniText.h"
#include "texts/BuiltInLanguages.h"
#include "texts/IniHeader.h"
#include "texts/Text.h"

#include <QRegularExpression>

namespace {

TIniFile BuiltIn(TBuiltInLanguage language) {
    TIniFile ini;
    ini.LoadFromData(BuiltInLanguageData(language));
    return ini;
}

int Count(const QString& text, const QString& what) {
    return int(text.count(what));
}

} // namespace

// Both built-in files hold every message, in key order, with the same sections and keys, and a
// translation keeps the arguments, line breaks and tabs of the German text where they are used.
TEST(BuiltInLanguageFiles, BothHoldEveryTextUnderTheSameKeys) {
    const TIniFile de = BuiltIn(TBuiltInLanguage::blDeutsch);
    const TIniFile en = BuiltIn(TBuiltInLanguage::blEnglisch);
    ASSERT_EQ(de.ReadSection("Texte").size(), TTextBez_Count);
    for (int i = 0; i < TTextBez_Count; ++i)
        EXPECT_EQ(de.ReadSection("Texte")[i], QLatin1String(TextBezName(TTextBez(i))));
    EXPECT_EQ(de.ReadSections(), en.ReadSections());
    for (const QString& section : de.ReadSections())
        EXPECT_EQ(de.ReadSection(section), en.ReadSection(section)) << section.toStdString();
    for (const TIniFile* ini : {&de, &en}) {
        EXPECT_EQ(ini->ReadString("Version", "Language", {}), QLatin1String(kLanguageStamp));
        EXPECT_EQ(ini->ReadRaw("Texte", "t_", "x"), QString());
    }

    TText german, english;
    german.ReadBuiltIn(TBuiltInLanguage::blDeutsch);
    english.ReadBuiltIn(TBuiltInLanguage::blEnglisch);
    for (int i = 0; i < TTextBez_Count; ++i) {
        const auto key = TTextBez(i);
        const QString& g = german.Get(key);
        const QString& e = english.Get(key);
        EXPECT_EQ(g, DefaultGermanText(key)) << TextBezName(key);
        EXPECT_EQ(Count(g, "%s"), Count(e, "%s")) << TextBezName(key);
        EXPECT_EQ(Count(g, "\n"), Count(e, "\n")) << TextBezName(key);
        EXPECT_EQ(Count(g, "\t"), Count(e, "\t")) << TextBezName(key);
        // Words that are the same in both languages; every other text must be translated.
        const bool same = key == t_ || key == t_Version || key == t_MinuendCaption ||
                          key == t_SubtrahendCaption || g.startsWith(QLatin1String("MP "));
        EXPECT_EQ(g == e, same) << TextBezName(key) << ": " << e.toStdString();
    }
    EXPECT_EQ(english.Get(t_Close), QStringLiteral("Close"));
    EXPECT_EQ(english.Language(), QStringLiteral("Englisch"));
}

// Plain slips of the built-in German texts, mended under their old keys (language files of
// one's own keep working): each value as the German file holds it now.
TEST(BuiltInLanguageFiles, GermanTextsAreSpeltRight) {
    const TIniFile de = BuiltIn(TBuiltInLanguage::blDeutsch);
    const struct {
        const char* Section;
        const char* Key;
        const char* Text;
    } cases[] = {
        {"FormLanguageSelect_LabelPrompt", "Caption",
         "Bitte wählen Sie eine Sprache für die Programmoberfläche aus:"},
        {"DataModuleMain_ActionWriteLaguage", "Caption", "Sprachdatei anlegen"},
        {"DataModuleMain_ActionFillEdgeSmoothing", "Hint", "Kantenglättung beim Füllen Ein/Aus"},
        {"Texte", "t_wizfm_RGB", "Farbe"},
        {"Texte", "t_RestoreDlgFilter", "Sicherungskopien der Tiefenmap"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeIniText(de.ReadRaw(c.Section, c.Key, {})), QString::fromUtf8(c.Text))
            << c.Section << "/" << c.Key;
    TText english;
    english.ReadBuiltIn(TBuiltInLanguage::blEnglisch);
    EXPECT_EQ(english.Get(t_RestoreDlgFilter), QStringLiteral("Depth-map backups"));
    // The language-file hint names the line-break notation as it is typed.
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TText t;
        t.ReadBuiltIn(language);
        EXPECT_TRUE(
            QString(t.Get(t_LangEdit)).remove(QChar(0x2060)).contains(QStringLiteral(" <LF> ")))
            << BuiltInLanguageName(language).toStdString();
    }
}

// The file form of texts: one quoted value per text, line breaks and tabs as <LF> and <TAB>,
// read back unchanged, also with quotes at the ends of the text and with hand-written single
// quotes around a value.
TEST(LanguageFileTexts, WrittenOnOneLineAndReadBackUnchanged) {
    TText table;
    table.Set(t_Close, QStringLiteral("Zeile 1\nZeile\t2"));
    table.Set(t_Verwerfen, QStringLiteral("\"zitiert\""));
    table.Set(t_TiefeCaption, QString());
    TIniFile ini;
    table.WriteToIni(ini);
    EXPECT_EQ(ini.ReadRaw("Texte", "t_Close", {}), QStringLiteral("\"Zeile 1<LF>Zeile<TAB>2\""));
    EXPECT_EQ(ini.ReadRaw("Texte", "t_TiefeCaption", "x"), QString());
    EXPECT_EQ(ini.ReadString("Version", "Language", {}), QLatin1String(kLanguageStamp));
    ini.WriteString("Texte", "t_Version", "'von Hand'");

    TIniFile reread;
    reread.LoadFromData(ini.ToData());
    TText back;
    back.ReadFromIni(reread);
    EXPECT_EQ(back.Get(t_Close), QStringLiteral("Zeile 1\nZeile\t2"));
    EXPECT_EQ(back.Get(t_Verwerfen), QStringLiteral("\"zitiert\""));
    EXPECT_EQ(back.Get(t_TiefeCaption), QString());
    EXPECT_EQ(back.Get(t_Version), QStringLiteral("von Hand"));
    EXPECT_TRUE(back.IsVersionsValid());
}

TEST(LanguageFileTexts, WritingAddsOnlyMissingKeys) {
    TIniFile ini;
    ini.WriteString("Texte", "t_Close", "\"Fermer\"");
    TText table;
    table.WriteToIni(ini);
    EXPECT_EQ(ini.ReadString("Texte", "t_Close", {}), QStringLiteral("Fermer"));
    EXPECT_EQ(ini.ReadSection("Texte").size(), TTextBez_Count);
    EXPECT_EQ(ini.ReadString("Texte", "t_Verwerfen", {}), QStringLiteral("Verwerfen"));
}

// A file of another layout stamp is read all the same; texts it lacks keep their values.
TEST(LanguageFileTexts, OtherStampIsNotedAndMissingTextsStay) {
    TIniFile ini;
    ini.WriteString("Version", "Language", "240101");
    ini.WriteString("Texte", "t_Close", "\"Fermer\"");
    TText table;
    table.Set(t_Verwerfen, QStringLiteral("Discard"));
    table.ReadFromIni(ini);
    EXPECT_FALSE(table.IsVersionsValid());
    EXPECT_EQ(table.LanguageVersion(), QStringLiteral("240101"));
    EXPECT_EQ(table.Get(t_Close), QStringLiteral("Fermer"));
    EXPECT_EQ(table.Get(t_Verwerfen), QStringLiteral("Discard"));
    EXPECT_EQ(table.Get(t_Version), DefaultGermanText(t_Version));
}

class ReadLanguageTest : public TProgramFolderTest {};

TEST_F(ReadLanguageTest, FindsTheLanguageOfTheSettingsFile) {
    const QByteArray french = "[Version]\nLanguage=251102\n[Texte]\nt_Close=\"Fermer\"\n";
    ASSERT_TRUE(WriteText(File("tessarin_Franzoesisch.INI"), french));
    const struct {
        const char* Name;
        QByteArray Settings; // empty: no settings file
        bool ChoiceDue;
        QString LangFile;
        QString Close;
    } cases[] = {
        {"first start", {}, true, {}, "Schließen"},
        {"user language present", "[Program]\nLanguage=\"Franzoesisch\"\n", false,
         File("tessarin_Franzoesisch.INI"), "Fermer"},
        {"built-in language not yet written", "[Program]\nLanguage=\"Englisch\"\n", false,
         File("tessarin_Englisch.INI"), "Schließen"},
        {"user language gone", "[Program]\nLanguage=\"Klingonisch\"\n", true, {}, "Schließen"},
        {"no language named", "[Version]\nStore=250813\n", true, {}, "Schließen"},
    };
    for (const auto& c : cases) {
        QFile::remove(File("tessarin.INI"));
        if (!c.Settings.isEmpty()) {
            ASSERT_TRUE(WriteText(File("tessarin.INI"), c.Settings));
        }
        TText table;
        table.ReadLanguage();
        EXPECT_EQ(table.IsLangOpenDialog(), c.ChoiceDue) << c.Name;
        EXPECT_EQ(table.LangFile(), c.LangFile) << c.Name;
        EXPECT_EQ(table.Get(t_Close), c.Close) << c.Name;
    }
}
