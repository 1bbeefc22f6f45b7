#pragma once

#include <QByteArray>
#include <QIODevice>

// A write-only device over an open file descriptor (which it does not close). Bytes are
// collected and written in large blocks; a write the system refuses leaves the device failed with
// the system's reason as its errorString ("No space left on device"), also when the system took
// part of the bytes first, which a QFile reports as a short count without a reason.
class TFdOutput : public QIODevice {
public:
    explicit TFdOutput(int fd);
    ~TFdOutput() override;

    bool isSequential() const override { return true; }
    // Writes out what is collected; false (errorString set) when the system refuses it.
    bool Flush();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool WriteOut(const char* data, qint64 size);

    int FFd;
    QByteArray FBuffer;
    bool FFailed = false;
};
