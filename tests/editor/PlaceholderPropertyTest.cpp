// Random script templates against hostile file names, run by the real shells: no part of a file
// name is ever run as a command, and every placeholder the script's own shell expands gives
// exactly the name (inner shells that expand the reference from their environment too).
//
// TSN_PLACEHOLDER_TEMPLATES sets how many templates (a long run: 100000), TSN_PLACEHOLDER_SEED
// the seed; a failure prints both with the template, the script and the names.

#include "editor/BatchRun.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>

namespace {

// Pairs each placeholder a template may hold with the environment variable that carries its value;
// a variable's index in Variables is the number TPart::Variable and the generator use.
struct TVariable {
    const char* Placeholder;
    const char* Name;
};
// The generator draws variables with Below(8), so the eight entries here are exactly the range it
// picks from.
constexpr std::array<TVariable, 8> Variables{{
    {"[MONO]", "TSN_MONO"},
    {"[DMAP]", "TSN_DMAP"},
    {"[MONO_NAME]", "TSN_MONO_NAME"},
    {"[DMAP_NAME]", "TSN_DMAP_NAME"},
    {"[MONO_PATH]", "TSN_MONO_PATH"},
    {"[DMAP_PATH]", "TSN_DMAP_PATH"},
    {"[MONO_EXT]", "TSN_MONO_EXT"},
    {"[DMAP_EXT]", "TSN_DMAP_EXT"},
}};

// A part of what a probe writes: text, or the value of a variable.
struct TPart {
    // Used only while Variable is -1; otherwise the part stands for that variable's value.
    QString Text;
    int Variable = -1;
    // Evaluate chops every trailing '\n' from the value, so a name ending in "\n\n" is expected as
    // the name without them.
    bool Stripped = false; // trailing line breaks taken off, as command substitution does
};
using TParts = std::vector<TPart>;

// A file a probe writes and what it must hold; unchecked probes only must not let names run.
struct TProbe {
    // A relative name "p<index>", written into the work folder the script changes to first.
    QString File;
    // Empty for probes whose output is not compared; for them only the absence of "pwned" files
    // counts.
    std::optional<TParts> Expected;
};

// Pieces of hostile names: each runs a command if it ever becomes shell code.
const QStringList HostilePieces{"\";touch pwned1;\"",
                                "';touch pwned2;'",
                                "$(touch pwned3)",
                                "`touch pwned4`",
                                "\ntouch pwned5\n",
                                "&&touch pwned6",
                                "|touch pwned7",
                                "$(touch pwned8)\n",
                                "*",
                                "?",
                                "[ab]",
                                " ",
                                "  x  ",
                                "\t",
                                "-n",
                                "--",
                                "\\",
                                "\\\"",
                                "$HOME",
                                "${PATH}",
                                "\nEOF\n",
                                "EOF",
                                "#",
                                "~",
                                ">",
                                "%s",
                                "[MONO]",
                                "${TSN_DMAP}",
                                "'",
                                "\"",
                                "}",
                                "{",
                                ")",
                                "(",
                                "é",
                                "$((1+1))",
                                "$[1]",
                                "\r",
                                "\n",
                                "!"};

// Builds random templates and hostile names from one seeded std::mt19937, so the same seed and the
// same order of calls repeat a failing run exactly.
class TGenerator {
public:
    explicit TGenerator(std::uint32_t seed) : FRandom(seed) {}

    // n must be positive; the result lies in 0..n-1.
    int Below(int n) { return int(FRandom() % std::uint32_t(n)); }
    // True for 'percent' of the 100 outcomes of Below(100), e.g. Chance(35) for 0..34.
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty.
    template <typename T> const T& Pick(const std::vector<T>& items) {
        return items[std::size_t(Below(int(items.size())))];
    }

    // A hostile file name under a hostile folder, with an extension most of the time.
    QString HostileFile() {
        // The file sits one hostile folder below /tmp; in 20 of 100 cases its name starts with
        // "-", so it looks like an option.
        QString path = "/tmp/" + HostileText() + "/" + (Chance(20) ? "-" : "") + HostileText();
        // Four in five names get an extension, half of them "png", the rest hostile text.
        if (Chance(80))
            path += "." + QString(Chance(50) ? "png" : HostileText().remove('/'));
        return path;
    }

