#pragma once

#include "base/Bitmap32.h"

#include <QString>
#include <QStringList>

// The picture files of one folder as the folder lists of the editor see them: the entries (no
// subfolders) that match the picture patterns, sorted case-insensitively, each a full path
// (folder + name). Pairs of a mono folder and a depth-map folder are matched by their position
// in these lists.

// The patterns searched, in their order: "*.png", "*.tif", "*.bmp", "*.jpg", "*.jpeg", "*.jps",
// "*.tif", "*.tiff" (".tif" twice; a file is listed once). They match case-insensitively. GIF
// and MPO files are not listed, although they can be opened by hand.
const QStringList& PictureFilePatterns();

enum TPictureListRule {
    // Every regular file (or link to one) that is not hidden.
    plr_AllPictures,
    // As the folder watcher of the editor lists its folder: besides hidden entries, read-only
    // files (no write permission for the owner) and links are left out.
    plr_EditableOnly,
};

// Case-insensitive order; names that differ only in case (possible here, unlike on the
// system the list rules come from) are both kept, in a fixed order.
bool PictureFileLess(const QString& a, const QString& b);

// The sorted list of a folder; empty when the folder does not exist or cannot be read.
QStringList ListPictureFiles(const QString& folder, TPictureListRule rule = plr_AllPictures);

// Reads the mono image and the depth map of a pair, which must have the same size. False with
// a one-line reason in error (when given) when either cannot be read or the sizes differ; the
// bitmaps may then hold anything.
bool LoadPicturePair(const QString& monoFile, const QString& depthFile, Bitmap32& mono,
                     Bitmap32& depth, QString* error = nullptr);
