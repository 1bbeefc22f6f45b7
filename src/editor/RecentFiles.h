#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// The work-state files last opened or saved, newest first, at most ten, each once. Kept in the
// settings file only (section "RecentFiles", keys File1 … File10).
class TRecentFiles {
public:
    static constexpr int kMaxCount = 10;

    const QStringList& Files() const { return FFiles; }
    // Puts the file first (by its absolute path); the oldest falls off past kMaxCount.
    void Add(const QString& fileName);
    void Remove(const QString& fileName);

    // Unreadable or empty keys are left out; never more than kMaxCount.
    void ReadFromIni(const TIniFile& ini);
    void WriteToIni(TIniFile& ini) const;

private:
    QStringList FFiles;
};
