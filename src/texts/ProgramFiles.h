#pragma once

#include <QString>
#include <QStringList>

// Where the program's own files live. Decided in one place for all of them:
// - a settings file beside the executable (its path without extension + ".INI") makes a
//   portable install: settings, language files and the batch script all stay beside it;
// - otherwise per user: the settings file is $XDG_CONFIG_HOME/tessarin/tessarin.INI (default
//   ~/.config/…), the language files ("tessarin_Deutsch.INI"), the batch script
//   ("tessarin.sh") and the sample project lie under $XDG_DATA_HOME/tessarin/ (default
//   ~/.local/share/…). Everyone running one installed program keeps a language and a last
//   pair of their own.
//
// An installed program also offers the language files of its shared data folder
// (<bindir>/../share/tessarin/, /usr/share/tessarin/ for the package), read-only; a user's file
// of the same language comes first.
struct TProgramPlaces {
    QString SettingsFile; // the settings file
    QString DataStem;     // common stem of the language files, the batch script and text dumps
    QString SharedStem;   // stem of the shared language files; empty when there is none
    bool Portable = false;
    QString Problem; // why a folder of these places could not be made; empty when they exist
};

class TProgramFiles {
public:
    // The places of this run, decided once (the folders are made when missing).
    static const TProgramPlaces& Places();
    // A per-user base folder: the variable's value (XDG_CONFIG_HOME, XDG_DATA_HOME) when it is an
    // absolute path (relative ones are ignored, as the XDG base directory rules say), else the
    // home folder + fallback. The home folder is HOME when that is an absolute path, else the
    // one of this user's passwd entry.
    static QString UserFolder(const char* variable, const QString& fallback);
    // Makes folder and the folders above it; false with the system's reason and the folder that
    // could not be made ("/x/y: Permission denied").
    static bool MakeFolder(const QString& folder, QString& reason);
    // Why the folders of this run's places could not be made; empty when they exist.
    static QString FolderProblem();
    // The rule above for a given executable and the two per-user base folders (the values of
    // XDG_CONFIG_HOME and XDG_DATA_HOME or their defaults). Makes the folders it names.
    static TProgramPlaces PlacesFor(const QString& executablePath, const QString& configHome,
                                    const QString& dataHome);
    // Tests and tools put every program file beside one stem, as a portable install would; an
    // empty path restores the rule above.
    static void SetBasePath(const QString& basePath);
    static void SetPlaces(const TProgramPlaces& places);

    // The stem of the data files: language files are stem + "_" + name + ".INI".
    static QString BasePath();
    static QString SettingsFile();
    // The language file of a language name: the stem + "_" + name + ".INI" (where it is
    // written).
    static QString LanguageFile(const QString& language);
    // The file a language is read from: the user's, or else the shared one when only that
    // exists.
    static QString LanguageFileToRead(const QString& language);
    // Where the bundled sample pair is copied to be edited: "Beispiel" beside the data files.
    static QString SampleProjectFolder();
    // The language name of a language file: its file name without extension, from the
    // character after the last "_" to the end.
    static QString LanguageName(const QString& languageFile);
    // Every language file present: regular, visible, writable files matching the stem +
    // "_*.INI", in the order the folder lists them; then the shared folder's files (read-only
    // ones too) of languages the user has no file of.
    static QStringList LanguageFiles();
};
