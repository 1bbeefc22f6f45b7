#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The help of a program, written once and given both as its --help text and as its manual page,
// so the two never tell different stories.
struct THelpOption {
    QString Name;  // "--mode"
    QString Value; // what follows it ("M"), empty for a flag
    QString Text;
};

// A command of a program with commands (tessarin-cli render ...).
struct THelpCommand {
    QString Name;
    QString Arguments; // one line: what follows the name
    QString Text;
    QList<THelpOption> Options;
};

struct THelpSection {
    QString Title; // "FILES"
    QString Text;  // paragraphs separated by empty lines
};

struct THelpPage {
    QString Program;     // "tessarin-cli"
    QString Title;       // one line: what the program is
    QStringList Usages;  // forms of the call after the program's name
    QString Description; // paragraphs separated by empty lines
    QList<THelpCommand> Commands;
    QList<THelpOption> Options;
    QList<THelpSection> Sections;
};

// The --help text of the program.
QString HelpText(const THelpPage& page);
// The --help text of one of its commands.
QString CommandHelpText(const THelpPage& page, const THelpCommand& command);
// The manual page (section 1, roff man macros); version names the build.
QString ManPage(const THelpPage& page, const QString& version);

// The first argument that looks like an option ("-x", "--name"; not "-" nor a negative number)
// and is none of options, or an empty text. The value after an option that takes one is skipped.
QString UnknownOption(const QStringList& args, const QList<THelpOption>& options);
