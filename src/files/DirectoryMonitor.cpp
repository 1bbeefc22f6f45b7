#include "files/DirectoryMonitor.h"

#include "base/DialogHold.h"
#include "base/FilePath.h"
#include "base/Guarded.h"
#include "files/PictureFileList.h"

#include <QDir>

TDirectoryMonitor::TDirectoryMonitor(const QString& directory, QObject* parent)
    : QObject(parent), FDirectory(directory) {
    FMergeTimer.setSingleShot(true);
    FMergeTimer.setInterval(MergeDelayMs);
    connect(&FMergeTimer, &QTimer::timeout, this, [this] {
        // No rebuild while the person is asked: the list and the next / previous pair would
        // change behind the question. The rebuild comes one quiet period after the dialog.
        if (TDialogHold::IsHeld()) {
            FMergeTimer.start();
            return;
        }
        RunGuarded([this] { DoChange(); }, FOnError);
    });
}

TDirectoryMonitor::~TDirectoryMonitor() {
    isDestroy = true;
    StopMonitoring();
}

void TDirectoryMonitor::SetDirectory(const QString& value) {
    const QString folder = WithDelimiter(value);
    if (folder == FDirectory)
        return;
    StopMonitoring();
    FDirectory = folder;
    FFileNameListIdx = -1;
    DoChange();
    StartMonitoring();
}

QString TDirectoryMonitor::FileName() const {
    if (FFileNameListIdx >= 0 && FFileNameListIdx < FFileNameList.size())
        return FFileNameList.at(FFileNameListIdx);
    return QString();
}

bool TDirectoryMonitor::IsMonitoring() const {
    // The watcher drops a folder that was removed.
    return FWatcher && !FWatcher->directories().isEmpty();
}

void TDirectoryMonitor::StartMonitoring() {
    if (FDirectory.isEmpty() || FWatcher)
        return;
    auto* watcher = new QFileSystemWatcher(this);
    if (!watcher->addPath(FDirectory)) {
        delete watcher;
        return;
    }
    // Every notification restarts the quiet period, so a burst ends in one rebuild.
    connect(watcher, &QFileSystemWatcher::directoryChanged, &FMergeTimer,
            qOverload<>(&QTimer::start));
    FWatcher = watcher;
}

void TDirectoryMonitor::StopMonitoring() {
    FMergeTimer.stop();
    if (!FWatcher)
        return;
    // Deleted, not just disconnected: a pending notification of the old folder must not reach
    // the list of a new one.
    delete FWatcher;
    FWatcher = nullptr;
}

void TDirectoryMonitor::DoChange() {
    if (isDestroy)
        return;
    RefreshFileList();
    if (FOnChange)
        FOnChange(this);
    emit Changed(this);
}

void TDirectoryMonitor::RefreshFileList() {
    const QString remembered = FileName();
    FFileNameList = ListPictureFiles(FDirectory, plr_EditableOnly);
    if (remembered.isEmpty())
        FFileNameListIdx = 0;
    else
        FFileNameListIdx = int(FFileNameList.indexOf(remembered));
}
