#include "cli/CliCommand.h"

#include <cstdio>

std::map<std::string, TCliCommand>& CliCommands() {
    static std::map<std::string, TCliCommand> commands;
    return commands;
}

TCliRegistration::TCliRegistration(TCliCommand command) {
    CliCommands()[command.Name] = std::move(command);
}

int CliFail(const QString& message) {
    std::fprintf(stderr, "tessarin-cli: %s\n", message.toLocal8Bit().constData());
    return 1;
}

void CliPrint(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

bool CliTakeOption(QStringList& args, const QString& name, QString& value, bool& found) {
    found = false;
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
