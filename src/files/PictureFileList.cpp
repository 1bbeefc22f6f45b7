/*
 * Lists the picture files of a folder and reads a mono/depth pair. ListPictureFiles searches with
 * PictureFilePatterns, filters by the list rule and puts the folder before each name. It then
 * sorts with PictureFileLess and drops repeated paths. LoadPicturePair reads both files with
 * LoadPictureFile and then checks that their sizes match.
 */
#include "files/PictureFileList.h"

#include "files/PictureFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QStringList& PictureFilePatterns() {
    static const QStringList patterns{"*.png",  "*.tif", "*.bmp", "*.jpg",
                                      "*.jpeg", "*.jps", "*.tif", "*.tiff"};
    return patterns;
}

// Orders case-insensitively first; only names equal apart from case fall through to the
// case-sensitive compare, which goes by character code: "a.png" sorts before "B.png", and "A.png"
// before "a.png".
bool PictureFileLess(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0)
        return c < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList ListPictureFiles(const QString& folder, TPictureListRule rule) {
    QStringList files;
    if (folder.isEmpty())
        return files;
    const QDir dir(folder);
    if (!dir.exists())
        return files;
    // The folder gets exactly one trailing slash before names are appended: "/pics" and "/pics/"
    // both give "/pics/x.png".
    QString prefix = folder;
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    // The entries come unsorted (NoSort), because they are sorted below with PictureFileLess; the
    // editable rule adds NoSymLinks so that links are left out.
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (rule == plr_EditableOnly)
        filters |= QDir::NoSymLinks;
    // Patterns match case-insensitively unless QDir::CaseSensitive is given.
    const QFileInfoList entries = dir.entryInfoList(PictureFilePatterns(), filters, QDir::NoSort);
    for (const QFileInfo& info : entries) {
        // A file the owner may not write to is skipped under the editable rule.
        if (rule == plr_EditableOnly && !(info.permissions() & QFileDevice::WriteOwner))
            continue;
        files.append(prefix + info.fileName());
    }
    std::sort(files.begin(), files.end(), PictureFileLess);
    // After the sort equal paths sit next to each other, so unique drops the repeats; names that
    // differ only in case are not equal, and both stay.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

bool LoadPicturePair(const QString& monoFile, const QString& depthFile, Bitmap32& mono,
                     Bitmap32& depth, QString* error) {
    const auto load = [error](const QString& file, Bitmap32& bitmap) {
        QString reason;
        if (LoadPictureFile(bitmap, file, &reason))
            return true;
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(file, reason);
        return false;
    };
    // The mono file is read first; when it fails, the depth file is not read and error names the
    // mono file.
    if (!load(monoFile, mono) || !load(depthFile, depth))
        return false;
    if (mono.Width() != depth.Width() || mono.Height() != depth.Height()) {
        if (error)
            *error = QStringLiteral("sizes differ: %1 is %2 x %3, %4 is %5 x %6")
                         .arg(QFileInfo(monoFile).fileName())
                         .arg(mono.Width())
                         .arg(mono.Height())
                         .arg(QFileInfo(depthFile).fileName())
                         .arg(depth.Width())
                         .arg(depth.Height());
        return false;
    }
    return true;
}