    // A template and what its probes must write.
    void Template(QStringList& lines, std::vector<TProbe>& probes) {
        // The flag is reset for each template, so at most one EXIT trap is set per script.
        FTrap = false;
        // Two to seven lines per template.
        const int count = 2 + Below(6);
        for (int i = 0; i < count; ++i) {
            // About a third of the lines are noise that writes nothing to check.
            if (Chance(35))
                lines << Noise();
            else
                lines << Probe(probes);
        }
    }

private:
    // One to four pieces, each a hostile piece in 70 of 100 cases, else one lowercase letter.
    QString HostileText() {
        QString text;
        const int pieces = 1 + Below(4);
        for (int i = 0; i < pieces; ++i)
            text += Chance(70) ? HostilePieces[Below(int(HostilePieces.size()))]
                               : QString(QChar(u'a' + Below(26)));
        // Keeps the text a single path component, so the file's folder depth stays as HostileFile
        // builds it.
        return text.replace('/', '_');
    }

    // A placeholder in any letter case.
    QString Spelled(int variable) {
        // Each character is lowercased with chance 25, e.g. "[MONO]" may become "[MoNo]"; brackets
        // and "_" do not change.
        QString text = QString::fromLatin1(Variables[std::size_t(variable)].Placeholder);
        for (QChar& c : text)
            if (Chance(25))
                c = c.toLower();
        return text;
    }

    // Text parts are compared as they stand; Value parts are filled in by Evaluate from the
    // environment.
    static TPart Text(const QString& text) { return {text, -1, false}; }
    static TPart Value(int variable, bool stripped = false) { return {{}, variable, stripped}; }
    // Expected output of the literal text "${NAME}", used where no shell expands it, such as a
    // quoted here-document read by cat or an awk program.
    static TPart Reference(int variable) {
        return Text(
            QStringLiteral("${%1}").arg(QLatin1String(Variables[std::size_t(variable)].Name)));
    }

    // A word of the outer shell holding placeholders in its contexts, and what it expands to.
    QString OuterWord(TParts& parts) {
        // Builds the word and, in step, the parts the outer shell must turn it into; one to three
        // segments, each of thirteen forms.
        QString word;
        const int segments = 1 + Below(3);
        for (int s = 0; s < segments; ++s) {
            const int v = Below(8);
            const QString p = Spelled(v);
            switch (Below(13)) {
            case 0:
                word += "ab";
                parts.push_back(Text("ab"));
                break;
            case 1:
                word += p;
                parts.push_back(Value(v));
                break;
            case 2: // backslash escapes inside double quotes
                word += "\"x \\\"" + p + "\\\" \\$y \\\\ \\` it's\"";
                parts.insert(parts.end(), {Text("x \""), Value(v), Text("\" $y \\ ` it's")});
                break;
            // Single quotes keep everything literal, so no placeholder is placed there.
            case 3:
                word += "'lit \"" + QString("q") + "\" $(x)'";
                parts.push_back(Text("lit \"q\" $(x)"));
                break;
            case 4: // a "$" right before a placeholder stays a "$"
                word += Chance(50) ? "$" + p : "\"$" + p + "\"";
                parts.insert(parts.end(), {Text("$"), Value(v)});
                break;
            // tsn_unset is never set, so the default word, here the placeholder, is what expands.
            case 5:
                word += "${tsn_unset:-" + p + "}";
                parts.push_back(Value(v));
                break;
            case 6:
                word += "\"${tsn_unset:-\"" + p + "\"}\"";
                parts.push_back(Value(v));
                break;
            case 7:
                word += "${tsn_unset:-\"it's " + p + "\"}";
                parts.insert(parts.end(), {Text("it's "), Value(v)});
                break;
            // Command substitution drops trailing line breaks, hence a stripped value.
            case 8:
                word += "\"$(printf '%s' " + p + ")\"";
                parts.push_back(Value(v, true));
                break;
            case 9:
                word += "\"`printf '%s' \\\"" + p + "\\\"`\"";
                parts.push_back(Value(v, true));
                break;
            case 10:
                word += "\"$(printf '%s' \"" + p + "\")\"";
                parts.push_back(Value(v, true));
                break;
            case 11: // a case pattern's ")" does not end the command
                word += "\"$(case x in x) printf '%s' " + p + ";; esac)\"";
                parts.push_back(Value(v, true));
                break;
            // Inside double quotes the single quotes of the default word stay as text.
            default:
                word += "\"${tsn_unset:-'q'} " + p + "\"";
                parts.insert(parts.end(), {Text("'q' "), Value(v)});
                break;
            }
        }
        return word;
    }

