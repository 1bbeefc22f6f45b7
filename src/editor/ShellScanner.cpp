#include "editor/ShellScanner.h"

#include <QStringList>

#include <algorithm>

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Characters that end a word outside quotes.
bool IsMeta(QChar c) {
    return IsBlank(c) || c == u'\n' || QStringView(u";&|()<>").contains(c);
}

// The parameters "$" reads as one character: $? $# $1 ...
bool IsSpecialParameter(QChar c) {
    return c.isDigit() || QStringView(u"#?$!@*-").contains(c);
}

// Words after which a command starts.
bool OpensCommand(const QString& word) {
    static const QStringList words{"then",  "do",    "else", "elif", "if",
                                   "while", "until", "!",    "{",    "time"};
    return words.contains(word);
}

} // namespace

TShellScanner::TShellScanner(std::vector<TShellUnit> units,
                             std::span<const TShellPlaceholder> placeholders, int depth,
                             std::vector<TPlaceholderSite>& sites)
    : U(std::move(units)), FPlaceholders(placeholders), FDepth(depth), FSites(sites) {}

// Past the end this gives a null QChar, which equals none of the characters tested, so a lookahead
// such as At(I + 1) at the end of the units stays in range.
QChar TShellScanner::At(qsizetype k) const {
    return k < qsizetype(U.size()) ? U[std::size_t(k)].Char : QChar();
}

int TShellScanner::PlaceholderAt(qsizetype k) const {
    // Only a unit holding "[" can start a placeholder.
    if (At(k) != u'[')
        return -1;
    // The first entry of the list that matches wins. Letters are compared through toUpper. Every
    // unit must be a single template character, so an escaped pair inside a backtick command never
    // counts as part of a placeholder.
    for (std::size_t p = 0; p < FPlaceholders.size(); ++p) {
        const QLatin1String text = FPlaceholders[p].Text;
        if (k + text.size() > qsizetype(U.size()))
            continue;
        bool same = true;
        for (qsizetype j = 0; same && j < text.size(); ++j) {
            const TShellUnit& u = U[std::size_t(k + j)];
            same = u.Length == 1 && u.Char.toUpper() == QChar(text[j]).toUpper();
        }
        if (same)
            return int(p);
    }
    return -1;
}

TPlaceholderContext TShellScanner::In(TPlaceholderContext context) const {
    return FArithmetic > 0 ? TPlaceholderContext::Arithmetic : context;
}

void TShellScanner::Record(int placeholder, TPlaceholderContext context, qsizetype dollar) {
    const qsizetype first = dollar >= 0 ? dollar : I;
    const qsizetype end = I + FPlaceholders[std::size_t(placeholder)].Text.size();
    const TShellUnit& last = U[std::size_t(end - 1)];
    TPlaceholderSite site;
    site.Pos = U[std::size_t(first)].Pos;
    // Length is measured in template positions, not units, so merged escape units inside a
    // backtick command are covered in full.
    site.Length = last.Pos + last.Length - site.Pos;
    site.Placeholder = placeholder;
    site.Context = In(context);
    site.AfterDollar = dollar >= 0;
    site.Depth = FDepth;
    FSites.push_back(site);
    I = end;
}

void TShellScanner::Script() {
    const qsizetype n = qsizetype(U.size());
    // List(false) never stops at a ")", so a stray one does not end the script early.
    while (I < n)
        List(false);
}

void TShellScanner::FinishWord(TListState& s) {
    if (!s.InWord)
        return;
    // A word with quotes or expansions counts as empty, so it never matches a keyword.
    const QString word = s.PlainWord ? s.Word : QString();
    bool command = false;
    // After "case" the next word is the subject, and the word after that must be "in" before
    // patterns are read. "case" counts only in command position, so "echo case" opens nothing.
    if (s.ExpectCase == 1) {
        s.ExpectCase = 2;
    } else if (s.ExpectCase == 2) {
        s.ExpectCase = 0;
        if (word == u"in")
            s.Cases.push_back(true);
    } else if (word == u"esac" && !s.Cases.empty() && (s.Cases.back() || s.CommandPosition)) {
        s.Cases.pop_back();
    } else if (word == u"case" && s.CommandPosition) {
        s.ExpectCase = 1;
    } else {
        // Only a keyword that opens a command keeps the next word in command position, as in "if
        // grep": "echo if" does not.
        command = s.CommandPosition && OpensCommand(word);
    }
    s.CommandPosition = command;
    s.InWord = false;
    s.PlainWord = true;
    s.Word.clear();
}

