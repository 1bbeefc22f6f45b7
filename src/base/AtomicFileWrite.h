#pragma once

#include "base/TemporaryFiles.h"

#include <QString>

#include <functional>
#include <vector>

class QIODevice;

// Writing a file so that it is always either the old file or the new one, whole, whatever
// moment the program is killed at or however full the disk is.
//
// write fills a temporary file in the same folder, which replaces fileName (one rename) only
// when write succeeded and every byte reached the disk; otherwise it is removed and fileName
// stays as it was. The folder is synced after the rename, so the new name survives a power cut.
//
// The temporary file is created exclusively with mode 0600, so no other user reads the new
// content while it is written; before the rename it gets the old file's mode, owner and group
// (owner and group as far as the system permits; a new file gets 0666 less the umask). It is
// named
//     <file name>.tsn-save-<process id>-<six letters or digits>
// (a name too long for that is shortened and marked with a hash of the full name, so any name
// the file system takes can be written) and locked (flock) by its writer for the whole write.
// A temporary file whose lock can be taken has no writer any more, wherever that writer ran
// (another PID namespace, container or machine): the first write into a folder in a run lists
// the folder once, and each write removes the stale ones left for its own file.
//
// An existing file keeps its permissions; a read-only one is refused, and so is anything that is
// no regular file (a folder, pipe, device or socket), with a message. A symbolic link stays a
// link: the file it points to is replaced.
//
// False with the reason (the system's message) otherwise. Any thread; two threads or processes
// may write different files of one folder at once.
bool WriteFileAtomically(const QString& fileName, QString& reason,
                         const std::function<bool(QIODevice& file, QString& reason)>& write);

// One file of WriteFilesAtomically.
struct TFileWrite {
    QString FileName;
    std::function<bool(QIODevice& file, QString& reason)> Write;
};
// Several files written so that all are replaced or none: every temporary file is written and
// synced before the first rename. False with the file that failed and the reason; a rename that
// fails after others went through (which takes a failing file system) leaves those replaced.
bool WriteFilesAtomically(const std::vector<TFileWrite>& files, QString& failedFile,
                          QString& reason);

// The reason given when the file to replace is no regular file; the text table installs the text
// of the person's language.
void SetNotRegularFileReason(QString (*reason)());
