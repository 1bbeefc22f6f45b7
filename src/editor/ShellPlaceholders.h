#pragma once

#include <QLatin1String>
#include <QString>

#include <span>

// A placeholder of a script template and the environment variable it stands for.
struct TShellPlaceholder {
    QLatin1String Text;     // "[MONO]"
    QLatin1String Variable; // "TSN_MONO"
};

// Turns a /bin/sh script template into the script: every placeholder (letter case ignored; at
// one place the first of the list that matches) becomes a reference to its variable that the
// shell expands to the variable's value whatever quoting the placeholder stands in:
//   inside single quotes   '"${V}"'  (the quote is closed, the value double-quoted, reopened)
//   anywhere else          ${V}      (inside double quotes one word; unquoted it is split into
//                                      words as the template's author wrote it)
// The value is never read as shell code. The scan follows single and double quotes, backslash
// escapes, comments (an apostrophe in a comment opens no quote; placeholders there stay as
// they are), $( ... ) and backticks, which open a fresh quoting level also inside double
// quotes. Here-document bodies are read as script text.
QString ReplaceShellPlaceholders(const QString& script,
                                 std::span<const TShellPlaceholder> placeholders);