void TShellScanner::List(bool untilParen) {
    const int arithmetic = FArithmetic; // a command inside arithmetic is a script of its own
    FArithmetic = 0;
    TListState s;
    const qsizetype n = qsizetype(U.size());
    // Any quote, expansion or placeholder marks the word as not plain.
    const auto inWord = [&s](bool plain) {
        s.InWord = true;
        s.PlainWord = s.PlainWord && plain;
    };
    while (I < n) {
        const QChar c = U[std::size_t(I)].Char;
        if (const int p = PlaceholderAt(I); p >= 0) {
            Record(p, TPlaceholderContext::Word);
            inWord(false);
        } else if (c == u'#' && !s.InWord) {
            // A comment runs to the end of the line, quotes and placeholders included.
            while (I < n && At(I) != u'\n')
                ++I;
        } else if (c == u'\\') {
            // An escaped line break joins the lines: no word ends there.
            if (At(I + 1) != u'\n')
                inWord(false);
            I = std::min(I + 2, n);
        } else if (c == u'\'') {
            ++I;
            Single();
            inWord(false);
        } else if (c == u'"') {
            ++I;
            Double();
            inWord(false);
        } else if (c == u'`') {
            ++I;
            Backtick(false);
            inWord(false);
        } else if (c == u'$') {
            Dollar(TPlaceholderContext::Word);
            inWord(false);
        } else if (c == u'\n') {
            ++I;
            FinishWord(s);
            HereBodies(s);
            s.CommandPosition = true;
        } else if (IsBlank(c)) {
            ++I;
            FinishWord(s);
        } else if (c == u'<' && At(I + 1) == u'<') {
            FinishWord(s);
            ReadHereOperator(s);
        } else if (c == u'(') {
            // "((" opens an arithmetic command only where a command starts and no word is being
            // read.
            const bool command = s.CommandPosition && !s.InWord;
            FinishWord(s);
            if (command && At(I + 1) == u'(') {
                I += 2;
                Arithmetic(u')');
                inWord(false);
                continue;
            }
            ++I;
            // "(" before a case pattern is optional and opens nothing.
            if (s.Cases.empty() || !s.Cases.back())
                ++s.Parens;
            s.CommandPosition = true;
        } else if (c == u')') {
            // ")" ends the patterns of a case branch, or closes a subshell, or ends the $( ... )
            // that this List was started for, in that order of checks.
            FinishWord(s);
            ++I;
            if (!s.Cases.empty() && s.Cases.back()) {
                s.Cases.back() = false; // the pattern ends, its commands follow
                s.CommandPosition = true;
            } else if (s.Parens > 0) {
                --s.Parens;
            } else if (untilParen) {
                break;
            }
        } else if (c == u';' || c == u'&' || c == u'|') {
            FinishWord(s);
            ++I;
            // ";;", ";&" and ";;&" end a case branch: patterns follow.
            if (c == u';' && (At(I) == u';' || At(I) == u'&')) {
                // ";;&" takes two more units; ";;" and ";&" take one.
                I += At(I) == u';' && At(I + 1) == u'&' ? 2 : 1;
                if (!s.Cases.empty())
                    s.Cases.back() = true;
            }
            s.CommandPosition = true;
        } else if (c == u'<' || c == u'>') {
            // Redirection signs end a word but open no command.
            FinishWord(s);
            ++I;
        } else {
            // Plain characters collect the word so that FinishWord can check it for a keyword.
            s.Word += c;
            inWord(true);
            ++I;
        }
    }
    FArithmetic = arithmetic;
}

void TShellScanner::ReadHereOperator(TListState& s) {
    // The word of a "<<<" here-string is read afterwards as an ordinary word.
    if (At(I + 2) == u'<') { // a here-string
        I += 3;
        return;
    }
    I += 2;
    THereDocument here;
    if (At(I) == u'-') {
        here.StripTabs = true;
        ++I;
    }
    while (IsBlank(At(I)))
        ++I;
    const qsizetype n = qsizetype(U.size());
    // The delimiter is kept without its quotes, and any quoting makes the body literal. <<'EOF'
    // gives the delimiter EOF with Quoted set.
    while (I < n && !IsMeta(At(I))) {
        const QChar c = At(I);
        if (c == u'\\') {
            here.Quoted = true;
            if (I + 1 < n)
                here.Delimiter += At(I + 1);
            I += 2;
        } else if (c == u'\'' || c == u'"') {
            here.Quoted = true;
            for (++I; I < n && At(I) != c; ++I) {
                if (c == u'"' && At(I) == u'\\' && QStringView(u"$`\"\\\n").contains(At(I + 1)))
                    ++I;
                here.Delimiter += At(I);
            }
            ++I;
        } else {
            here.Delimiter += c;
            ++I;
        }
    }
    // The body is read only when the line ends, in List's handling of "\n".
    s.Pending.push_back(here);
}

