#include "files/PictureFileList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QStringList& PictureFilePatterns() {
    static const QStringList patterns{"*.png",  "*.tif", "*.bmp", "*.jpg",
                                      "*.jpeg", "*.jps", "*.tif", "*.tiff"};
    return patterns;
}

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
    QString prefix = folder;
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (rule == plr_EditableOnly)
        filters |= QDir::NoSymLinks;
    // Patterns match case-insensitively unless QDir::CaseSensitive is given.
    const QFileInfoList entries = dir.entryInfoList(PictureFilePatterns(), filters, QDir::NoSort);
    for (const QFileInfo& info : entries) {
        if (rule == plr_EditableOnly && !(info.permissions() & QFileDevice::WriteOwner))
            continue;
        files.append(prefix + info.fileName());
    }
    std::sort(files.begin(), files.end(), PictureFileLess);
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}
