#pragma once

#include "base/Bitmap32.h"

#include <QString>

#include <functional>

class QIODevice;

#include <vector>

// Picture files. Every function here may run on several threads at once for different files:
// the codec libraries are used without shared state.

// File types by extension, in their fixed order.
enum TFileExtTyp {
    fet_None,
    fet_JPG,
    fet_JPEG,
    fet_JPS,
    fet_MPO,
    fet_BMP,
    fet_PNG,
    fet_TIF,
    fet_GIF
};

// Type of a file name by its lower-cased extension (dot included); fet_None when unknown.
TFileExtTyp GetFileTyp(const QString& fileName);

// Writer settings of one file type. The JPEG types share one quality integer (98 by default);
// every other type reports 100.
struct TFileTypAdjustData {
    TFileExtTyp FEType = fet_None;
    int JPG_Kompression = 0; // also the quality of fet_JPS and fet_MPO

    void SetDefault(TFileExtTyp aFEType);
    int GetQuality() const;
};

// Decodes the file with the JPEG decoder whatever its extension; every pixel opaque.
bool LoadJpeg(Bitmap32& bitmap, const QString& fileName);

// Reads an image file into bitmap: the JPEG decoder first, then the PNG, TIFF, BMP and GIF
// readers by content. False when no reader can decode it; error (when given) then holds a
// one-line reason. On failure the bitmap keeps its previous content. On success the bitmap
// takes the picture's size and pixels (clip rectangle reset to the bounds); its change
// handler, master alpha and draw mode stay, and OnChange is not fired: the caller says when
// it is done. Sizes over 100000 pixels a side or 2^28 pixels are refused before allocating.
bool LoadPictureFile(Bitmap32& bitmap, const QString& fileName, QString* error = nullptr);

// Reader settings a caller may choose.
struct TPictureLoadOptions {
    // Other decodes the caller runs at the same time (the editor reads both pictures of a pair
    // at once). A reader starts a helper thread of its own only while a processor is left over
    // beyond this one and these: on a full machine the helper would take its time from them.
    int DecodesBeside = 0;
    // Decode into the bitmap's own pixels when it already has the picture's size, instead of
    // into a new picture that replaces them on success: for a bitmap made ready for the file
    // (its size from the header, its pages provided), which is thrown away when the read fails,
    // since a failure then leaves its pixels unspecified.
    bool InPlace = false;
};
bool LoadPictureFile(Bitmap32& bitmap, const QString& fileName, QString* error,
                     const TPictureLoadOptions& options);

// Writes bitmap in the format of the file name's extension (".jpg" JPEG quality 98, ".bmp",
// ".png", ".tif", ".gif"); other extensions are refused with the t_ErrorFileFomat message.
// The file is written to a temporary name in the same folder and renamed into place, so an
// existing file is never left half-written. False on any failure, with the user-facing message
// in error (when given).
bool SavePictureFile(const Bitmap32& bitmap, const QString& fileName, QString* error = nullptr);

// Runs write on a temporary file beside fileName, which replaces fileName only when write
// succeeded and every byte reached the disk, so a failed write never leaves a file truncated
// (WriteFileAtomically: the temporary file's name and the removal of ones a killed save left).
// False with "<file> cannot be written: <reason>" in error (when given) otherwise.
bool SaveFileAtomically(const QString& fileName, QString* error,
                        const std::function<bool(QIODevice& file, QString& reason)>& write);

// Writer settings a caller may choose beyond the format's own.
struct TPictureSaveOptions {
    // PNG compression: kPngLevelDefault keeps the writer's own setting (the one depth maps are
    // saved with); 0 stores without compression, 1 is the fastest compression (libdeflate's
    // fastest level on "up" filtered rows), 2 to 9 are the zlib levels with adaptive row filters.
    int PngLevel = -1;
};
constexpr int kPngLevelDefault = -1;
bool SavePictureFile(const Bitmap32& bitmap, const QString& fileName, QString* error,
                     const TPictureSaveOptions& options);

// Writes frames (all of one size, at least one) as an animated GIF that loops for ever, each
// frame shown for delayCs hundredths of a second; one palette serves all frames. Written like
// SavePictureFile (temporary file renamed into place). False with the message in error.
bool SaveAnimatedGif(const std::vector<const Bitmap32*>& frames, int delayCs,
                     const QString& fileName, QString* error = nullptr);

// The writers of SavePictureFile and SaveAnimatedGif as they are, for writing several files at
// once (WriteFilesAtomically: all or none). Empty, with the message in error, when there is
// nothing to write or the format of the file name's extension cannot be written. The bitmaps
// must outlive the writer.
using TPictureWriter = std::function<bool(QIODevice& file, QString& reason)>;
TPictureWriter PictureWriter(const Bitmap32& bitmap, const QString& fileName, QString* error,
                             const TPictureSaveOptions& options = {});
TPictureWriter AnimatedGifWriter(const std::vector<const Bitmap32*>& frames, int delayCs,
                                 const QString& fileName, QString* error);
