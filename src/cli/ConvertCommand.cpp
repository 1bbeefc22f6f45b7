/*
 * Registers a convert command that loads one picture file and saves it under a second path; any
 * load or save error ends it through CliFail.
 */
#include "cli/CliCommand.h"
#include "files/PictureFile.h"

namespace {

int RunConvert(const QStringList& args) {
    // Exactly two arguments; any other count is a usage failure.
    if (args.size() != 2)
        return CliUsageFail(QStringLiteral("usage: convert IN OUT"));
    Bitmap32 picture;
    QString error;
    if (!LoadPictureFile(picture, args[0], &error))
        return CliFail(error);
    if (!SavePictureFile(picture, args[1], &error))
        return CliFail(error);
    return 0;
}

TCliRegistration reg({{"convert",
                       "IN OUT",
                       "Reads IN and writes it in the format of OUT's extension (.jpg, .bmp, "
                       ".png, .tif, .gif). Depth maps stay exact except in JPEG.",
                       {}},
                      RunConvert});

} // namespace
