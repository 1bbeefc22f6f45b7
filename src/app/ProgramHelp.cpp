/*
 * Describes the desktop program's command line once, as a help page, and answers the information
 * options from that one description. ProgramHelpPage builds the page anew on every call.
 * AnswerInformationOptions prints the help text, version line or manual page made from it.
 * RefuseUnknownOptions checks arguments against the same option list. The help text, the manual
 * page and the set of known options therefore come from one source.
 */
#include "app/ProgramHelp.h"

#include "base/BuildVersion.h"

#include <cstdio>
#include <cstring>

THelpPage ProgramHelpPage() {
    THelpPage page;
    page.Program = QStringLiteral("tessarin");
    page.Title = QStringLiteral("correct the depth map of a photograph by hand");
    page.Usages = {QStringLiteral("[MONO DEPTH]"), QStringLiteral("FILE.dmap"),
                   QStringLiteral("--help | --version | --man")};
    page.Description = QStringLiteral(
        "Tessarin is a desktop editor for the depth map of a photograph before its conversion to "
        "stereo: tools paint, fill and shape depths within masks, a preview shows the stereo "
        "result, and a work-state file (.dmap) keeps masks, presets and measurement points of "
        "each pair.\n\n"
        "With MONO and DEPTH the editor opens that mono image and its depth map; with a "
        "work-state file it opens the pair the file names, with its masks and settings. Without "
        "arguments it reopens the last pair; the very first start asks for the language and "
        "opens the bundled sample pair.\n\n"
        "The toolkit's own options (for example -platform or -style) are accepted as well.");
    // These entries are also what RefuseUnknownOptions hands to UnknownOption as the known
    // options.
    page.Options = {
        {QStringLiteral("--help"), {}, QStringLiteral("prints this text and exits")},
        {QStringLiteral("--version"), {}, QStringLiteral("prints the version and build")},
        {QStringLiteral("--man"), {}, QStringLiteral("prints this help as a manual page")},
    };
    page.Sections = {
        {QStringLiteral("FILES"),
         QStringLiteral(
             "$XDG_CONFIG_HOME/tessarin/tessarin.INI (default ~/.config/tessarin/tessarin.INI): "
             "the settings: language, window places, the last pair, recent work-state files.\n\n"
             "$XDG_DATA_HOME/tessarin/ (default ~/.local/share/tessarin/): the language files "
             "tessarin_NAME.INI, the batch script tessarin.sh and the copy of the sample pair "
             "that is edited (Beispiel/).\n\n"
             "A settings file beside the program (the program's path + .INI) makes a portable "
             "install: settings, language files and batch script are then kept beside the "
             "program.\n\n"
             "/usr/share/tessarin/samples/aloe/: the bundled sample pair.")},
        {QStringLiteral("EXIT STATUS"),
         QStringLiteral("0 after a normal end, 2 for an unknown option.")},
        {QStringLiteral("SEE ALSO"), QStringLiteral("tessarin-cli(1)")},
    };
    return page;
}

namespace {

// Converts to the local 8-bit encoding and adds no line end, which is why the version line gets
// its own '\n'.
void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

} // namespace

std::optional<int> AnswerInformationOptions(int argc, char** argv) {
    // Scans from argv[1] in order and the first information option found wins. With {prog,
    // "--version", "--help"}, i = 1 matches --version and only the version is printed, with status
    // 0.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // "-h" is answered here as a short form, although page.Options does not list it.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            Print(HelpText(ProgramHelpPage()));
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            Print(VersionLine(QStringLiteral("tessarin")) + u'\n');
            return 0;
        }
        if (std::strcmp(arg, "--man") == 0) {
            Print(ManPage(ProgramHelpPage(), BuildVersion()));
            return 0;
        }
    }
    // No information option was among the arguments, so the caller goes on starting the program.
    return std::nullopt;
}

std::optional<int> RefuseUnknownOptions(const QStringList& arguments) {
    // Every argument is checked against the page's option list, and the page is built anew for
    // this.
    const QString unknown = UnknownOption(arguments, ProgramHelpPage().Options);
    if (unknown.isEmpty())
        return std::nullopt;
    std::fprintf(stderr, "tessarin: unknown option %s (see tessarin --help)\n",
                 unknown.toLocal8Bit().constData());
    // Status 2 matches the EXIT STATUS section of the page.
    return 2;
}
