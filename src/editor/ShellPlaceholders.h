#pragma once

#include <QLatin1String>
#include <QString>

#include <span>
#include <vector>

// A placeholder of a script template and the environment variable it stands for.
struct TShellPlaceholder {
    QLatin1String Text;     // "[MONO]"
    QLatin1String Variable; // "TSN_VAR"
};

// Where a placeholder stands in the shell's grammar, which decides what it becomes.
enum class TPlaceholderContext {
    Word,       // unquoted: "${V}", one word whatever the value holds
    Quoted,     // inside double quotes or an unquoted here-document: ${V}
    Literal,    // inside single quotes or a quoted here-document: ${V} stays text that only an
                // inner interpreter (sh -c, eval, trap, awk ...) sees
    Arithmetic, // inside $((...)), ((...)) or $[...]: left as it is, a file name is no number
    Comment,    // inside a comment: left as it is
};

// One placeholder found in a template.
struct TPlaceholderSite {
    qsizetype Pos = 0;    // where the text to replace starts (a "$" right before it included)
    qsizetype Length = 0; // how much of the template it takes
    int Placeholder = 0;  // index into the placeholder list
    TPlaceholderContext Context = TPlaceholderContext::Word;
    int Line = 1;             // 1-based line of the template
    bool AfterDollar = false; // a "$" came right before it (kept as a literal "$")
    int Depth = 0;            // how many backtick commands it stands in
};

// Every placeholder of a /bin/sh script template (letter case ignored; at one place the first of
// the list that matches), in the order they stand. The scan follows the POSIX shell grammar:
// quotes and backslash escapes, comments, here-documents (<<, <<- and quoted delimiters), $(...),
// ${...} with quotes inside, $((...)), backtick commands with their extra escape level, and case
// patterns inside $(...).
std::vector<TPlaceholderSite>
FindShellPlaceholders(const QString& script, std::span<const TShellPlaceholder> placeholders);

// Turns a script template into the script. A placeholder never becomes its value, only a
// reference to its exported variable, so no file name is ever read as shell code: "${V}" in a
// word, ${V} inside double quotes and unquoted here-documents, ${V} left as text inside single
// quotes and quoted here-documents (an inner shell expands it from its environment, as data).
// Placeholders in arithmetic and comments stay as they are.
QString ReplaceShellPlaceholders(const QString& script,
                                 std::span<const TShellPlaceholder> placeholders);
