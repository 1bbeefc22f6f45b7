#include "app/Program.h"
#include "app/ProgramHelp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The bundled sample pair: installed beside the program's data, or in the source tree of a
// build that was not installed.
QString SampleFolder() {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tessarin/samples/aloe");
    if (QFileInfo::exists(installed + QStringLiteral("/depth.png")))
        return QDir::cleanPath(installed);
    return QStringLiteral(TSN_SOURCE_SAMPLES);
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerInformationOptions(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessarin"));
    // No display name: the toolkit would append it to every window caption, and the captions
    // are the program's own texts.
    QApplication::setDesktopFileName(QStringLiteral("org.tessarin.tessarin"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (const auto refused = RefuseUnknownOptions(arguments))
        return *refused;

    TProgram::TOptions options;
    options.SampleFolder = SampleFolder();
    TProgram program(options);
    return program.Run(arguments);
}
