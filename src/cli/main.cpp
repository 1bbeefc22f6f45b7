#include "base/BuildVersion.h"
#include "cli/CliCommand.h"
#include "texts/Text.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

// The command line speaks for itself: one line per failure on standard error. Qt's own
// diagnostics (for example about a missing runtime folder) would break that rule.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "tessarin-cli: %s\n", message.toLocal8Bit().constData());
}

bool IsHelp(const QString& arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

} // namespace

int main(int argc, char** argv) {
    // Rendering text and polygons needs a GUI application object, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication app(argc, argv);
    // One language per run: every message comes from the table of the locale's language.
    TText::Instance().ReadBuiltIn(BuiltInLanguageOfEnvironment());
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const THelpPage page = CliHelpPage();
    if (args.isEmpty())
        return CliUsageFail(QStringLiteral("no command; usage: %1 %2 (see --help)")
                                .arg(page.Program, page.Usages.value(0)));
    const QString name = args.takeFirst();
    if (IsHelp(name) || name == QLatin1String("help")) {
        Print(HelpText(page));
        return 0;
    }
    if (name == QLatin1String("--version")) {
        Print(VersionLine(page.Program) + u'\n');
        return 0;
    }
    if (name == QLatin1String("--man")) {
        Print(ManPage(page, BuildVersion()));
        return 0;
    }
    const auto it = CliCommands().find(name);
    if (it == CliCommands().end())
        return CliUsageFail(name.startsWith(u'-')
                                ? QStringLiteral("unknown option %1 (see --help)").arg(name)
                                : QStringLiteral("unknown command \"%1\" (see --help)").arg(name));
    const TCliCommand& command = it->second;
    if (std::any_of(args.begin(), args.end(), IsHelp)) {
        Print(CommandHelpText(page, command.Help));
        return 0;
    }
    const QString unknown = UnknownOption(args, command.Help.Options);
    if (!unknown.isEmpty())
        return CliUsageFail(QStringLiteral("%1: unknown option %2 (see tessarin-cli %1 --help)")
                                .arg(name, unknown));
    try {
        return command.Run(args);
    } catch (const std::exception& e) {
        return CliFail(QString::fromLocal8Bit(e.what()));
    }
}
