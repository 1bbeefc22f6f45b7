#pragma once

// The fuzz input as a file, for readers that take a file name: one private folder per process,
// removed when the process ends, and the named file in it rewritten for every input.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

inline QString FuzzInputFile(const std::uint8_t* data, std::size_t size, const QString& name) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}
