#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its own files: the settings file and the language files sit beside the
// executable, named after it ("tessarin.INI", "tessarin_Deutsch.INI"). An installed program
// usually may not write there, so when the executable's folder is not writable the same names
// are used under the user's configuration folder (~/.config/tessarin/).
class TProgramFiles {
public:
    // Path of the executable's folder (or the configuration folder) joined with the executable's
    // name without extension: the common stem of all program files. Decided once per run.
    static QString BasePath();
    // Tests and tools point the program files elsewhere; an empty path restores the rule above.
    static void SetBasePath(const QString& basePath);

    // The settings file: the stem + ".INI".
    static QString SettingsFile();
    // The language file of a language name: the stem + "_" + name + ".INI".
    static QString LanguageFile(const QString& language);
    // The language name of a language file: its file name without extension, from the
    // character after the last "_" to the end.
    static QString LanguageName(const QString& languageFile);
    // Every language file present: regular, visible, writable files matching the stem +
    // "_*.INI", in the order the folder lists them.
    static QStringList LanguageFiles();
    // The stem of a given executable path under the place rule (exposed for tests).
    static QString BasePathFor(const QString& executablePath, const QString& configFolder);
};
