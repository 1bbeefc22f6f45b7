#pragma once

#include <QString>

// The size of a picture file from its header alone, without decoding a pixel: the same reader
// choice as LoadPictureFile (JPEG content first whatever the name says, then PNG, TIFF, BMP and
// GIF by signature) and the same size limits. Only the few bytes of the header are read (a
// JPEG's markers are walked by seeking, a TIFF's first directory is read where it lies), so the
// size of a large picture is known at once. A file whose pixel data is damaged still reports
// its size here and fails only when it is loaded.
//
// Threading: may run on several threads at once for different files.

// False with a one-line reason in error (when given) when the file cannot be read, is no known
// picture, or its header is damaged or names a size the loader refuses.
bool ReadPictureSize(const QString& fileName, int& width, int& height, QString* error = nullptr);
