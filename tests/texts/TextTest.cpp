#include "texts/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

int PlaceCount(const QString& text) {
    return int(text.count(QStringLiteral("%s")));
}

} // namespace

TEST(TextDefaults, EveryKeyButTheTerminatorHasAText) {
    for (int i = 0; i < TTextBez_Count; ++i) {
        const auto key = TTextBez(i);
        if (key == t_)
            EXPECT_TRUE(DefaultGermanText(key).isEmpty());
        else
            EXPECT_FALSE(DefaultGermanText(key).trimmed().isEmpty()) << TextBezName(key);
    }
}

TEST(TextDefaults, LineBreakAndTabNotationIsResolved) {
    // The file notation must not leak into compiled-in texts. The language-file hint of
    // t_LangEdit names the notation on purpose: a word joiner after "<" keeps it from being
    // unescaped, and it reads "<LF>" on the screen.
    for (int i = 0; i < TTextBez_Count; ++i) {
        const QString text = DefaultGermanText(TTextBez(i));
        EXPECT_FALSE(text.contains(QStringLiteral("<LF>"))) << TextBezName(TTextBez(i));
        EXPECT_FALSE(text.contains(QStringLiteral("<TAB>"))) << TextBezName(TTextBez(i));
        EXPECT_FALSE(text.contains(u'\r')) << TextBezName(TTextBez(i));
    }
    const QString shown = DefaultGermanText(t_LangEdit).remove(QChar(0x2060));
    EXPECT_TRUE(shown.contains(QStringLiteral("Steuerzeichen wie <LF> für Zeilenumbrüche")));
}

// Number of arguments each message is shown with; a different number of "%s" places in its
// text means a transcription slip (an argument lost or shown in the wrong place). Every key not
// listed is used without arguments (captions, prefixes, list entries) and must have none.
TEST(TextDefaults, PlaceholderCountMatchesArgumentsGiven) {
    const std::map<TTextBez, int> places = {
        {t_ErrorFileFomat, 1},     // file name
        {t_ErrorVersion, 7},       // file; program version, build, stamp; file's three
        {t_ErrorFilePath, 1},      // file name
        {t_ErrorFileSave, 2},      // error message, file name
        {t_WarningSize, 1},        // chosen file
        {t_ErrorReopen, 1},        // chosen file
        {t_StatusMaus, 3},         // x, y, depth
        {t_StatusColor, 3},        // red, green, blue
        {t_QuestDelMask, 1},       // mask name
        {t_ErrorSize, 6},          // mono name, w, h; depth-map name, w, h
        {t_FormMainCaption, 5},    // position, count, path, width, height
        {t_FormPreviewCaption, 4}, // mono name, depth-map name, width, height
        {t_AutoSaveStatus_Run, 1}, // countdown
        {t_ErrorPictOpen_Dialog, 1},
        {t_WarningDirNotFound, 1},         // root folder
        {t_OldRootDir, 1},                 // old root folder
        {t_ErrorDatasNotFound, 2},         // mono path, depth-map path
        {t_StatusOpazi, 1},                // percent
        {t_QuestDelToolAdj, 1},            // preset name
        {t_QuestEbeneDel, 1},              // plane name
        {t_InfoEbene0Del, 1},              // plane name
        {t_InfoEbeneUseDel, 1},            // plane name
        {t_QuestLangOverride, 1},          // file path
        {t_LangEdit, 1},                   // file path
        {t_WarningLanguageVersInvalid, 3}, // file, language, language
        {t_ErrorNewLaguage, 2},            // the two built-in language names
        {t_ErrorBatchNotSaved, 1},         // depth-map path
        {t_AutoSaveStatus_Pause, 1},       // what could not be written
        {t_RecentFileMissing, 1},          // work-state file
        {t_ErrorCommand, 1},               // the reason the command stopped
        {t_QuestNoBackup, 1},              // the backup file that could not be made
        {t_ErrorDmapRead, 1},              // work-state file
        {t_StatusSeriesCounts, 2},         // pictures, depth maps
        {t_FormPreviewCaptionMode, 5},     // mode, mono name, depth-map name, width, height
        {t_BatchInnerPlaceholder, 4},      // line, placeholder, its variable twice
        {t_BatchArithPlaceholder, 2},      // line, placeholder
        {t_StatusMasksMoved, 4},           // vertices moved, vertices, points moved, longest move
        {t_StatusMasksNotMoved, 1},        // why the motion was not followed
    };
    for (int i = 0; i < TTextBez_Count; ++i) {
        const auto key = TTextBez(i);
        const auto it = places.find(key);
        const int expected = it == places.end() ? 0 : it->second;
        EXPECT_EQ(PlaceCount(DefaultGermanText(key)), expected) << TextBezName(key);
    }
}

