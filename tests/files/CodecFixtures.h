#pragma once

// Small picture files built in memory with the codec libraries themselves, so each test shows
// exactly the layout it is about without checking in binary files.

#include "base/Bitmap32.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Sample values of one pixel, one per channel, at the file's bit depth.
using TSampleFn = std::function<std::vector<int>(int x, int y)>;

struct TPngSpec {
    int Width = 7;
    int Height = 5;
    int ColorType = 0; // PNG_COLOR_TYPE_*
    int BitDepth = 8;
    bool Interlaced = false;
    std::vector<TColor32> Palette;   // for palette pictures (alpha byte goes to tRNS)
    std::vector<int> TransparentKey; // tRNS colour key for grey (1 value) or RGB (3 values)
    int Filters = -1;                // PNG_FILTER_* mask for png_set_filter; -1 libpng's choice
};
QByteArray MakePng(const TPngSpec& spec, const TSampleFn& samples);

enum class TJpegKind { Rgb, Grey, Cmyk, Ycck };
struct TJpegSpec {
    int Width = 16;
    int Height = 16;
    TJpegKind Kind = TJpegKind::Rgb;
    bool Progressive = false;
    int Quality = 100;
};
// samples gives R, G, B (Rgb), one grey (Grey) or C, M, Y, K as stored (Cmyk, Ycck).
QByteArray MakeJpeg(const TJpegSpec& spec, const TSampleFn& samples);

struct TTiffSpec {
    int Width = 7;
    int Height = 5;
    int SamplesPerPixel = 1;
    int BitsPerSample = 8;
    int Photometric = 1;   // PHOTOMETRIC_*
    int Compression = 1;   // COMPRESSION_*
    int ExtraSample = -1;  // EXTRASAMPLE_* of the last sample, or -1 for none
    bool Separate = false; // one plane per sample
    bool Tiled = false;    // 16 x 16 tiles
    int RowsPerStrip = 2;
    std::vector<TColor32> Palette; // 256 entries for palette pictures
    bool SecondPage = false;       // append a second, different page
};
QByteArray MakeTiff(const TTiffSpec& spec, const TSampleFn& samples);

struct TGifFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::uint8_t> Indices; // Width x Height
    int Transparent = -1;
    bool Interlaced = false;
};
// Global palette of up to 256 colours (alpha ignored); frames in order.
QByteArray MakeGif(int screenWidth, int screenHeight, const std::vector<TColor32>& palette,
                   const std::vector<TGifFrame>& frames);

// True when every byte of the two colours (alpha included) differs by at most tolerance.
bool NearColour(TColor32 a, TColor32 b, int tolerance);
// The same for every pixel of two pictures of one size.
bool NearPicture(const Bitmap32& a, const Bitmap32& b, int tolerance);

// Writes bytes to path; false when it cannot.
bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

// A deterministic grey depth map with ramps and every value 0..255 present.
Bitmap32 MakeDepthMap(int width, int height);
// A deterministic colour picture with varying alpha.
Bitmap32 MakeColourPicture(int width, int height, bool opaque);
