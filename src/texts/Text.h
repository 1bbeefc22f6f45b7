#pragma once

#include "texts/BuiltInLanguages.h"
#include "texts/TextBez.h"

#include <QString>
#include <QStringList>

#include <array>

class QObject;
class TIniFile;

// The message table: one text per TTextBez key, in section StoreID of a language file. Starts
// with the compiled-in German texts; ReadLanguage replaces them by those of the language chosen
// in the settings file. Texts hold real line breaks ("\n") and tabs; "%s" marks the places of
// arguments.
class TText {
public:
    explicit TText(const QString& storeId = QStringLiteral("Texte"));

    const QString StoreID;

    const QString& Get(TTextBez key) const { return FTxt[std::size_t(key)]; }
    void Set(TTextBez key, const QString& text) { FTxt[std::size_t(key)] = text; }
    // Restores the compiled-in German texts.
    void ResetToDefaults();

    // The current language file (empty when none), its Language stamp, whether that stamp is
    // the one of this program, the current language name, and whether the language choice must
    // be shown because no usable language is set.
    const QString& LangFile() const { return FLangFile; }
    const QString& LanguageVersion() const { return FLanguageVersion; }
    bool IsVersionsValid() const { return FisVersionsValid; }
    const QString& Language() const { return FLanguage; }
    bool IsLangOpenDialog() const { return FisLangOpenDialg; }

    // Finds the language named in the settings file (section Program, key Language) and reads
    // its file. Without a settings file, or when the file of a language other than the
    // built-in ones is missing, the language choice is due (IsLangOpenDialog).
    void ReadLanguage();
    // Reads the stamp and every text found; a missing key keeps the current text.
    void ReadFromIni(const TIniFile& ini);
    // Adds the stamp and every text whose key is missing; existing (translated) texts stay.
    void WriteToIni(TIniFile& ini) const;
    bool WriteToIni(const QString& fileName, QString* error = nullptr) const;
    // Takes the texts of a built-in language (the command line has no language file).
    void ReadBuiltIn(TBuiltInLanguage language);
    // Sets the control texts of the component and everything it owns from the current language
    // file.
    void ReadComp(QObject* component) const;

    // The process-wide table.
    static TText& Instance();

private:
    std::array<QString, TTextBez_Count> FTxt;
    QString FLangFile;
    QString FLanguageVersion;
    bool FisLangOpenDialg = false;
    bool FisVersionsValid = false;
    QString FLanguage;
};

// The compiled-in German text of a key (from the built-in German language file).
QString DefaultGermanText(TTextBez key);

// The current text of a key.
inline const QString& Txt(TTextBez key) {
    return TText::Instance().Get(key);
}

// The text with each "%s" replaced by the next argument, in order (missing arguments leave the
// rest empty). Arguments are inserted literally: a "%s" inside an argument is not expanded.
QString FormatText(const QString& text, const QStringList& args);
inline QString FormatText(TTextBez key, const QStringList& args) {
    return FormatText(Txt(key), args);
}
