#pragma once

#include <QString>

// Path pieces of the program's file names, which always use "/" (Qt's separator on every
// platform). Plain text operations: nothing is looked up on the disk.

// The folder part of a path with its trailing "/"; empty when there is none.
QString FolderOf(const QString& path);
// The part after the last "/" (the whole path when there is none).
QString FileNameOf(const QString& path);
// The folder with one trailing "/"; empty stays empty.
QString WithDelimiter(const QString& folder);
// The folder without its trailing "/".
QString WithoutDelimiter(const QString& folder);
