// The 16-bit grey path on hostile files: a plane is read only from a 16-bit grey PNG or TIFF,
// within the size limits, the same way every time, and its samples survive being written as
// PNG and as TIFF. Where the 8-bit reader takes the same file, each sample's high byte is the
// depth it reads, which is what lets a 16-bit depth map be saved in place without losing the
// pixels nobody changed.

#include "files/Grey16Plane.h"
#include "files/PictureCodecs.h"
#include "files/PictureFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"

#include <algorithm>

namespace {

bool SameSamples(const TGrey16Plane& a, const TGrey16Plane& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = FuzzInputFile(data, size, QStringLiteral("depth.png"));
    FUZZ_CHECK(!path.isEmpty());
    TGrey16Plane plane;
    if (!LoadGrey16Plane(path, plane)) {
        FUZZ_CHECK(plane.Empty());
        return 0;
    }
    QString error;
    FUZZ_CHECK(!plane.Empty() && CheckPictureSize(plane.Width(), plane.Height(), error));
    TGrey16Plane again;
    FUZZ_CHECK(LoadGrey16Plane(path, again) && SameSamples(again, plane));

    Bitmap32 depth;
    if (LoadPictureFile(depth, path))
        FUZZ_CHECK(plane.MatchesDepth(depth));

    if (std::size_t(plane.Width()) * std::size_t(plane.Height()) > (1u << 16))
        return 0;
    for (const char* name : {"written.png", "written.tif"}) {
        const QString written = path.left(path.lastIndexOf(u'/') + 1) + QLatin1String(name);
        FUZZ_CHECK(SaveGrey16File(plane, written, &error));
        TGrey16Plane back;
        FUZZ_CHECK(LoadGrey16Plane(written, back) && SameSamples(back, plane));
    }
    return 0;
}
