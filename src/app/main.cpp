#include "app/FormMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The bundled sample pair: beside the executable when installed, in the source tree otherwise.
QString SampleFolder() {
    const QString besideExe = QCoreApplication::applicationDirPath() + "/../data/samples/aloe";
    if (QFileInfo::exists(besideExe + "/depth.png"))
        return QDir::cleanPath(besideExe);
    return QStringLiteral(TSN_SOURCE_SAMPLES);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarin");
    QApplication::setApplicationDisplayName("Tessarin");

    TFormMain window;
    window.show();

    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3) {
        window.OpenPair(args[1], args[2]);
    } else {
        const QString samples = SampleFolder();
        window.OpenPair(samples + "/mono.jpg", samples + "/depth.png");
    }
    return app.exec();
}
