/*
 * Renders one help description in two forms, both built from the same THelpPage. The plain text
 * for --help is wrapped to 79 columns. The roff man page escapes every field with Roff and leaves
 * the wrapping to the formatter. Every prose field of the text form passes through Wrapped, and
 * every field of the man form passes through Roff or RoffParagraphs. UnknownOption checks
 * command-line arguments against a list of options and does not depend on the rendering.
 */
#include "texts/CommandHelp.h"

#include <algorithm>

namespace {

constexpr qsizetype kLineWidth = 79;

// text broken into lines of at most kLineWidth characters, each starting with indent spaces;
// empty lines of text stay paragraph breaks.
QString Wrapped(const QString& text, int indent) {
    const QString pad(indent, u' ');
    QString out;
    // Each line of the text is its own paragraph; a line without words emits only a newline, so a
    // blank line in the source stays a blank line in the output.
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            out += u'\n';
        for (const QString& word : words) {
            // The width counts the indent and the joining blank: with indent 6, a 70-character
            // line and a 3-character word give 6+70+1+3 = 80 > 79, so the word starts a new line.
            // A single word longer than the width is never split and stands alone on its line.
            if (!line.isEmpty() && pad.size() + line.size() + 1 + word.size() > kLineWidth) {
                out += pad + line + u'\n';
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        if (!line.isEmpty())
            out += pad + line + u'\n';
    }
    return out;
}

QString OptionHead(const THelpOption& option) {
    return option.Value.isEmpty() ? option.Name : option.Name + u' ' + option.Value;
}

QString OptionsText(const QList<THelpOption>& options) {
    QString out;
    for (const THelpOption& option : options)
        out += QStringLiteral("  ") + OptionHead(option) + u'\n' + Wrapped(option.Text, 6);
    return out;
}

// Roff escapes: backslashes, and a leading dot or quote that would read as a request.
QString Roff(const QString& text) {
    QString out = text;
    // Backslashes are escaped before anything else; if this came later, the backslashes added for
    // "-" would be doubled as well.
    out.replace(u'\\', QStringLiteral("\\e"));
    out.replace(u'-', QStringLiteral("\\-"));
    QStringList lines = out.split(u'\n');
    // Each line is checked separately, because roff reads a leading dot or quote on any line as a
    // request.
    for (QString& line : lines)
        if (line.startsWith(u'.') || line.startsWith(u'\''))
            line.prepend(QStringLiteral("\\&"));
    return lines.join(u'\n');
}

QString RoffParagraphs(const QString& text) {
    QString out;
    // Only a double newline separates paragraphs here; single line breaks stay inside a paragraph,
    // which the formatter fills.
    for (const QString& paragraph : text.split(QStringLiteral("\n\n")))
        out += QStringLiteral(".PP\n") + Roff(paragraph) + u'\n';
    return out;
}

QString RoffOptions(const QList<THelpOption>& options) {
    QString out;
    for (const THelpOption& option : options) {
        // \fB sets the option name in bold and \fI sets the value in italics; each \fR switches
        // back to roman.
        out += QStringLiteral(".TP\n\\fB") + Roff(option.Name) + QStringLiteral("\\fR");
        if (!option.Value.isEmpty())
            out += QStringLiteral(" \\fI") + Roff(option.Value) + QStringLiteral("\\fR");
        out += u'\n' + Roff(option.Text) + u'\n';
    }
    return out;
}

// The overview names each command by its first sentence.
QString FirstSentence(const QString& text) {
    // Only ". " ends a sentence here, so a text with a single period at its very end, such as
    // "Renders a map.", is returned whole.
    const qsizetype end = text.indexOf(QStringLiteral(". "));
    return end < 0 ? text : text.left(end + 1);
}

bool LooksLikeOption(const QString& arg) {
    if (arg.size() < 2 || !arg.startsWith(u'-'))
        return false;
    // Negative numbers are values (coordinates, shards).
    return !(arg[1].isDigit() || arg[1] == u'.');
}

} // namespace

QString HelpText(const THelpPage& page) {
    QString out;
    // The first form carries "Usage: ", and later forms are indented by the same seven characters
    // so the forms line up.
    for (int i = 0; i < page.Usages.size(); ++i)
        out += (i == 0 ? QStringLiteral("Usage: ") : QStringLiteral("       ")) + page.Program +
               u' ' + page.Usages[i] + u'\n';
    // The title gets a capital first letter and a final period: "draws maps" becomes "Draws
    // maps.".
    out += u'\n' + Wrapped(page.Title.left(1).toUpper() + page.Title.mid(1) + u'.', 0);
    if (!page.Description.isEmpty())
        out += u'\n' + Wrapped(page.Description, 0);
    if (!page.Commands.isEmpty()) {
        out += QStringLiteral("\nCommands (\"%1 COMMAND --help\" tells more):\n").arg(page.Program);
        for (const THelpCommand& command : page.Commands)
            out += QStringLiteral("  ") + command.Name + u' ' + command.Arguments + u'\n' +
                   Wrapped(FirstSentence(command.Text), 6);
    }
    if (!page.Options.isEmpty())
        out += QStringLiteral("\nOptions:\n") + OptionsText(page.Options);
    for (const THelpSection& section : page.Sections)
        out += u'\n' + section.Title.left(1) + section.Title.mid(1).toLower() +
               QStringLiteral(":\n") + Wrapped(section.Text, 2);
    return out;
}

QString CommandHelpText(const THelpPage& page, const THelpCommand& command) {
    QString out =
        QStringLiteral("Usage: %1 %2 %3\n\n").arg(page.Program, command.Name, command.Arguments);
    out += Wrapped(command.Text, 0);
    QList<THelpOption> options = command.Options;
    // --help is appended to a copy, so every command page lists it without command.Options having
    // to hold it.
    options << THelpOption{QStringLiteral("--help"), {}, QStringLiteral("prints this text")};
    out += QStringLiteral("\nOptions:\n") + OptionsText(options);
    return out;
}

QString ManPage(const THelpPage& page, const QString& version) {
    // The .TH arguments are the upper-cased name, section 1, an empty date, the program with its
    // version as source, and the manual's title.
    QString out = QStringLiteral(".TH %1 1 \"\" \"%2 %3\" \"User Commands\"\n")
                      .arg(Roff(page.Program.toUpper()), Roff(page.Program), Roff(version));
    out += QStringLiteral(".SH NAME\n") + Roff(page.Program) + QStringLiteral(" \\- ") +
           Roff(page.Title) + u'\n';
    out += QStringLiteral(".SH SYNOPSIS\n");
    for (const QString& usage : page.Usages)
        out += QStringLiteral(".B ") + Roff(page.Program) + u'\n' + Roff(usage) +
               QStringLiteral("\n.br\n");
    if (!page.Description.isEmpty())
        out += QStringLiteral(".SH DESCRIPTION\n") + RoffParagraphs(page.Description);
    if (!page.Commands.isEmpty()) {
        out += QStringLiteral(".SH COMMANDS\n");
        for (const THelpCommand& command : page.Commands) {
            out += QStringLiteral(".SS ") + Roff(command.Name) + u' ' + Roff(command.Arguments) +
                   u'\n' + RoffParagraphs(command.Text);
            if (!command.Options.isEmpty())
                out += QStringLiteral(".RS\n") + RoffOptions(command.Options) +
                       QStringLiteral(".RE\n");
        }
    }
    if (!page.Options.isEmpty())
        out += QStringLiteral(".SH OPTIONS\n") + RoffOptions(page.Options);
    for (const THelpSection& section : page.Sections)
        out += QStringLiteral(".SH ") + Roff(section.Title) + u'\n' + RoffParagraphs(section.Text);
    return out;
}

QString UnknownOption(const QStringList& args, const QList<THelpOption>& options) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!LooksLikeOption(args[i]))
            continue;
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const auto& o) { return o.Name == args[i]; });
        // The first unknown option ends the scan, and later arguments are not checked.
        if (known == options.end())
            return args[i];
        // An option with a Value consumes the next argument: if "--mode" takes a value, then in
        // "--mode --x" the "--x" is skipped as its value and not reported.
        if (!known->Value.isEmpty())
            ++i;
    }
    return {};
}
