/*
 * Turns free text into text fit for a file name: characters in the mode's forbidden set become
 * underscores, and umlauts may be spelt out. An empty result becomes "noname". The language-name
 * variant then turns the underscores back into blanks.
 */
#include "texts/CleanFileName.h"

namespace {

bool IsForbidden(QChar c, int mode) {
    switch (c.unicode()) {
    case u'?':
    case u'*':
    case u'<':
    case u'/':
    case u'|':
    case u'>':
    case u'"':
        return true;
    // The blank is allowed only in mode 3.
    case u' ':
        return mode != 3;
    // Backslash, dot and colon pass in modes 2 and 3, so in mode 2 "a b.txt" becomes "a_b.txt".
    case u'\\':
    case u'.':
    case u':':
        return mode != 2 && mode != 3;
    default:
        return false;
    }
}

QString SpellOutUmlauts(const QString& text) {
    static const struct {
        char16_t From;
        const char* To;
    } table[] = {{u'ß', "ss"}, {u'Ä', "Ae"}, {u'ä', "ae"}, {u'Ö', "Oe"},
                 {u'ö', "oe"}, {u'Ü', "Ue"}, {u'ü', "ue"}};
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char* to = nullptr;
        for (const auto& entry : table)
            if (c == QChar(entry.From))
                to = entry.To;
        if (to)
            out += QLatin1String(to);
        else
            out += c;
    }
    return out;
}

} // namespace

QString ReplaceForbiddenChars(const QString& text, int mode, bool replaceUmlauts) {
    QString name = text;
    for (QChar& c : name)
        if (IsForbidden(c, mode))
            c = u'_';
    // Replacement runs before spelling out, so the inserted letters such as "ss" or "ae" are never
    // tested against the forbidden set.
    return replaceUmlauts ? SpellOutUmlauts(name) : name;
}

QString CleanFileName(const QString& text, int mode, bool replaceUmlauts, bool allowEmpty) {
    // Trimming comes first, so text of blanks only ends as "noname" (or empty with allowEmpty)
    // rather than as a row of underscores in mode 2.
    const QString name = ReplaceForbiddenChars(text.trimmed(), mode, replaceUmlauts);
    if (name.isEmpty() && !allowEmpty)
        return QStringLiteral("noname");
    return name;
}

QString CleanLanguageName(const QString& text) {
    // In mode 3 inner forbidden characters also end up as blanks after the replace below, so "a?b"
    // gives "a b".
    QString name = CleanFileName(text, 3, true, false);
    name.replace(u'_', u' ');
    name = name.trimmed();
    // A name of underscores only would otherwise give an empty language name.
    return name.isEmpty() ? QStringLiteral("noname") : name;
}
