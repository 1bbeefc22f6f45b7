#pragma once

#include <QStringList>

#include <functional>
#include <map>
#include <string>

// One sub-command of tessarin-cli. Each command lives in its own file and registers itself
// with a static TCliRegistration; main() dispatches by name.
struct TCliCommand {
    std::string Name;
    std::string Usage;   // one line: arguments after the name
    std::string Summary; // one line: what it does
    // Arguments after the command name. Returns the exit status; prints its own messages
    // (results on standard output, one-line failures on standard error).
    std::function<int(const QStringList& args)> Run;
};

std::map<std::string, TCliCommand>& CliCommands();

struct TCliRegistration {
    explicit TCliRegistration(TCliCommand command);
};

// Prints "tessarin-cli: <message>" on standard error and returns 1.
int CliFail(const QString& message);
// Prints a line on standard output.
void CliPrint(const QString& line);

// Options of the form --name VALUE among args; the found pairs are removed from args.
// Returns false (and prints) when an option lacks its value.
bool CliTakeOption(QStringList& args, const QString& name, QString& value, bool& found);