void TShellScanner::HereBodies(TListState& s) {
    const qsizetype n = qsizetype(U.size());
    // Bodies are read in the order of their operators, each one starting where the previous one
    // ended.
    for (const THereDocument& here : s.Pending) {
        // The body runs to the first line that is the delimiter (after its tabs for "<<-").
        const qsizetype start = std::min(I, n);
        qsizetype end = n;
        qsizetype after = n;
        for (qsizetype k = I; k < n;) {
            qsizetype e = k;
            while (e < n && At(e) != u'\n')
                ++e;
            qsizetype b = k;
            while (here.StripTabs && b < e && At(b) == u'\t')
                ++b;
            QString line;
            for (qsizetype j = b; j < e; ++j)
                line += At(j);
            // Only a whole line equal to the delimiter ends the body. With "<<-" the line
            // "\t\tEOF" ends a body for EOF. With no such line the body runs to the end of the
            // units.
            if (line == here.Delimiter) {
                end = k;
                after = std::min(e + 1, n);
                break;
            }
            k = e + 1;
        }
        // The copied units keep their template positions, so sites found in the body map back to
        // the template.
        std::vector<TShellUnit> body(U.begin() + start, U.begin() + std::min(end, n));
        TShellScanner text(std::move(body), FPlaceholders, FDepth, FSites);
        if (here.Quoted)
            text.LiteralText();
        else
            text.HereText();
        I = after;
    }
    s.Pending.clear();
}

void TShellScanner::HereText() {
    const qsizetype n = qsizetype(U.size());
    while (I < n) {
        const QChar c = At(I);
        // In an unquoted body the expansions work as inside double quotes, but a '"' is text and
        // nothing ends the scan before the units end.
        if (const int p = PlaceholderAt(I); p >= 0)
            Record(p, TPlaceholderContext::Quoted);
        else if (c == u'\\')
            I += 2; // an escaped character, or a backslash and the character it stands before
        else if (c == u'$')
            Dollar(TPlaceholderContext::Quoted);
        else if (c == u'`') {
            ++I;
            Backtick(false);
        } else
            ++I;
    }
}

void TShellScanner::LiteralText() {
    const qsizetype n = qsizetype(U.size());
    while (I < n) {
        // In a quoted body nothing expands: only placeholders are recorded.
        if (const int p = PlaceholderAt(I); p >= 0)
            Record(p, TPlaceholderContext::Literal);
        else
            ++I;
    }
}

void TShellScanner::Single() {
    const qsizetype n = qsizetype(U.size());
    while (I < n) {
        // Single quotes know no escape: the scan ends after the first apostrophe, or at the end of
        // the units when none follows.
        if (const int p = PlaceholderAt(I); p >= 0) {
            Record(p, TPlaceholderContext::Literal);
            continue;
        }
        if (At(I++) == u'\'')
            return;
    }
}

void TShellScanner::Double() {
    const qsizetype n = qsizetype(U.size());
    while (I < n) {
        const QChar c = At(I);
        if (const int p = PlaceholderAt(I); p >= 0) {
            Record(p, TPlaceholderContext::Quoted);
        } else if (c == u'"') {
            ++I;
            return;
        } else if (c == u'\\') {
            // \" \$ \` \\ are escapes; before anything else the backslash is itself, and the
            // character after it is read as text either way.
            I += 2;
        } else if (c == u'$') {
            Dollar(TPlaceholderContext::Quoted);
        } else if (c == u'`') {
            ++I;
            // The flag makes \" inside this command stand for a plain '"'.
            Backtick(true);
        } else {
            ++I;
        }
    }
}

