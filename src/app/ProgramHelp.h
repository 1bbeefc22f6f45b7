#pragma once

#include "texts/CommandHelp.h"

#include <optional>

// The desktop program's command line: its --help text and manual page from one description.
THelpPage ProgramHelpPage();

// --help, --version and --man among the raw arguments are answered before any window system is
// touched (they work without a display): the text is printed and the exit status returned.
std::optional<int> AnswerInformationOptions(int argc, char** argv);

// After the toolkit took its own options (-platform, -style …): an option the program does not
// know is named on standard error; the exit status 2 is returned then.
std::optional<int> RefuseUnknownOptions(const QStringList& arguments);
