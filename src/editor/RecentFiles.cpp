/*
 * Keeps the recent work-state files as absolute paths, newest first, and stores them as numbered
 * keys.
 */
#include "editor/RecentFiles.h"

#include "base/IniFile.h"

#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("RecentFiles");

QString Key(int i) {
    // Keys count from 1: index 0 is File1.
    return QStringLiteral("File%1").arg(i + 1);
}

} // namespace

void TRecentFiles::Add(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // Removing and then prepending moves an existing entry to the front: [a, b, c] plus b gives
    // [b, a, c].
    FFiles.removeAll(path);
    FFiles.prepend(path);
    while (FFiles.size() > kMaxCount)
        FFiles.removeLast();
}

void TRecentFiles::Remove(const QString& fileName) {
    FFiles.removeAll(QFileInfo(fileName).absoluteFilePath());
}

void TRecentFiles::ReadFromIni(const TIniFile& ini) {
    FFiles.clear();
    for (int i = 0; i < kMaxCount; ++i) {
        const QString file = ini.ReadString(kSection, Key(i), QString());
        // Paths are read as stored, not made absolute; for duplicates the first one is kept.
        if (!file.isEmpty() && !FFiles.contains(file))
            FFiles << file;
    }
}

void TRecentFiles::WriteToIni(TIniFile& ini) const {
    // Erasing first drops stale keys, for example File7 after the list has shrunk to five entries.
    ini.EraseSection(kSection);
    for (int i = 0; i < FFiles.size(); ++i)
        ini.WriteQuoted(kSection, Key(i), FFiles[i]);
}