void TShellScanner::Dollar(TPlaceholderContext context) {
    const QChar next = At(I + 1);
    // A placeholder right after the "$" takes the "$" into its site (AfterDollar).
    if (const int p = PlaceholderAt(I + 1); p >= 0) {
        const qsizetype dollar = I;
        ++I;
        Record(p, context, dollar);
    } else if (next == u'(' && At(I + 2) == u'(') {
        I += 3;
        Arithmetic(u')');
    } else if (next == u'(') {
        I += 2;
        List(true);
    } else if (next == u'{') {
        I += 2;
        // Braces count as quoted everywhere but in an unquoted word; inside arithmetic, In reports
        // Arithmetic anyway.
        Braces(context != TPlaceholderContext::Word);
    } else if (next == u'[') {
        I += 2;
        Arithmetic(u']');
    } else if (IsSpecialParameter(next)) {
        // "$$" takes both units, so in "$$[MONO]" the placeholder is recorded with the context of
        // its surroundings but without AfterDollar.
        I += 2;
    } else {
        // A "$" that opens nothing is plain text.
        ++I;
    }
}

void TShellScanner::Braces(bool quoted) {
    // The expansion ends at the first "}" outside quotes: braces do not nest.
    const TPlaceholderContext context =
        quoted ? TPlaceholderContext::Quoted : TPlaceholderContext::Word;
    const qsizetype n = qsizetype(U.size());
    while (I < n) {
        const QChar c = At(I);
        if (const int p = PlaceholderAt(I); p >= 0) {
            Record(p, context);
        } else if (c == u'}') {
            ++I;
            return;
        } else if (c == u'\\') {
            I += 2;
        } else if (c == u'\'' && !quoted) {
            // Inside double quotes an apostrophe here is text.
            ++I;
            Single();
        } else if (c == u'"') {
            ++I;
            Double();
        } else if (c == u'$') {
            Dollar(context);
        } else if (c == u'`') {
            ++I;
            // The quoted flag passes on so that \" is taken off only inside double quotes.
            Backtick(quoted);
        } else {
            ++I;
        }
    }
}

void TShellScanner::Arithmetic(QChar closer) {
    const QChar opener = closer == u')' ? u'(' : u'[';
    // The count lets In report Arithmetic for sites that Double, Dollar or Braces record inside
    // this expansion.
    ++FArithmetic;
    int depth = 0;
    const qsizetype n = qsizetype(U.size());
    while (I < n) {
        const QChar c = At(I);
        if (const int p = PlaceholderAt(I); p >= 0) {
            Record(p, TPlaceholderContext::Arithmetic);
        } else if (c == opener) {
            // Only nested openers of the same kind are counted, so in "$[a(b)]" the ")" does not
            // end the scan.
            ++depth;
            ++I;
        } else if (c == closer) {
            ++I;
            if (depth > 0) {
                --depth;
            } else {
                // For "$((a*(b+1)))" the inner ")" lowers depth to 0, and the next ")" ends the
                // scan together with the ")" after it.
                if (closer == u')' && At(I) == u')')
                    ++I;
                break;
            }
        } else if (c == u'\\') {
            I += 2;
        } else if (c == u'"') {
            ++I;
            Double();
        } else if (c == u'$') {
            Dollar(TPlaceholderContext::Arithmetic);
        } else if (c == u'`') {
            ++I;
            Backtick(false);
        } else {
            ++I;
        }
    }
    --FArithmetic;
}

void TShellScanner::Backtick(bool inDouble) {
    // Inside a backtick command \$ \` \\ (and \" inside double quotes) stand for the character
    // alone; the command is then read as a script of its own.
    std::vector<TShellUnit> command;
    const qsizetype n = qsizetype(U.size());
    while (I < n) {
        const TShellUnit& u = U[std::size_t(I)];
        // Without a closing backtick the command runs to the end of the units.
        if (u.Char == u'`') {
            ++I;
            break;
        }
        const QChar next = At(I + 1);
        if (u.Char == u'\\' &&
            (QStringView(u"$`\\").contains(next) || (inDouble && next == u'"'))) {
            // The merged unit keeps the backslash's position and the length of both characters, so
            // Record maps a site back onto the template.
            command.push_back({next, u.Pos, u.Length + U[std::size_t(I + 1)].Length});
            I += 2;
            continue;
        }
        command.push_back(u);
        ++I;
    }
    // The depth goes up by one, and Replacement then doubles the backslashes before a "$" kept in
    // front of a placeholder.
    TShellScanner inner(std::move(command), FPlaceholders, FDepth + 1, FSites);
    inner.Script();
}
