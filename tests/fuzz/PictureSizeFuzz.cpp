// The picture size from the header alone, on hostile files: never more than the loader allows,
// and whenever the loader reads a picture, the header reader gives that picture's size.

#include "files/PictureCodecs.h"
#include "files/PictureFile.h"
#include "files/PictureSize.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = FuzzInputFile(data, size, QStringLiteral("picture.png"));
    FUZZ_CHECK(!path.isEmpty());
    int width = -1, height = -1;
    QString error;
    const bool known = ReadPictureSize(path, width, height, &error);
    QString sizeError;
    FUZZ_CHECK(known ? CheckPictureSize(width, height, sizeError) : !error.isEmpty());

    Bitmap32 picture;
    if (LoadPictureFile(picture, path)) {
        FUZZ_CHECK(known);
        FUZZ_CHECK(width == picture.Width() && height == picture.Height());
    }
    return 0;
}