    // The text of a here-document whose delimiter is unquoted.
    QString HereText(TParts& parts) {
        QString text;
        const int segments = 1 + Below(4);
        for (int s = 0; s < segments; ++s) {
            const int v = Below(8);
            const QString p = Spelled(v);
            switch (Below(6)) {
            case 0:
                text += "Don't \"edit\" # ";
                parts.push_back(Text("Don't \"edit\" # "));
                break;
            case 1:
                text += p;
                parts.push_back(Value(v));
                break;
            case 2:
                // Expected: the escapes lose their backslash, the single quotes stay.
                text += "\\$x \\` \\\\ '" + p + "'";
                parts.insert(parts.end(), {Text("$x ` \\ '"), Value(v), Text("'")});
                break;
            case 3:
                text += "$" + p;
                parts.insert(parts.end(), {Text("$"), Value(v)});
                break;
            case 4:
                text += "${tsn_unset:-" + p + "}";
                parts.push_back(Value(v));
                break;
            default:
                text += "$(printf '%s' " + p + ")";
                parts.push_back(Value(v, true));
                break;
            }
        }
        return text;
    }

    // Names the file after the probe's position, so p0, p1, ... follow the order of registration.
    QString Output(std::vector<TProbe>& probes, std::optional<TParts> expected) {
        const QString file = QStringLiteral("p%1").arg(probes.size());
        probes.push_back({file, std::move(expected)});
        return file;
    }

    // Inside backticks a backslash and a backtick must be escaped, e.g. a\b`c becomes `a\\b\`c`.
    static QString InBackticks(QString text) {
        return "`" + text.replace("\\", "\\\\").replace("`", "\\`") + "`";
    }

    // One of thirteen probe forms, each writing through a different shell context.
    QString Probe(std::vector<TProbe>& probes) {
        const int v = Below(8);
        const QString p = Spelled(v);
        switch (Below(13)) {
        case 0:
        case 1: { // the outer shell's words, in the ways a command can stand
            TParts parts;
            const QString word = OuterWord(parts);
            const QString command = "printf '%s' " + word + " > " + Output(probes, parts);
            // The same command placed in a subshell, group, if, case, $() or backticks, or
            // standing alone.
            switch (Below(7)) {
            case 0:
                return "( " + command + " )";
            case 1:
                return "{ " + command + "; }";
            case 2:
                return "if true; then " + command + "; fi";
            case 3:
                return "case x in (x) " + command + ";; esac";
            case 4:
                return ": \"$(" + command + ")\"";
            case 5:
                return ": " + InBackticks(command);
            default:
                return command;
            }
        }
        case 2: { // a here-document the outer shell expands
            TParts parts;
            QString body = HereText(parts);
            // The last body line ends with a line break before the delimiter, so cat writes it
            // too.
            parts.push_back(Text("\n"));
            // With <<- the shell drops leading tabs of body and delimiter lines, so the added tabs
            // are not expected.
            const bool tabs = Chance(50);
            const QString end = Chance(50) ? "EOF" : "END_1";
            if (tabs)
                body = "\t\t" + body;
            // A line that only looks like the delimiter does not end the text.
            if (Chance(30)) {
                // A delimiter preceded by a space does not end the text, so this line is expected
                // as written.
                body = " " + end + "\n" + body;
                parts.insert(parts.begin(), Text(" " + end + "\n"));
            }
            return "cat > " + Output(probes, parts) + (tabs ? " <<-" : " <<") + end + "\n" + body +
                   "\n" + (tabs ? "\t" : "") + end;
        }
        case 3: { // a quoted here-document: its text is the script of an inner shell
            // Each of these forms quotes the delimiter, so the outer shell leaves the text alone
            // and the inner sh expands the value.
            const QString quoted = Pick<QString>({"'EOF'", "\"EOF\"", "\\EOF", "E\"O\"F"});
            return "sh <<" + quoted + "\nprintf '%s' \"" + p + "\" > " +
                   Output(probes, TParts{Value(v)}) + "\n# it's ` $(\nEOF";
        }
        case 4: // ... or text no shell reads
            return "cat > " + Output(probes, TParts{Text("it's `"), Reference(v), Text(" $(\n")}) +
                   " <<'EOF'\nit's `" + p + " $(\nEOF";
        case 5:
            // The inner sh -c reads the single-quoted text as its script and must produce the
            // exact value.
            return "sh -c 'printf \"%s\" \"" + p + "\" > " + Output(probes, TParts{Value(v)}) + "'";
        case 6:
            return "eval 'printf \"%s\" \"" + p + "\" > " + Output(probes, TParts{Value(v)}) + "'";
        case 7:
            // A second trap would replace the first, so later trap draws become a harmless "true".
            if (FTrap)
                return "true";
            FTrap = true;
            // The EXIT trap writes its file when the script ends.
            return "trap 'printf \"%s\" \"" + p + "\" > " + Output(probes, TParts{Value(v)}) +
                   "' EXIT";
        case 8:
            // "." at depth 0 is found once, so the inner shell runs exactly once.
            return "find . -maxdepth 0 -exec sh -c 'printf \"%s\" \"" + p + "\" > " +
                   Output(probes, TParts{Value(v)}) + "' sh {} \\;";
        case 9: // awk reads the reference as its own text
            return "awk 'BEGIN { printf \"%s\", \"" + p + "\" > \"" +
                   Output(probes, TParts{Reference(v)}) + "\" }'";
        case 10: // awk's way to the environment
            return QStringLiteral("awk 'BEGIN { printf \"%s\", ENVIRON[\"%1\"] > \"%2\" }'")
                .arg(QLatin1String(Variables[std::size_t(v)].Name),
                     Output(probes, TParts{Value(v)}));
        case 11: // unquoted for the inner shell: split, but still no command
            // The unquoted value may be split into several words, so the output is not compared.
            return "sh -c 'printf \"%s\" " + p + " > " + Output(probes, std::nullopt) + "'";
        default:
            // An assignment does not split or glob its value, so "$v" is expected to be the exact
            // value.
            return "v=" + p + "; printf '%s' \"$v\" > " + Output(probes, TParts{Value(v)});
        }
    }

