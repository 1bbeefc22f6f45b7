/*
 * Reads a language-file text from its raw value: it strips one pair of outer single quotes,
 * resolves the escapes and turns CRLF into "\n". The overload with def wraps this and returns def
 * when the key is missing.
 */
#include "texts/TextValue.h"

#include "base/IniFile.h"
#include "base/IniText.h"

bool ReadEscapedText(const TIniFile& ini, const QString& section, const QString& key,
                     QString& value) {
    if (!ini.ValueExists(section, key))
        return false;
    QString raw = ini.ReadRaw(section, key, QString());
    // The size check leaves a lone "'" as it is.
    if (raw.size() >= 2 && raw.front() == u'\'' && raw.back() == u'\'')
        raw = raw.mid(1, raw.size() - 2);
    QString text = UnescapeIniText(raw);
    // Runs after unescaping, so line breaks that come out as CRLF also end up as "\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    value = text;
    return true;
}

QString ReadEscapedText(const TIniFile& ini, const QString& section, const QString& key,
                        const QString& def) {
    QString value = def;
    ReadEscapedText(ini, section, key, value);
    return value;
}
