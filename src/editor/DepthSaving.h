#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

class TDataModuleMain;

// Saving the depth map of the open pair.
//
// The save command writes the pair's work-state file every time, and the depth map in place
// when it changed: the first save after each opening first copies the file as it is on disk
// into the working folder under a time-stamped name (one backup per opening); when that copy
// fails the person is asked before the original is overwritten without one. The image goes
// through a temporary file that replaces the old one only when complete. A 16-bit depth map is
// written with 16 bits again: untouched pixels keep their original samples, changed ones get
// v * 257.
//
// A depth map that could not be written (an extension the program cannot write, a full disk,
// no permission) stays marked as changed: the message is shown and Save As is offered, so
// leaving the pair still asks before the edits are dropped.
class TDepthSaving {
public:
    explicit TDepthSaving(TDataModuleMain& dm);

    // ActionFileSave.
    void FileSave();
    // ActionFileSaveAs: the file dialog, then SaveCopy.
    void FileSaveAs();
    // Writes the depth map to another file; the pair keeps its files, its change marks and its
    // save status, and no backup or work-state file is written. False (reported) on failure.
    bool SaveCopy(const QString& fileName);
    // ActionRestoreTiefenmap: the file dialog over the backups, then Restore.
    void RestoreDialog();
    // Puts a backup (or any picture of the depth map's size) into the depth map as one undoable
    // change. False when refused, declined or unreadable.
    bool Restore(const QString& fileName);

    // The file dialog's filter over this depth map's backups and nothing else.
    static QString RestoreFilter(const QString& depthFile);
    // fileName (with or without folder) is a backup of depthFile or has its very name: a
    // restore from it needs no question. Case-sensitive; another picture whose name merely
    // begins or ends the same way is not.
    static bool IsBackupOf(const QString& fileName, const QString& depthFile);

    // Working folder + depth-map base name + "_yyyy-MM-dd-hh-mm-ss" + the depth map's extension.
    static QString BackupFileName(const QString& workingFolder, const QString& depthFile,
                                  const QDateTime& when);
    // The backup made by the last save, empty when that save made none.
    const QString& LastBackup() const { return FLastBackup; }
    // Why the last save left something unsaved (the auto-save's pause text), empty when it
    // wrote everything.
    const QString& LastRefusal() const { return FRefusal; }

    // The clock backups are named by (tests set a fixed one).
    void SetClock(QDateTime (*clock)()) { FClock = clock; }

private:
    // Writes the depth map to fileName (16 bits where the original had them). False with the
    // message in error.
    bool WriteDepthFile(const QString& fileName, QString& error);
    // Copies the depth-map file into the working folder. When the copy fails, asks whether to
    // save without a backup; true when the save may go on.
    bool MakeBackup();
    // The working folder and the depth map's name (with an extension the writer knows).
    QString SaveCopyProposal() const;
    static QRegularExpression BackupNamePattern(const QString& depthFile, bool orOwnName);
    static void RemoveStaleBackupTemporaries(const QString& backup, const QString& depthFile);

    TDataModuleMain& FDm;
    QString FLastBackup;
    QString FRefusal;
    QDateTime (*FClock)() = &QDateTime::currentDateTime;
};
