#pragma once

#include "texts/CommandHelp.h"

#include <QStringList>

#include <functional>
#include <map>

// One sub-command of tessarin-cli. Each command lives in its own file and registers itself
// with a static TCliRegistration; main() dispatches by name, answers --help from Help and
// refuses options Help does not list, so a command sees only its own options.
struct TCliCommand {
    THelpCommand Help; // name, arguments, description and options: --help and the manual page
    // Arguments after the command name. Returns the exit status; prints its own messages
    // (results on standard output, one-line failures on standard error).
    std::function<int(const QStringList& args)> Run;
};

std::map<QString, TCliCommand>& CliCommands();

struct TCliRegistration {
    explicit TCliRegistration(TCliCommand command);
};

// The help of the whole command line: --help, --man and every command's --help.
THelpPage CliHelpPage();

// Prints "tessarin-cli: <message>" on standard error, as one line, and returns 1.
int CliFail(const QString& message);
// The exit status of a wrong call: an unknown command or option, an option without its value
// or with a value it does not take, missing arguments, a point outside the picture.
constexpr int kCliUsageExit = 2;
// Prints the message as CliFail does and returns kCliUsageExit.
int CliUsageFail(const QString& message);
// Prints a line on standard output.
void CliPrint(const QString& line);

// Options of the form --name VALUE among args; the found pairs are removed from args.
// Returns false (and prints) when an option lacks its value: a wrong call (kCliUsageExit).
bool CliTakeOption(QStringList& args, const QString& name, QString& value, bool& found);
