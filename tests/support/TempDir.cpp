/*
 * Gives each test its own temporary folder; an empty name yields the folder itself.
 */
#include "support/TempDir.h"

TTestDir::TTestDir() : FDir(QDir::tempPath() + "/tessarin-test-XXXXXX") {}

QString TTestDir::path(const QString& name) const {
    return name.isEmpty() ? FDir.path() : FDir.filePath(name);
}
