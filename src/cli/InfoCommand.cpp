#include "cli/CliCommand.h"
#include "files/PictureSize.h"

namespace {

int RunInfo(const QStringList& args) {
    if (args.size() != 1)
        return CliUsageFail(QStringLiteral("usage: info FILE"));
    int width = 0, height = 0;
    QString error;
    // Only the header is read, so a series of large pictures is listed at once.
    if (!ReadPictureSize(args[0], width, height, &error))
        return CliFail(error);
    CliPrint(QStringLiteral("%1x%2").arg(width).arg(height));
    return 0;
}

TCliRegistration reg({{"info",
                       "FILE",
                       "Prints the picture size of FILE as WIDTHxHEIGHT (reads only the header).",
                       {}},
                      RunInfo});

} // namespace
