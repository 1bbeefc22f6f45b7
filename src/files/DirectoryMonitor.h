#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// The sorted picture files of one folder (no subfolders) and a current position in that list;
// the editor keeps one monitor on the mono folder and one on the depth-map folder and pairs
// their entries by position. The list follows the folder while the program runs: the folder is
// watched, and a burst of changes (a copy of many files, a save writing a temporary file and
// renaming it) is merged into one rebuild shortly after the burst ends.
//
// The list rules are those of ListPictureFiles with plr_EditableOnly: hidden, read-only and
// link entries are left out.
//
// No rebuild runs while a dialog is open (TDialogHold); it follows one quiet period after it.
//
// User-interface thread only: notifications arrive through the event loop.
class TDirectoryMonitor : public QObject {
    Q_OBJECT
public:
    // Quiet time after the last change before the list is rebuilt.
    static constexpr int MergeDelayMs = 100;
    void SetMergeDelay(int ms) { FMergeTimer.setInterval(ms); }

    // Not watching, empty list, position -1; directory is taken as it is (not listed, not
    // watched) until SetDirectory names a folder.
    explicit TDirectoryMonitor(const QString& directory = {}, QObject* parent = nullptr);
    ~TDirectoryMonitor() override;

    // The watched folder, ending in "/"; empty when none.
    const QString& Directory() const { return FDirectory; }
    // Points the monitor at a folder: the same folder again (with or without a trailing "/")
    // changes nothing; another one is listed at once (position -1, then the change rule of the
    // rebuild gives 0) and watched. An empty value lists nothing and watches nothing.
    void SetDirectory(const QString& value);

    const QStringList& FileNameList() const { return FFileNameList; }
    int FileNameListIdx() const { return FFileNameListIdx; }
    void SetFileNameListIdx(int value) { FFileNameListIdx = value; }
    // The entry at the current position; empty for a position outside the list.
    QString FileName() const;

    // True while the folder is watched (a folder that cannot be watched is listed once only).
    bool IsMonitoring() const;
    void StartMonitoring();
    void StopMonitoring();

    // Called with the monitor after every rebuild of the list, besides the signal Changed.
    void SetOnChange(std::function<void(TDirectoryMonitor*)> handler) {
        FOnChange = std::move(handler);
    }

    // Reports a rebuild that failed with an exception (the list stays as it was).
    void SetOnError(std::function<void(const QString& reason)> handler) {
        FOnError = std::move(handler);
    }

signals:
    // The list was rebuilt (the position kept on the same file, -1 when it is gone).
    void Changed(TDirectoryMonitor* sender);

private:
    void DoChange();
    void RefreshFileList();

    bool isDestroy = false;
    QString FDirectory;
    QStringList FFileNameList;
    int FFileNameListIdx = -1;
    QFileSystemWatcher* FWatcher = nullptr;
    QTimer FMergeTimer;
    std::function<void(TDirectoryMonitor*)> FOnChange;
    std::function<void(const QString&)> FOnError;
};
