/*
 * Converts free text to and from a one-line, quoted INI value by swapping tabs and line breaks for
 * markers, and forms the numbered keys of item lists.
 */
#include "base/IniText.h"

QString EscapeIniText(const QString& text) {
    if (text.isEmpty())
        return text;
    QString v = text;
    v.replace(u'\t', QLatin1String("<TAB>"));
    v = u'"' + v + u'"';
    v.replace(QLatin1String("\r\n"), QLatin1String("<LF>"));
    v.replace(u'\r', QLatin1String("<LF>"));
    v.replace(u'\n', QLatin1String("<LF>"));
    return v;
}

QString UnescapeIniText(const QString& value) {
    if (value.isEmpty())
        return value;
    QString t = value;
    t.replace(QLatin1String("<TAB>"), QLatin1String("\t"), Qt::CaseInsensitive);
    t.replace(QLatin1String("<LF>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    if (t.startsWith(u'"'))
        t.remove(0, 1);
    if (t.endsWith(u'"'))
        t.chop(1);
    return t;
}

QString NumberedKey(const QString& key, int index) {
    // Index 7 gives Items_007; the width is only a minimum, so index 1234 gives Items_1234.
    return key + QStringLiteral("_%1").arg(index, 3, 10, QLatin1Char('0'));
}
