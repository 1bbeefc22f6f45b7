/*
 * Keeps the registry of sub-commands: each command's file registers it by name through a static
 * TCliRegistration, and the help page is built from that registry. The remaining functions are the
 * output rules shared by all commands. Failures become one prefixed line on standard error with
 * status 1 or kCliUsageExit, results go as flushed lines to standard output, and CliTakeOption
 * strips an option and its value from the argument list.
 */
#include "cli/CliCommand.h"

#include <QRegularExpression>

#include <cstdio>
#include <utility>

std::map<QString, TCliCommand>& CliCommands() {
    // The map is a function-local static, so it is built on first use, before any registration
    // from another file's static initialisation can reach it.
    static std::map<QString, TCliCommand> commands;
    return commands;
}

TCliRegistration::TCliRegistration(TCliCommand command) {
    const QString name = command.Help.Name;
    // When two commands share a name, the later registration replaces the earlier one; the order
    // of static initialisation across files is unspecified.
    CliCommands()[name] = std::move(command);
}

THelpPage CliHelpPage() {
    THelpPage page;
    page.Program = QStringLiteral("tessarin-cli");
    page.Title = QStringLiteral("headless tools of the Tessarin depth-map editor");
    page.Usages = {QStringLiteral("COMMAND [ARGUMENTS] [OPTIONS]"),
                   QStringLiteral("COMMAND --help"), QStringLiteral("--help | --version | --man")};
    page.Description = QStringLiteral(
        "Renders stereo pictures, topographic maps and wiggle animations of mono images and "
        "their depth maps, converts and measures pictures and tries the selection tools, "
        "without a display. Results go to standard output, every failure as one line to "
        "standard error. Messages follow the locale's language (German for de_*, English "
        "otherwise).");
    // A std::map iterates in key order, so the commands are listed sorted by name.
    for (const auto& [name, command] : CliCommands())
        page.Commands << command.Help;
    page.Options = {
        {QStringLiteral("--help"), {}, QStringLiteral("prints this text and exits")},
        {QStringLiteral("--version"), {}, QStringLiteral("prints the version and build")},
        {QStringLiteral("--man"), {}, QStringLiteral("prints this help as a manual page")},
    };
    page.Sections = {{QStringLiteral("EXIT STATUS"),
                      QStringLiteral("0 on success, 1 when a command failed (a file could not be "
                                     "read or written, a pair did not fit), 2 for a wrong call: "
                                     "an unknown command or option, an option without its "
                                     "value or with one it does not take, missing arguments, a "
                                     "point outside the picture.")}};
    return page;
}

int CliFail(const QString& message) {
    // One line per failure, also for messages of the text table that break lines.
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QString line = message.trimmed();
    line.replace(breaks, QStringLiteral(" "));
    std::fprintf(stderr, "tessarin-cli: %s\n", line.toLocal8Bit().constData());
    return 1;
}

int CliUsageFail(const QString& message) {
    CliFail(message);
    return kCliUsageExit;
}

void CliPrint(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    // The flush sends each result line out at once, even when standard output is buffered, such as
    // when it goes to a pipe.
    std::fflush(stdout);
}

bool CliTakeOption(QStringList& args, const QString& name, QString& value, bool& found) {
    found = false;
    // Only the first occurrence is taken; a repeated option stays in args for the caller to see.
    // For example, ["a","--out","x"] yields "x" and leaves ["a"].
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return true;
    if (i + 1 >= args.size()) {
        CliFail(QStringLiteral("option %1 needs a value").arg(name));
        return false;
    }
    value = args[i + 1];
    args.remove(i, 2);
    found = true;
    return true;
}
