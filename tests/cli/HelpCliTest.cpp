/*
 * Checks the help, the option handling and the manual pages of the command line and the desktop
 * program. Every command in kCommands must answer --help and -h on standard output with exit 0 and
 * refuse unknown options with exit 2. The program-wide --help must list exactly these commands in
 * this order. Program-wide calls of both programs are checked for exit code and output, and the
 * manual page must name every command and every option that its help lists. Show formats a call
 * and its result for failure messages.
 */
#include "cli/CliRunner.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Every command of tessarin-cli with one option it knows (empty: it has none). A command added
// without a row here fails CommandListIsComplete.
const struct {
    // An empty Option means the help text is not searched for one.
    const char* Name;
    const char* Option;
} kCommands[] = {
    {"carry-masks", "--series"},
    {"convert", ""},
    {"info", ""},
    {"render", "--half-width"},
    {"render-folder", "--force"},
    {"samecolour", "--mode"},
    {"sobel", "--threshold"},
    {"wand", "--tolerance"},
};

// Gives the arguments, the exit code and both outputs, e.g. "info a -> 2" followed by the
// messages.
std::string Show(const QStringList& args, const TCliRun& r) {
    return (args.join(u' ') + QStringLiteral(" -> ") + QString::number(r.ExitCode) +
            QStringLiteral("\n") + r.Out + r.Err)
        .toStdString();
}

} // namespace

TEST(HelpCli, EveryCommandAnswersHelpAndRefusesUnknownOptions) {
    for (const auto& c : kCommands) {
        const QString name = QString::fromLatin1(c.Name);
        for (const char* help : {"--help", "-h"}) {
            // Help wins over everything else on the line, even a missing file.
            const QStringList args = {name, QStringLiteral("/no/such/file"),
                                      QString::fromLatin1(help)};
            const TCliRun r = RunCli(args);
            EXPECT_EQ(r.ExitCode, 0) << Show(args, r);
            // The usage line must name this command followed by a space.
            EXPECT_TRUE(r.Out.startsWith(QStringLiteral("Usage: tessarin-cli ") + name + u' '))
                << Show(args, r);
            EXPECT_TRUE(r.Err.isEmpty()) << Show(args, r);
            if (*c.Option) {
                EXPECT_TRUE(r.Out.contains(QLatin1String(c.Option))) << Show(args, r);
            }
        }
        for (const char* bogus : {"--bogus", "-x"}) {
            // The unknown option sits between plain arguments, and the message must quote it as
            // given, e.g. "unknown option -x".
            const QStringList args = {name, QStringLiteral("a"), QString::fromLatin1(bogus),
                                      QStringLiteral("b")};
            const TCliRun r = RunCli(args);
            EXPECT_EQ(r.ExitCode, 2) << Show(args, r);
            EXPECT_TRUE(r.Err.contains(QStringLiteral("unknown option ") + bogus)) << Show(args, r);
            EXPECT_TRUE(r.Out.isEmpty()) << Show(args, r);
        }
    }
}

TEST(HelpCli, CommandListIsComplete) {
    const TCliRun r = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(r.ExitCode, 0);
    QStringList listed;
    // "  NAME ARGUMENTS": command lines name their arguments in capitals.
    const QRegularExpression line(QStringLiteral("^  ([a-z-]+) [A-Z]"),
                                  QRegularExpression::MultilineOption);
    // Captures each listed command name in the order of the output.
    for (auto it = line.globalMatch(r.Out); it.hasNext();)
        listed << it.next().captured(1);
    QStringList known;
    for (const auto& c : kCommands)
        known << QString::fromLatin1(c.Name);
    // The lists are compared in order, so the help must list the commands in kCommands' order,
    // with none missing and none extra.
    EXPECT_EQ(listed, known) << r.Out.toStdString();
}

TEST(HelpCli, ProgramWideCallsOfBothPrograms) {
    // Both programs print this same version and build text after their own name.
    const QString version = QStringLiteral(TSN_PROJECT_VERSION " (build " TSN_PROJECT_COMMIT ")\n");
    const struct {
        bool App;
        QStringList Args;
        int Exit;
        QString OutStart; // standard output starts with it
        QString Err;      // standard error contains it
    } cases[] = {
        {false, {"--version"}, 0, "tessarin-cli " + version, ""},
        {false, {"--help"}, 0, "Usage: tessarin-cli COMMAND", ""},
        {false, {"--man"}, 0, ".TH TESSARIN\\-CLI 1", ""},
        {false, {"--bogus"}, 2, "", "unknown option --bogus"},
        {false, {"nosuch"}, 2, "", "unknown command \"nosuch\""},
        {false, {}, 2, "", "usage: tessarin-cli COMMAND"},
        {true, {"--version"}, 0, "tessarin " + version, ""},
        {true, {"--help"}, 0, "Usage: tessarin [MONO DEPTH]", ""},
        {true, {"a.dmap", "-h"}, 0, "Usage: tessarin [MONO DEPTH]", ""},
        {true, {"--man"}, 0, ".TH TESSARIN 1", ""},
        {true, {"--bogus"}, 2, "", "unknown option --bogus"},
        {true, {"mono.png", "--depth", "d.png"}, 2, "", "unknown option --depth"},
    };
    for (const auto& c : cases) {
        const TCliRun r = c.App ? RunApp(c.Args) : RunCli(c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << Show(c.Args, r);
        // An empty OutStart requires empty standard output, and an empty Err leaves standard error
        // unchecked.
        EXPECT_TRUE(c.OutStart.isEmpty() ? r.Out.isEmpty() : r.Out.startsWith(c.OutStart))
            << Show(c.Args, r);
        EXPECT_TRUE(c.Err.isEmpty() || r.Err.contains(c.Err)) << Show(c.Args, r);
    }
}

// The manual pages come from the same description as --help: every command and every option of
// every command is in tessarin-cli(1).
TEST(HelpCli, ManualPageNamesEveryCommandAndOption) {
    const QString man = RunCli({QStringLiteral("--man")}).Out;
    for (const auto& c : kCommands) {
        const QString help = RunCli({QString::fromLatin1(c.Name), QStringLiteral("--help")}).Out;
        // Roff escapes every hyphen.
        const auto roff = [](QString text) { return text.replace(u'-', QStringLiteral("\\-")); };
        // Each command must head a .SS subsection of the page.
        EXPECT_TRUE(man.contains(QStringLiteral(".SS ") + roff(QString::fromLatin1(c.Name))))
            << c.Name;
        const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"),
                                        QRegularExpression::MultilineOption);
        for (auto it = option.globalMatch(help); it.hasNext();) {
            const QString name = it.next().captured(1);
            // --help is skipped; every other option must appear in bold between \fB and \fR.
            if (name == QLatin1String("--help"))
                continue;
            EXPECT_TRUE(man.contains(QStringLiteral("\\fB") + roff(name) + QStringLiteral("\\fR")))
                << c.Name << " " << name.toStdString();
        }
    }
    const QString appMan = RunApp({QStringLiteral("--man")}).Out;
    // The desktop manual is only spot-checked for a FILES section, the config variable and the
    // bold --version.
    for (const char* part : {".SH FILES", "XDG_CONFIG_HOME", "\\fB\\-\\-version\\fR"})
        EXPECT_TRUE(appMan.contains(QLatin1String(part))) << part;
}
