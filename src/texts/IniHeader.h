#pragma once

#include <QString>

class TIniFile;

// Format stamps of the program's INI files, compared as text: Store for settings and work-state
// files, Language for language files.
inline constexpr const char* kStoreStamp = "250813";
inline constexpr const char* kLanguageStamp = "251102";

// What the common header says about the program: the running executable, the maker and the
// build's one version (base/BuildVersion.h).
struct TProgramInfo {
    QString Name;      // the program's name as windows and message boxes show it
    QString FileName;  // executable file name
    QString Maker;     // maker line
    QString Copyright; // legal copyright text

    static TProgramInfo& Current();
    QString Version() const; // the project version, "0.1.0"
    QString Build() const;   // the commit the program was built from
};

// Writes the sections Copyright and Version that every settings, work-state and language file
// begins with; with a language name also the key Language of section Program (the language
// the program starts in).
void WriteIniHeader(TIniFile& ini, const QString& language = QString());
