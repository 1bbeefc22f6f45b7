#pragma once

// Files of the fuzz targets: a private folder per process, removed when the process ends, and the
// fuzz input as a file in it for readers that take a file name (rewritten for every input).

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

// In memory (/dev/shm) where the system has it: the program syncs every file it writes, and on a
// disk each sync costs milliseconds that the fuzzer would spend waiting.
inline std::unique_ptr<QTemporaryDir> MakeFuzzFolder() {
    auto folder = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tsn-fuzz-XXXXXX"));
    if (!folder->isValid())
        folder = std::make_unique<QTemporaryDir>();
    return folder;
}

inline QString FuzzInputFile(const std::uint8_t* data, std::size_t size, const QString& name) {
    static const std::unique_ptr<QTemporaryDir> folder = MakeFuzzFolder();
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!folder->isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}
