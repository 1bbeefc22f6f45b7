/*
 * Runs convert to a .jpeg output, which fails with the format error, under different locale
 * variables and checks which built-in language the message uses. Both expected texts come from the
 * built-in tables, so exactly one of them must appear in each run.
 */
#include "files/PictureFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

namespace {

// Standard error of the command line run with the given locale variables (the others unset).
QString ErrorsWithLocale(const QStringList& args, const QStringList& locale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four variables are cleared first, so only each case's own settings choose the language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.remove(QLatin1String(variable));
    for (const QString& setting : locale)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    const TChildRun run = RunChild(QStringLiteral(TSN_CLI_PATH), args, env, 60000);
    // A crash or unfinished run gives an empty string, which contains neither message and fails
    // the checks.
    if (run.ExitCode < 0)
        return {};
    return QString::fromUtf8(run.Err);
}

} // namespace

TEST(LanguageCli, LocaleChoosesTheLanguageOfTheMessages) {
    TTestDir dir;
    Bitmap32 picture(4, 4);
    picture.Clear(0xFF808080);
    ASSERT_TRUE(SavePictureFile(picture, dir.path("good.png")));
    TText german, english;
    german.ReadBuiltIn(TBuiltInLanguage::blDeutsch);
    english.ReadBuiltIn(TBuiltInLanguage::blEnglisch);
    const QString inGerman = FormatText(german.Get(t_ErrorFileFomat), {"out.jpeg"}).simplified();
    const QString inEnglish = FormatText(english.Get(t_ErrorFileFomat), {"out.jpeg"}).simplified();

    const struct {
        const char* Name;
        QStringList Locale;
        bool German;
    } cases[] = {
        {"no locale", {}, false},
        {"English", {"LANG=en_GB.UTF-8"}, false},
        {"German", {"LANG=de_DE.UTF-8"}, true},
        {"Swiss German", {"LANG=de_CH"}, true},
        {"messages in German", {"LANG=en_US.UTF-8", "LC_MESSAGES=de_AT.UTF-8"}, true},
        {"messages in English", {"LANG=de_DE.UTF-8", "LC_MESSAGES=C"}, false},
        {"everything overridden", {"LANG=de_DE.UTF-8", "LC_ALL=C.UTF-8"}, false},
        {"a language starting with d", {"LANG=da_DK.UTF-8"}, false},
    };
    for (const auto& c : cases) {
        const QString errors =
            ErrorsWithLocale({"convert", dir.path("good.png"), dir.path("out.jpeg")}, c.Locale);
        // The cases require LC_ALL to override LANG and LC_MESSAGES, LC_MESSAGES to override LANG,
        // and only a German locale to choose German, not any locale starting with d.
        EXPECT_EQ(errors.contains(inGerman), c.German) << c.Name << ": " << errors.toStdString();
        EXPECT_EQ(errors.contains(inEnglish), !c.German) << c.Name << ": " << errors.toStdString();
    }
}
