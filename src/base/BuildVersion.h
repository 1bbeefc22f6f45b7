#pragma once

#include <QString>

// The one version of the program, fixed by the build: CMake's project version and the commit the
// build was configured from. The about window, the Version and Build keys of every file the
// program writes and --version of both programs all read it here.
QString BuildVersion(); // "0.1.0"
QString BuildCommit();  // the short commit, or "unbekannt" outside a git checkout
// "NAME VERSION (build COMMIT)": the answer to --version.
QString VersionLine(const QString& program);
