#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"

#include <QString>

class QIODevice;

// PNG writing with one fixed filter for every row, as the fast levels use it: bands of rows are
// filtered and deflated at the same time, each band's deflate stream ending with a sync flush
// (the last with the stream's end), and the pieces joined into one zlib stream whose Adler-32
// check sum is combined from the bands' sums. Parallel gzip tools join their pieces the same
// way; any PNG reader decodes the file to the same pixels as a file written row by row.

// The sample layouts a PNG of ours takes: 8-bit grey, RGB or RGBA.
enum class TPngLayout { Grey, Rgb, Rgba };

struct TPngBandsOptions {
    TPngLayout Layout = TPngLayout::Rgb;
    int ZlibLevel = 1;    // 0..9
    int ZlibStrategy = 0; // Z_DEFAULT_STRATEGY, Z_RLE, ...
    bool UpFilter = true; // every row "up" filtered, otherwise unfiltered
};

// Writes the whole file to device. The bands run on `pool`, or on the calling thread one after
// the other when null or when another thread is writing through the same pool: the bytes are the
// same either way. False with the reason in error on any failure.
bool WritePngBands(const Bitmap32& bitmap, QIODevice& device, const TPngBandsOptions& options,
                   QString& error, TBandPool* pool);

// The pool PNG writers share (one worker per logical processor), created on first use.
TBandPool& PngBandPool();
