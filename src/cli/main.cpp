#include "cli/CliCommand.h"
#include "texts/Text.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

void PrintHelp() {
    std::printf("Usage: tessarin-cli COMMAND [ARGUMENTS]\n\n"
                "Headless tools of the Tessarin depth-map editor.\n\nCommands:\n");
    for (const auto& [name, command] : CliCommands())
        std::printf("  %s %s\n      %s\n", name.c_str(), command.Usage.c_str(),
                    command.Summary.c_str());
    std::printf("\n  --help   this text\n");
}

// The command line speaks for itself: one line per failure on standard error. Qt's own
// diagnostics (for example about a missing runtime folder) would break that rule.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "tessarin-cli: %s\n", message.toLocal8Bit().constData());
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
    if (args.isEmpty()) {
        PrintHelp();
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        PrintHelp();
        return 0;
    }
    const auto it = CliCommands().find(name.toStdString());
    if (it == CliCommands().end())
        return CliFail(QStringLiteral("unknown command \"%1\" (see --help)").arg(name));
    try {
        return it->second.Run(args);
    } catch (const std::exception& e) {
        return CliFail(QString::fromLocal8Bit(e.what()));
    }
}
