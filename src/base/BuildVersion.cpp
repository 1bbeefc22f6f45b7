#include "base/BuildVersion.h"

// TSN_BUILD_VERSION and TSN_BUILD_COMMIT are given to this file alone (CMakeLists.txt), so a new
// commit recompiles one file.
QString BuildVersion() {
    return QStringLiteral(TSN_BUILD_VERSION);
}

QString BuildCommit() {
    return QStringLiteral(TSN_BUILD_COMMIT);
}

QString VersionLine(const QString& program) {
    return QStringLiteral("%1 %2 (build %3)").arg(program, BuildVersion(), BuildCommit());
}
