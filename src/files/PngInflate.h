#pragma once

// PNG files of the plain layouts read without libpng's row-by-row inflating: the image data is
// inflated in one call (libdeflate) into a buffer of the size the header promises, and the rows
// are unfiltered one after the other while they are in the cache.
//
// Plain: 8- or 16-bit grey, grey + alpha, RGB or RGBA, not interlaced, no palette and no
// transparency key, and every chunk sound (lengths within the file, the check sums of the
// critical chunks right, the image data in one run of IDAT chunks ending in a stream of exactly
// the rows' size, filter types 0 to 4). Those are the files whose pixels libpng gives as they
// stand. For every other file (and any doubt) the readers go to libpng, which then gives the
// pixels or the error it always gave; so the result never depends on which path read a file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct TPngPlain {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    int BitDepth = 0;   // 8 or 16
    int ColourType = 0; // 0 grey, 2 RGB, 4 grey + alpha, 6 RGBA
    int Channels = 0;
    int PixelBytes = 0;       // the filters' distance to the pixel on the left
    std::size_t RowBytes = 0; // one row's samples, without its filter byte

    struct TPiece {
        const std::uint8_t* Data;
        std::size_t Size;
    };
    std::vector<TPiece> ImageData; // the IDAT chunks' contents in file order

    // The inflated size: every row with its filter byte.
    std::size_t FilteredBytes() const { return std::size_t(Height) * (RowBytes + 1); }
};

// True when data is a plain PNG (above); png then describes it. Reads the chunk structure only.
bool ParsePlainPng(const std::uint8_t* data, std::size_t size, TPngPlain& png);

// Inflates the image data and calls row(y, samples) for each unfiltered row in order (RowBytes
// samples, valid during the call). The inflated bytes go to `place` when given (the caller's
// own memory of at least FilteredBytes(), for example the unused tail of the picture it fills,
// as long as row y never writes past the place where row y + 1's filtered bytes begin),
// otherwise to a buffer of its own. False when the data does not inflate to exactly the rows,
// a row has an unknown filter type, or the memory is missing: nothing is wrong with the caller
// then, and libpng should read the file.
using TPngRowSink = std::function<void(int y, const std::uint8_t* samples)>;
bool ReadPlainPngRows(const TPngPlain& png, std::uint8_t* place, const TPngRowSink& row);

// Reverses the filter of one row (PNG filter types 0 to 4): out = the samples of the row whose
// filtered bytes are `in`, previous = the samples of the row above (zeros for the first row).
// False for another filter type.
bool UnfilterPngRow(int filter, const std::uint8_t* in, const std::uint8_t* previous,
                    std::uint8_t* out, std::size_t rowBytes, int pixelBytes);

// The CRC-32 of PNG chunks (type and data), as libdeflate computes it.
std::uint32_t PngCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
