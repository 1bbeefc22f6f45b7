/*
 * Gives access to the two language files embedded as Qt resources: their reserved names, their raw
 * bytes, a copy with the program's header written in, the language chosen from the locale
 * variables, and a German default for each message key. The resources are registered once, before
 * the first read of resource data. DefaultGermanText parses the German file into a table on its
 * first call and reuses that table afterwards.
 */
#include "texts/BuiltInLanguages.h"

#include "base/IniFile.h"
#include "texts/IniHeader.h"
#include "texts/Text.h"
#include "texts/TextValue.h"

#include <QFile>

// Resources of a static library are registered on first use; this must happen outside any
// namespace.
static void RegisterLanguageResources() {
    // A static local is initialized exactly once, and thread-safely since C++11, so
    // Q_INIT_RESOURCE is not repeated on later calls.
    static const bool done = [] {
        Q_INIT_RESOURCE(Languages);
        return true;
    }();
    (void)done;
}

QString BuiltInLanguageName(TBuiltInLanguage language) {
    return language == TBuiltInLanguage::blDeutsch ? QStringLiteral("Deutsch")
                                                   : QStringLiteral("Englisch");
}

bool IsBuiltInLanguageName(const QString& name) {
    // The comparison ignores letter case, so "deutsch" and "ENGLISCH" are reserved as well.
    for (const TBuiltInLanguage language : kBuiltInLanguages)
        if (name.compare(BuiltInLanguageName(language), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray BuiltInLanguageData(TBuiltInLanguage language) {
    RegisterLanguageResources();
    QFile file(language == TBuiltInLanguage::blDeutsch ? QStringLiteral(":/texts/LANG_DE")
                                                       : QStringLiteral(":/texts/LANG_EN"));
    // An unreadable resource yields an empty array rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray StampedBuiltInLanguageData(TBuiltInLanguage language) {
    TIniFile ini;
    // Goes through TIniFile so that WriteIniHeader can set the header keys; the result is what
    // ToData serializes, not the embedded bytes.
    ini.LoadFromData(BuiltInLanguageData(language));
    WriteIniHeader(ini);
    return ini.ToData();
}

TBuiltInLanguage BuiltInLanguageOfEnvironment() {
    // The order in which the C library looks for the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // Only the first variable that is set decides: LC_ALL=C with LANG=de_DE gives English,
        // because "C" does not start with "de"; the prefix test is case-sensitive.
        if (!value.isEmpty())
            return value.startsWith(QLatin1String("de")) ? TBuiltInLanguage::blDeutsch
                                                         : TBuiltInLanguage::blEnglisch;
    }
    return TBuiltInLanguage::blEnglisch;
}

QString DefaultGermanText(TTextBez key) {
    // Parsed once; the table is never changed afterwards, so every thread may read it.
    static const std::array<QString, TTextBez_Count> texts = [] {
        std::array<QString, TTextBez_Count> t;
        TIniFile ini;
        ini.LoadFromData(BuiltInLanguageData(TBuiltInLanguage::blDeutsch));
        // Each key is read from section "Texte" under the name TextBezName gives it; a key missing
        // from the file yields an empty string.
        for (int i = 0; i < TTextBez_Count; ++i)
            t[std::size_t(i)] = ReadEscapedText(ini, QStringLiteral("Texte"),
                                                QLatin1String(TextBezName(TTextBez(i))), QString());
        return t;
    }();
    // Keys that are negative or at least TTextBez_Count give an empty string instead of indexing
    // outside the table.
    return key >= 0 && key < TTextBez_Count ? texts[std::size_t(key)] : QString();
}
