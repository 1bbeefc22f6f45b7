#pragma once

#include <QString>

#include <functional>
#include <vector>

class QIODevice;

// Writing a file so that it is always either the old file or the new one, whole, whatever
// moment the program is killed at or however full the disk is.
//
// write fills a temporary file in the same folder, which replaces fileName (one rename) only
// when write succeeded and every byte reached the disk; otherwise it is removed and fileName
// stays as it was. The temporary file is named
//     <file name>.tsn-save-<process id>-<six letters or digits>
// so that one killed during the write is recognised: the next write of the same file removes
// the ones a process that no longer runs left for that file, and nothing else. An existing
// file keeps its permissions; a read-only one is refused. A symbolic link stays a link: the
// file it points to is replaced.
//
// False with the reason (the system's message) otherwise. Any thread; two threads or processes
// may write different files of one folder at once.
bool WriteFileAtomically(const QString& fileName, QString& reason,
                         const std::function<bool(QIODevice& file, QString& reason)>& write);

// A temporary file of WriteFileAtomically whose writer no longer runs.
struct TStaleTemporary {
    QString Path;   // the temporary file
    QString Target; // the name (without folder) of the file it was to replace
};
// The stale temporary files in folder. A process id that runs again (or that this user may not
// ask about) counts as running: its file is kept.
std::vector<TStaleTemporary> StaleTemporaryFiles(const QString& folder);
// Removes the stale temporary files left for fileName; what another file left stays.
void RemoveStaleTemporaryFiles(const QString& fileName);
