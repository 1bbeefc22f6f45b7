#include "app/AboutBox.h"
#include "app/ActionIcons.h"
#include "app/FormMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The bundled sample pair: installed beside the executable (../share/tessarin/samples/aloe), in
// a build tree's data folder, or in the source tree.
QString SampleFolder() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {exeDir + QStringLiteral("/../share/tessarin/samples/aloe"),
                                     exeDir + QStringLiteral("/../data/samples/aloe")}) {
        if (QFileInfo::exists(candidate + QStringLiteral("/depth.png")))
            return QDir::cleanPath(candidate);
    }
    return QStringLiteral(TSN_SOURCE_SAMPLES);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessarin"));
    QApplication::setApplicationVersion(ProgramFileVersion());
    QApplication::setDesktopFileName(QStringLiteral("tessarin"));
    QApplication::setWindowIcon(ApplicationIcon());

    TAboutBox splash(nullptr, TAboutBox::TKind::Splash);
    splash.ShowSplash();

    TFormMain window;
    window.show();

    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3) {
        window.OpenPair(args[1], args[2]);
    } else {
        const QString samples = SampleFolder();
        window.OpenPair(samples + "/mono.jpg", samples + "/depth.png");
    }
    splash.close();
    return app.exec();
}