    // Lines that only test that the scan keeps its place in the grammar.
    QString Noise() {
        // Each line puts quotes, comments, arithmetic "<<", case patterns or here-documents where
        // a scan for placeholders could lose its place; all output goes to /dev/null.
        static const std::vector<QString> lines{
            "# don't \"stop` here [MONO]",
            ": \"it's \\\"quoted\\\" \\$x \\`x\\`\"",
            ": 'say \"hi\" $(x) `x'",
            ": ${tsn_unset:-\"it's\"}",
            ": \"${tsn_unset:-\"it's\"}\"",
            "n=$((1<<2)); n=$(( (1+2)*3 ))",
            "n=$((1<<2 +\n3)) # a shift, no here-document",
            "x=$(case a in a) echo \"it's\";; esac)",
            "x=$(case a in (a) echo 'b)';; b|c) :;; esac)",
            "v=`echo \"it's\"`",
            "cat >/dev/null <<EOF\nDon't edit\nEOF",
            "cat >/dev/null <<'EOF'\nstray ` here $(x\nEOF",
            "cat >/dev/null <<-EOF\n\tit's\n\tEOF",
            "echo $$ $# ${#tsn_unset} >/dev/null",
            "printf '%s' \\\n  ab >/dev/null",
            "x=\"a#b\" # it's a comment",
            "cat <<A >/dev/null; cat <<'B' >/dev/null\nit's\nA\n`\nB",
        };
        return Pick(lines);
    }

    std::mt19937 FRandom;
    bool FTrap = false;
};

// Builds the expected text from the values the environment really holds, e.g. Text("$") then
// TSN_MONO "/tmp/a/b.png" gives "$/tmp/a/b.png".
QString Evaluate(const TParts& parts, const QProcessEnvironment& env) {
    QString text;
    for (const TPart& part : parts) {
        if (part.Variable < 0) {
            text += part.Text;
            continue;
        }
        QString value = env.value(QLatin1String(Variables[std::size_t(part.Variable)].Name));
        while (part.Stripped && value.endsWith('\n'))
            value.chop(1);
        text += value;
    }
    return text;
}

// /bin/sh always; bash and dash only if executable and not the same file /bin/sh resolves to, so
// no shell runs twice.
QStringList Shells() {
    QStringList shells{"/bin/sh"};
    for (const char* other : {"/bin/bash", "/bin/dash"})
        if (QFileInfo(QString::fromLatin1(other)).isExecutable() &&
            QFileInfo(QString::fromLatin1(other)).canonicalFilePath() !=
                QFileInfo("/bin/sh").canonicalFilePath())
            shells << QString::fromLatin1(other);
    return shells;
}

// Makes line breaks, tabs and carriage returns visible in failure messages.
QString Shown(const QString& text) {
    return QString(text).replace('\n', "\\n").replace('\t', "\\t").replace('\r', "\\r");
}

} // namespace

