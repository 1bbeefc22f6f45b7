/*
 * Splits and joins path text at its last '/'; nothing touches the disk.
 */
#include "base/FilePath.h"

namespace {

const QLatin1Char Delim('/');

} // namespace

QString FolderOf(const QString& path) {
    const qsizetype i = path.lastIndexOf(Delim);
    // For "a/b/c.txt" i is 3, giving "a/b/".
    return i < 0 ? QString() : path.left(i + 1);
}

QString FileNameOf(const QString& path) {
    // With no '/' lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(Delim) + 1);
}

QString WithDelimiter(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(Delim))
        return folder;
    return folder + Delim;
}

QString WithoutDelimiter(const QString& folder) {
    return folder.endsWith(Delim) ? folder.chopped(1) : folder;
}
