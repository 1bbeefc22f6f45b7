#include "app/FileFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString QtPattern(QString pattern) {
    for (QChar& c : pattern)
        if (c.isSpace() || c == u'(' || c == u')' || c == u'[' || c == u']')
            c = u'?';
    return pattern;
}

} // namespace

QString QtFileFilter(const QString& filter) {
    if (!filter.contains(u'|'))
        return filter;
    // A trailing "(...)" of the text only repeats patterns; the entry's own list replaces it.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty())
                patterns << QtPattern(p);
        if (patterns.isEmpty())
            continue;
        QString text = parts[i];
        text.remove(shownPatterns);
        // Nor does a leading "*.dmap " that names the entry's own pattern again.
        QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        while (words.size() > 1 && patterns.contains(words.front()))
            words.removeFirst();
        text = words.join(u' ');
        const QString list = patterns.join(u' ');
        entries << (text.isEmpty() ? list : text) + QStringLiteral(" (") + list + u')';
    }
    return entries.join(QStringLiteral(";;"));
}
