// Writes one file with the program's writer, so tests can run a writer elsewhere: in another PID
// namespace, or under strace.
//     tsn_write_file FILE TEXT
// Exit status 0 when written, 1 with the reason on standard error.

#include "base/AtomicFileWrite.h"

#include <QFile>
#include <QIODevice>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const QByteArray text(argv[2]);
    QString reason;
    if (WriteFileAtomically(QFile::decodeName(argv[1]), reason, [&](QIODevice& file, QString& why) {
            if (file.write(text) == text.size())
                return true;
            why = file.errorString();
            return false;
        }))
        return 0;
    std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
    return 1;
}
