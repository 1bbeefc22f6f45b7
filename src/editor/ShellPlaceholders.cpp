#include "editor/ShellPlaceholders.h"

#include <vector>

namespace {

enum class TQuoting { Plain, Double, Single };

// One quoting level: the top level, a quote, $( ... ) or a backtick command.
struct TLevel {
    TQuoting Quoting;
    QChar Closer; // what ends the level: ' " ) ` (none at the top)
    int Parens = 0;
};

// What opens a command inside the script: "$(" up to its ")" or a backtick up to the next.
struct TCommandOpening {
    QChar Closer;
    int Width = 0; // characters that open it; 0: no command opens here
};

TCommandOpening CommandOpening(QChar c, QChar next) {
    if (c == u'$' && next == u'(')
        return {u')', 2};
    if (c == u'`')
        return {u'`', 1};
    return {};
}

bool IsWordBoundary(QChar c) {
    return c.isSpace() || QStringView(u";&|()<>`").contains(c);
}

} // namespace

QString ReplaceShellPlaceholders(const QString& script,
                                 std::span<const TShellPlaceholder> placeholders) {
    QString out;
    out.reserve(script.size() + script.size() / 4);
    std::vector<TLevel> levels{{TQuoting::Plain, QChar()}};
    bool wordStart = true;
    const qsizetype n = script.size();
    qsizetype i = 0;
    const auto copy = [&](qsizetype count) {
        out += QStringView(script).mid(i, count);
        i += count;
    };
    while (i < n) {
        const TQuoting quoting = levels.back().Quoting;
        const QChar c = script[i];
        if (c == u'[') {
            const TShellPlaceholder* found = nullptr;
            for (const TShellPlaceholder& p : placeholders)
                if (QStringView(script)
                        .mid(i, p.Text.size())
                        .compare(p.Text, Qt::CaseInsensitive) == 0) {
                    found = &p;
                    break;
                }
            if (found) {
                const QString ref = QStringLiteral("${") + found->Variable + QLatin1Char('}');
                out += quoting == TQuoting::Single ? QStringLiteral("'\"") + ref + "\"'" : ref;
                i += found->Text.size();
                wordStart = false;
                continue;
            }
        }
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        switch (quoting) {
        case TQuoting::Single:
            copy(1);
            if (c == u'\'')
                levels.pop_back();
            break;
        case TQuoting::Double:
            if (c == u'\\' && i + 1 < n) {
                copy(2);
            } else if (c == u'"') {
                copy(1);
                levels.pop_back();
            } else if (const TCommandOpening o = CommandOpening(c, next); o.Width) {
                copy(o.Width);
                levels.push_back({TQuoting::Plain, o.Closer});
                wordStart = true;
            } else {
                copy(1);
            }
            break;
        case TQuoting::Plain: {
            TLevel& level = levels.back();
            if (c == u'#' && wordStart) {
                // A comment runs to the end of the line, quotes and placeholders included.
                qsizetype end = script.indexOf(u'\n', i);
                copy((end < 0 ? n : end) - i);
                continue;
            }
            bool boundary = IsWordBoundary(c);
            if (c == u'\\' && i + 1 < n) {
                copy(2);
                boundary = false;
            } else if (c == u'\'') {
                copy(1);
                levels.push_back({TQuoting::Single, u'\''});
            } else if (c == u'"') {
                copy(1);
                levels.push_back({TQuoting::Double, u'"'});
            } else if (c == u'`' && level.Closer == u'`') {
                copy(1);
                levels.pop_back();
            } else if (const TCommandOpening o = CommandOpening(c, next); o.Width) {
                copy(o.Width);
                levels.push_back({TQuoting::Plain, o.Closer});
                boundary = true;
            } else if (c == u'(') {
                copy(1);
                ++level.Parens;
            } else if (c == u')') {
                copy(1);
                if (level.Parens > 0)
                    --level.Parens;
                else if (level.Closer == u')')
                    levels.pop_back();
                boundary = false;
            } else {
                copy(1);
            }
            wordStart = boundary;
            break;
        }
        }
    }
    return out;
}
