#include "cli/CliCommand.h"
#include "files/PictureFile.h"

namespace {

int RunInfo(const QStringList& args) {
    if (args.size() != 1)
        return CliFail(QStringLiteral("usage: info FILE"));
    Bitmap32 picture;
    QString error;
    // Messages of the text table may hold line breaks; the command line reports one line.
    if (!LoadPictureFile(picture, args[0], &error))
        return CliFail(error.simplified());
    CliPrint(QStringLiteral("%1x%2").arg(picture.Width()).arg(picture.Height()));
    return 0;
}

TCliRegistration reg({"info", "FILE", "prints the picture size of FILE as WIDTHxHEIGHT", RunInfo});

} // namespace
