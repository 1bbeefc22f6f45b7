#pragma once

// The libtiff glue of every TIFF reader and writer (the 8-bit codec and the 16-bit grey plane):
// a handle over the file's bytes in memory or over a growing byte array, with libtiff's
// messages kept per file instead of printed. Defined in TiffCodec.cpp.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include <tiffio.h>

struct TTiffStream {
    const std::uint8_t* Data = nullptr; // when reading
    std::size_t Size = 0;
    std::size_t Pos = 0;
    QByteArray* Out = nullptr; // when writing: libtiff seeks back to patch offsets, so the file
                               // is built here and written to its device in one piece
    QString Message;           // libtiff's first error message
};

// Opens a TIFF handle whose messages go into stream.Message: memory reads stream.Data (mode
// "r"), otherwise the file is written into stream.Out (mode "w"). Null when libtiff refuses.
TIFF* OpenTiff(TTiffStream& stream, const char* mode, bool memory);

// Closes the handle when it goes out of scope.
struct TTiffCloser {
    TIFF* Tif;
    ~TTiffCloser() {
        if (Tif)
            TIFFClose(Tif);
    }
};
