#pragma once

// Codec entry points behind LoadPictureFile / SavePictureFile. Readers decode from memory (the
// mapped file) straight into the rows of a fresh bitmap; writers stream into an open device.
// Every reader treats its input as hostile: sizes are checked with CheckPictureSize before any
// pixel memory is allocated, and library errors come back as false with a one-line reason.

#include "base/Bitmap32.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class QIODevice;

// Largest picture accepted from a file: no side over 100000 pixels and at most 2^28 pixels
// (1 GiB of 32-bit pixels), so a forged header cannot make a reader allocate without bound.
constexpr std::int64_t kMaxPictureSide = 100000;
#ifdef TSN_FUZZ_MAX_PICTURE_PIXELS
// Fuzzing builds take a lower pixel limit: a few bytes may rightly describe a picture of the
// full limit, and the fuzzer's memory would fill with such pictures. Every path stays the same.
constexpr std::int64_t kMaxPicturePixels = TSN_FUZZ_MAX_PICTURE_PIXELS;
#else
constexpr std::int64_t kMaxPicturePixels = std::int64_t(1) << 28;
#endif

// True when width x height may be allocated; otherwise false with the reason in error.
bool CheckPictureSize(std::int64_t width, std::int64_t height, QString& error);

// Outcome of a decoder whose library reports errors by longjmp.
enum class TDecodeResult { Ok, Failed, TooLarge, NoMemory };
// The reader's result for an outcome. Failed becomes "<codec>: <library message>"; TooLarge
// keeps the reason CheckPictureSize already put in error.
bool DecodeOutcome(TDecodeResult result, const char* codec, const char* libraryMessage,
                   QString& error);

// True when every pixel is opaque grey (alpha 255, red = green = blue): such a bitmap (a depth
// map) is written with one 8-bit grey sample per pixel.
bool IsOpaqueGrey(const Bitmap32& bitmap);
// True when every pixel has alpha 255.
bool IsOpaque(const Bitmap32& bitmap);

// Content tests on the first bytes of a file.
bool LooksLikeJpeg(const std::uint8_t* data, std::size_t size);
bool LooksLikePng(const std::uint8_t* data, std::size_t size);
bool LooksLikeTiff(const std::uint8_t* data, std::size_t size);
bool LooksLikeBmp(const std::uint8_t* data, std::size_t size);
bool LooksLikeGif(const std::uint8_t* data, std::size_t size);

// True when every chunk of a PNG file up to its end chunk lies within the file. libpng takes
// (and clears) the memory a text or other side chunk announces before it reads the chunk, so a
// forged length of a few bytes would cost up to 2 GiB; a chunk that runs past the end of the
// file fails the read anyway, and is refused before libpng sees it.
bool PngChunksWithinFile(const std::uint8_t* data, std::size_t size);

// Readers: on success out holds the picture; on failure out is unspecified and error says why.
// ReadPictureBytes picks the reader by content: JPEG first (whatever the name says), then PNG,
// TIFF, BMP and GIF by signature; jpegOnly refuses every other format.
// spareProcessor: a helper thread may have a processor to itself (see TPictureLoadOptions).
bool ReadPictureBytes(const std::uint8_t* data, std::size_t size, bool jpegOnly, Bitmap32& out,
                      QString& error, bool spareProcessor = true);
bool ReadJpeg(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error);
bool ReadPng(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error);
bool ReadPng(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error,
             bool spareProcessor);
bool ReadTiff(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error);
bool ReadBmp(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error);
bool ReadGif(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error);

// Writers: the whole file goes to device; false with the reason in error on any failure.
bool WriteJpeg(const Bitmap32& bitmap, QIODevice& device, int quality, QString& error);
// level: see TPictureSaveOptions::PngLevel (-1 the writer's own setting).
bool WritePng(const Bitmap32& bitmap, QIODevice& device, QString& error, int level = -1);
bool WriteTiff(const Bitmap32& bitmap, QIODevice& device, QString& error);
bool WriteBmp(const Bitmap32& bitmap, QIODevice& device, QString& error);
bool WriteGif(const Bitmap32& bitmap, QIODevice& device, QString& error);
// Frames of one size as a looping animation, delayCs hundredths of a second each.
bool WriteGifAnimation(const std::vector<const Bitmap32*>& frames, int delayCs, QIODevice& device,
                       QString& error);