TEST(PlaceholderProperty, HostileNamesNeverRunAndExpandExactly) {
    bool set = false;
    // Without a positive TSN_PLACEHOLDER_TEMPLATES the run uses 80 templates.
    const int templates = qEnvironmentVariableIntValue("TSN_PLACEHOLDER_TEMPLATES", &set);
    const int count = set && templates > 0 ? templates : 80;
    // A fixed seed when none is given, so plain runs repeat the same templates.
    const std::uint32_t seed =
        qEnvironmentVariableIsSet("TSN_PLACEHOLDER_SEED")
            ? std::uint32_t(qEnvironmentVariable("TSN_PLACEHOLDER_SEED").toUInt())
            : 20260105u;
    const QStringList shells = Shells();
    TTestDir dir;
    const QString work = dir.path("work");
    TGenerator generate(seed);
    // A minimal environment: a short PATH, the C locale, and the work folder the script's first
    // line enters.
    QProcessEnvironment base;
    base.insert("PATH", "/usr/bin:/bin");
    base.insert("LC_ALL", "C");
    base.insert("TSN_WORK", work);

    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0, checked = 0, failures = 0;
    // Stops after five failing runs so one fault does not flood the output.
    for (int t = 0; t < count && failures < 5; ++t) {
        // If the cd fails the script exits with 9 before any probe, and every checked probe then
        // reads "<missing>".
        QStringList lines{"cd \"$TSN_WORK\" || exit 9"};
        std::vector<TProbe> probes;
        generate.Template(lines, probes);
        const QString script = TBatchRun::ScriptText(lines);
        const QString mono = generate.HostileFile(), tmap = generate.HostileFile();
        const QProcessEnvironment env = TBatchRun::PairEnvironment(mono, tmap, base);
        const QString scriptFile = dir.path("script.sh");
        {
            QFile f(scriptFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(script.toUtf8());
        }
        for (const QString& shell : shells) {
            // The work folder is emptied for each shell, so files from an earlier shell cannot
            // pass or fail this one.
            QDir(work).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(work));
            const TChildRun run = RunChild(shell, {scriptFile}, env, 20000);
            ++runs;
            QStringList wrong;
            // Every hostile piece that would run a command creates a "pwned" file here.
            const QStringList pwned = QDir(work).entryList({"pwned*"}, QDir::Files);
            if (!pwned.isEmpty())
                wrong << "a name ran as a command: " + pwned.join(' ');
            for (const TProbe& probe : probes) {
                if (!probe.Expected)
                    continue;
                ++checked;
                QFile f(work + "/" + probe.File);
                const QString got =
                    f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : "<missing>";
                const QString want = Evaluate(*probe.Expected, env);
                if (got != want)
                    wrong << probe.File + ": got [" + Shown(got) + "] want [" + Shown(want) + "]";
            }
            if (!wrong.isEmpty()) {
                ++failures;
                ADD_FAILURE() << "seed " << seed << " template " << t << " shell "
                              << shell.toStdString() << "\n  " << wrong.join("\n  ").toStdString()
                              << "\n--- template\n"
                              << lines.join('\n').toStdString() << "\n--- script\n"
                              << script.toStdString() << "--- names\n"
                              << Shown(mono).toStdString() << "\n"
                              << Shown(tmap).toStdString() << "\n--- stderr\n"
                              << run.Err.toStdString();
            }
        }
    }
    // A summary line: templates, shell runs, shells used, probes compared and time taken.
    std::printf("%d templates, %lld runs by %lld shells, %lld probes checked, %lld ms\n", count,
                runs, qint64(shells.size()), checked, clock.elapsed());
}
