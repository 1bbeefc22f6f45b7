/*
 * Converts single-precision INI values to and from locale-independent text through std::from_chars
 * and std::to_chars, normalising the input first.
 */
#include "model/IniFloat.h"

#include "base/IniFile.h"

#include <charconv>
#include <cmath>

float ReadIniFloat(const TIniFile& ini, const QString& section, const QString& key, float def) {
    if (!ini.ValueExists(section, key))
        return def;
    QByteArray text = ini.ReadString(section, key, QString()).trimmed().toLatin1();
    text.replace(',', '.');
    const char* begin = text.constData();
    const char* end = begin + text.size();
    // from_chars rejects a leading plus, so " +1,5" is parsed as "1.5".
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0;
    const auto result = std::from_chars(begin, end, value);
    // Trailing text such as "1.5x" leaves ptr short of end and yields def.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return def;
    return value;
}

void WriteIniFloat(TIniFile& ini, const QString& section, const QString& key, float value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof(buf), value);
    ini.WriteString(section, key, QString::fromLatin1(buf, int(result.ptr - buf)));
}
