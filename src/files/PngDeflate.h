#pragma once

#include "base/Bitmap32.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

class QIODevice;

// PNG writing with the whole picture deflated in one call: every row is filtered with one fixed
// filter into a buffer of all rows, the buffer becomes one zlib stream, and the stream one IDAT
// chunk, which is what the readers inflate in one call again.

// The sample layouts a PNG of ours takes from a bitmap: 8-bit grey, RGB or RGBA.
enum class TPngLayout { Grey, Rgb, Rgba };
// One row's samples in PNG order (R, G, B, A from the bitmap's B, G, R, A) for the layout.
void PngRowSamples(const TColor32* src, int width, TPngLayout layout, std::uint8_t* out);

struct TPngPicture {
    int Width = 0;
    int Height = 0;
    int BitDepth = 8;   // 8 or 16
    int ColourType = 0; // 0 grey, 2 RGB, 6 RGBA
    // Writes row y's samples in PNG order (big-endian for 16 bits) to `out`.
    std::function<void(int y, std::uint8_t* out)> Samples;
};

// The picture of an 8-bit bitmap in a layout (the bitmap must outlive it).
TPngPicture PngPictureOf(const Bitmap32& bitmap, TPngLayout layout);

// How the rows are filtered and deflated.
enum class TPngCoding {
    Stored, // unfiltered, not compressed (libdeflate's level 0)
    Smooth, // "up" filtered, libdeflate's fastest level: depth maps and other smooth pictures
    Noisy,  // "up" filtered, runs and Huffman codes (PngRuns.h): photographs
};

// False with the reason in error on any failure (memory, the device).
bool WritePngWhole(const TPngPicture& picture, QIODevice& device, TPngCoding coding,
                   QString& error);
