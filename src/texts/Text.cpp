/*
 * Holds the table of message texts and loads it from language files. The constructor fills every
 * key with the German defaults, and ReadLanguage or ReadBuiltIn then overwrite the texts that a
 * language file provides. Instance keeps one process-wide table; on its first call it also hands
 * the file writer a callback that fetches its error text from that table. WriteToIni writes a
 * language file, adding only the keys it lacks. FormatText fills in the "%s" places of a text.
 */
#include "texts/Text.h"

#include "base/AtomicFileWrite.h"
#include "base/IniFile.h"
#include "base/IniText.h"
#include "texts/ComponentTexts.h"
#include "texts/IniHeader.h"
#include "texts/ProgramFiles.h"
#include "texts/TextValue.h"

#include <QFileInfo>

// Defaults come first because ReadFromIni leaves the current text in place for any key that a
// language file lacks.
TText::TText(const QString& storeId) : StoreID(storeId) {
    ResetToDefaults();
}

// Fills the array by index, so array index i holds the text of TTextBez(i), for i from 0 up to
// TTextBez_Count - 1.
void TText::ResetToDefaults() {
    for (int i = 0; i < TTextBez_Count; ++i)
        FTxt[std::size_t(i)] = DefaultGermanText(TTextBez(i));
}

TText& TText::Instance() {
    // A function-local static, so it is built on the first call and then shared.
    static TText table;
    // The file writer lies below the text table; its own reasons come from here.
    static const bool reasons =
        (SetNotRegularFileReason([] { return Txt(t_ErrorNotRegularFile); }), true);
    (void)reasons;
    // The comma expression runs SetNotRegularFileReason once, on the first call. The lambda reads
    // the table each time it runs, so a language loaded later also changes that text.
    return table;
}

void TText::ReadLanguage() {
    // An empty LangFile means no file is in use. When the settings file is missing, it is left
    // empty.
    FLangFile.clear();
    const QString settings = TProgramFiles::SettingsFile();
    if (!QFileInfo(settings).isFile()) {
        FisLangOpenDialg = true;
        return;
    }
    // The current FLanguage is the default, so a settings file without the key keeps the name
    // already set.
    FLanguage = TIniFile(settings).ReadString(QStringLiteral("Program"), QStringLiteral("Language"),
                                              FLanguage);
    FLangFile = TProgramFiles::LanguageFileToRead(FLanguage);
    // Three cases apply. If the file exists, it is read. If the name is a built-in language, the
    // German texts stay in place and FLangFile still names the file that is not yet there. Any
    // other name clears the file and asks for a choice.
    if (QFileInfo(FLangFile).isFile()) {
        ReadFromIni(TIniFile(FLangFile));
    } else if (IsBuiltInLanguageName(FLanguage)) {
        // The built-in files are written at start-up; until then the German defaults stand.
        FisLangOpenDialg = false;
    } else {
        FLangFile.clear();
        FisLangOpenDialg = true;
    }
}

void TText::ReadFromIni(const TIniFile& ini) {
    FLanguageVersion =
        ini.ReadString(QStringLiteral("Version"), QStringLiteral("Language"), QString());
    // A missing Version key reads as empty, so it never matches kLanguageStamp.
    FisVersionsValid = FLanguageVersion == QLatin1String(kLanguageStamp);
    for (int i = 0; i < TTextBez_Count; ++i)
        ReadEscapedText(ini, StoreID, QLatin1String(TextBezName(TTextBez(i))),
                        FTxt[std::size_t(i)]);
}

void TText::WriteToIni(TIniFile& ini) const {
    // The stamp is always written, even over an older one.
    ini.WriteString(QStringLiteral("Version"), QStringLiteral("Language"),
                    QLatin1String(kLanguageStamp));
    for (int i = 0; i < TTextBez_Count; ++i) {
        const QString key = QLatin1String(TextBezName(TTextBez(i)));
        // A key already present, perhaps translated, is never overwritten.
        if (!ini.ValueExists(StoreID, key))
            ini.WriteString(StoreID, key, EscapeIniText(FTxt[std::size_t(i)]));
    }
}

bool TText::WriteToIni(const QString& fileName, QString* error) const {
    TIniFile ini(fileName);
    WriteToIni(ini);
    // The return value is false only when UpdateFile fails. LastError is copied only if the caller
    // passed a pointer.
    if (ini.UpdateFile())
        return true;
    if (error)
        *error = ini.LastError();
    return false;
}

void TText::ReadBuiltIn(TBuiltInLanguage language) {
    TIniFile ini;
    // Reads from in-memory data, so FLangFile keeps its earlier value.
    ini.LoadFromData(BuiltInLanguageData(language));
    ReadFromIni(ini);
    FLanguage = BuiltInLanguageName(language);
}

void TText::ReadComp(QObject* component) const {
    ReadCompTexte(component, FLangFile);
}

// Example: "Maus: %s/%s Tiefe: %s " with {"10","20"} gives "Maus: 10/20 Tiefe:  ". For "%%s", the
// first '%' is copied and the second starts a placeholder.
QString FormatText(const QString& text, const QStringList& args) {
    QString out;
    out.reserve(text.size() + 64);
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The i + 1 check keeps a '%' at the end from reading past the text, so that '%' is copied
        // as it is.
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u's') {
            if (next < args.size())
                out += args[next];
            // The counter still advances after the arguments run out, so every later "%s" also
            // comes out empty.
            ++next;
            // Steps over the 's' of the placeholder.
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}
