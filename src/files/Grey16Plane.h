#pragma once

#include "base/Bitmap32.h"

#include <QString>

#include <cstdint>
#include <vector>

// The full 16-bit samples of a 16-bit grey picture file, kept beside the 8-bit depth map the
// editor works on, so that saving a 16-bit depth map in place does not quantise the pixels
// nobody changed. The 8-bit value of a sample is its high byte (v16 >> 8), as the readers of
// LoadPictureFile take it.
class TGrey16Plane {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FPixels.empty(); }
    void Clear();
    // Sizes the plane; the samples are left as they are (zero for new memory).
    void SetSize(int width, int height);

    std::uint16_t* Row(int y) { return FPixels.data() + std::size_t(y) * std::size_t(FWidth); }
    const std::uint16_t* Row(int y) const {
        return FPixels.data() + std::size_t(y) * std::size_t(FWidth);
    }

    // True when the plane has depth's size and every high byte equals the depth's red byte.
    bool MatchesDepth(const Bitmap32& depth) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint16_t> FPixels;
};

// Reads the 16-bit plane of a PNG (grey, no transparency) or TIFF (one unsigned 16-bit
// MinIsBlack sample, strips, top-left orientation) file. False and an empty plane for every
// other file (8-bit pictures, colour, other formats) and for files that cannot be read; the
// reason is in error (when given) only for a 16-bit grey file that failed to decode.
bool LoadGrey16Plane(const QString& fileName, TGrey16Plane& plane, QString* error = nullptr);

// The plane to write after editing: every pixel whose 8-bit depth still equals the original's
// high byte keeps the original 16-bit sample, every other pixel gets v * 257 (so 255 becomes
// 65535). original must have depth's size. Runs in row bands on the shared pool.
void MergeDepthInto16(const Bitmap32& depth, const TGrey16Plane& original, TGrey16Plane& result);

// Writes the plane as a 16-bit grey PNG or TIFF by the file name's extension (".png", ".tif"),
// through a temporary file renamed into place. Other extensions are refused with the
// t_ErrorFileFomat message. False with a user-facing message in error on any failure; the old
// file then stays as it was.
bool SaveGrey16File(const TGrey16Plane& plane, const QString& fileName, QString* error = nullptr);