TEST(TextDefaults, TableStartsWithDefaultsAndResetRestoresThem) {
    TText table;
    for (int i = 0; i < TTextBez_Count; ++i)
        EXPECT_EQ(table.Get(TTextBez(i)), DefaultGermanText(TTextBez(i)));
    table.Set(t_Close, QStringLiteral("Close"));
    table.ResetToDefaults();
    EXPECT_EQ(table.Get(t_Close), QStringLiteral("Schließen"));
}

TEST(TextDefaults, FilledMessagesReadAsShown) {
    EXPECT_EQ(FormatText(DefaultGermanText(t_StatusMaus), {"12", "34", "200"}),
              QStringLiteral("Maus: 12/34 Tiefe: 200 "));
    EXPECT_EQ(FormatText(DefaultGermanText(t_StatusOpazi), {"50"}),
              QStringLiteral("Opazität: 50%"));
    EXPECT_EQ(FormatText(DefaultGermanText(t_ErrorFileFomat), {"bild.jpeg"}),
              QStringLiteral("Das Dateiformat von: \"bild.jpeg\"\n wird nicht unterstützt!"));
    const QString size = FormatText(DefaultGermanText(t_ErrorSize),
                                    {"mono.jpg", "1283", "1110", "depth.png", "1282", "1110"});
    EXPECT_TRUE(size.contains(QStringLiteral("Monobild: \"mono.jpg\" \n * Größe: 1283x1110 \n")));
    EXPECT_TRUE(size.contains(QStringLiteral("Tiefenmap: \"depth.png\" \n * Größe: 1282x1110")));
    EXPECT_EQ(DefaultGermanText(t_CalcHoeLinTabCapt).count(u'\t'), 2);
}

struct FormatCase {
    const char* Name;
    QString Text;
    QStringList Args;
    QString Expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.Name;
}

class FormatTextCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextCases, FillsPlacesInOrder) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatText(c.Text, c.Args), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatTextCases,
    ::testing::Values(
        FormatCase{"in order", "Maus: %s/%s Tiefe: %s", {"1", "2", "3"}, "Maus: 1/2 Tiefe: 3"},
        FormatCase{"adjacent places", "%sx%s", {"640", "480"}, "640x480"},
        FormatCase{"fewer arguments leave the rest empty", "%s und %s (%s)", {"a"}, "a und  ()"},
        FormatCase{"no arguments", "Datei: \"%s\"", {}, "Datei: \"\""},
        FormatCase{
            "argument holding a place mark is not expanded", "[%s] [%s]", {"%s", "b"}, "[%s] [b]"},
        FormatCase{"surplus arguments are ignored", "nur %s", {"eins", "zwei"}, "nur eins"},
        FormatCase{"lone percent signs stay", "%s% von 100%", {"50"}, "50% von 100%"},
        FormatCase{"percent at the end", "Wert %", {"x"}, "Wert %"},
        FormatCase{"line breaks and tabs pass through", "a\t%s\nb", {"x"}, "a\tx\nb"},
        FormatCase{"empty text", "", {"x"}, ""}));

TEST(TextBezNames, EveryKeyRoundTripsByName) {
    for (int i = 0; i < TTextBez_Count; ++i) {
        const auto key = TTextBez(i);
        TTextBez back = t_;
        ASSERT_TRUE(TextBezFromName(QString::fromLatin1(TextBezName(key)), back)) << i;
        EXPECT_EQ(back, key) << TextBezName(key);
    }
    EXPECT_STREQ(TextBezName(t_ErrorSize), "t_ErrorSize");
    EXPECT_STREQ(TextBezName(t_TargetValue), "t_TargetValue");
    TTextBez unused = t_Version;
    EXPECT_FALSE(TextBezFromName(QStringLiteral("t_errorsize"), unused));
    EXPECT_FALSE(TextBezFromName(QStringLiteral("t_Unbekannt"), unused));
}
