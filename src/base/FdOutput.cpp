/*
 * Buffers writes to a file descriptor: writeData collects small writes up to 64 KiB, and Flush
 * drains them through WriteOut, which loops until the system has taken every byte. Once a write is
 * refused, FFailed stays set and every later write or flush fails at once.
 */
#include "base/FdOutput.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

constexpr qint64 kBlock = 1 << 16;

} // namespace

TFdOutput::TFdOutput(int fd) : FFd(fd) {}

TFdOutput::~TFdOutput() = default;

bool TFdOutput::Flush() {
    if (FFailed)
        return false;
    const bool ok = WriteOut(FBuffer.constData(), FBuffer.size());
    FBuffer.clear();
    return ok;
}

qint64 TFdOutput::readData(char*, qint64) {
    return -1;
}

qint64 TFdOutput::writeData(const char* data, qint64 size) {
    if (FFailed)
        return -1;
    if (FBuffer.size() + size > kBlock && !Flush())
        return -1;
    // Reached only with the buffer empty, so a write of a block or more goes straight out without
    // overtaking collected bytes.
    if (size >= kBlock)
        return WriteOut(data, size) ? size : -1;
    FBuffer.append(data, size);
    return size;
}

bool TFdOutput::WriteOut(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(FFd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            FFailed = true;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}
