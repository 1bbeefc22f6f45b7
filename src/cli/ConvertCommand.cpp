#include "cli/CliCommand.h"
#include "files/PictureFile.h"

namespace {

int RunConvert(const QStringList& args) {
    if (args.size() != 2)
        return CliFail(QStringLiteral("usage: convert IN OUT"));
    Bitmap32 picture;
    QString error;
    // Messages of the text table may hold line breaks; the command line reports one line.
    if (!LoadPictureFile(picture, args[0], &error))
        return CliFail(error.simplified());
    if (!SavePictureFile(picture, args[1], &error))
        return CliFail(error.simplified());
    return 0;
}

TCliRegistration reg({{"convert",
                       "IN OUT",
                       "Reads IN and writes it in the format of OUT's extension (.jpg, .bmp, "
                       ".png, .tif, .gif). Depth maps stay exact except in JPEG.",
                       {}},
                      RunConvert});

} // namespace
