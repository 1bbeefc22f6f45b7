#pragma once

// The libpng glue of every PNG reader and writer (the 8-bit codec and the 16-bit grey plane):
// reading from the file's bytes in memory, writing to a device, and libpng's messages kept per
// file instead of printed. Defined in PngCodec.cpp.
//
// libpng reports fatal errors by longjmp to the setjmp in png_jmpbuf; the functions that call
// setjmp hold no C++ objects with destructors.

#include <cstddef>
#include <cstdint>

#include <png.h>

class QIODevice;

struct TPngReadState {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos;
    char Message[200];
};

struct TPngWriteState {
    QIODevice* Device;
    bool WriteFailed; // the device refused bytes: its errorString() says why
    char Message[200];
};

// Error and warning handlers: the message goes into the state's Message, then longjmp.
[[noreturn]] void OnPngReadError(png_structp png, png_const_charp message);
[[noreturn]] void OnPngWriteError(png_structp png, png_const_charp message);
void OnPngWarning(png_structp png, png_const_charp message);
// I/O functions for png_set_read_fn (state: TPngReadState) and png_set_write_fn
// (state: TPngWriteState).
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count);
void WriteToDevice(png_structp png, png_bytep data, png_size_t count);
void FlushDevice(png_structp png);
