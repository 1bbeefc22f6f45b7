#include "base/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Marker = QStringLiteral(".tsn-save-");

QString SystemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file that is replaced: a symbolic link is followed to the file it names.
QString ReplacedFile(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return fileName;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString RandomTail() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tail;
    for (int i = 0; i < 6; ++i)
        tail += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return tail;
}

// Creates the temporary file beside target with the permissions the new file shall have.
int CreateTemporary(const QString& target, QString& path, QString& reason) {
    struct stat old {};
    const QByteArray targetName = QFile::encodeName(target);
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        reason = SystemMessage(EISDIR);
        return -1;
    }
    if (exists && ::access(targetName.constData(), W_OK) != 0) {
        reason = SystemMessage(errno);
        return -1;
    }
    const QString prefix = target + Marker + QString::number(::getpid()) + QLatin1Char('-');
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + RandomTail();
        // 0666 less the umask, as for any new file; an old file's own permissions below.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists)
                ::fchmod(fd, old.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) {
            reason = SystemMessage(errno);
            return -1;
        }
    }
    reason = SystemMessage(EEXIST);
    return -1;
}

bool ProcessRuns(qint64 pid) {
    if (pid <= 0 || pid == qint64(::getpid()))
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

std::vector<TStaleTemporary> StaleTemporaryFiles(const QString& folder) {
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\.tsn-save-(\\d{1,10})-[A-Za-z0-9]{6}$"));
    std::vector<TStaleTemporary> stale;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.contains(Marker))
            continue;
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch() && !ProcessRuns(m.captured(2).toLongLong()))
            stale.push_back({dir.filePath(name), m.captured(1)});
    }
    return stale;
}

void RemoveStaleTemporaryFiles(const QString& fileName) {
    const QFileInfo info(fileName);
    for (const TStaleTemporary& t : StaleTemporaryFiles(info.absolutePath()))
        if (t.Target == info.fileName())
            QFile::remove(t.Path);
}

bool WriteFileAtomically(const QString& fileName, QString& reason,
                         const std::function<bool(QIODevice&, QString&)>& write) {
    if (fileName.isEmpty()) {
        reason = QStringLiteral("no file name");
        return false;
    }
    const QString target = ReplacedFile(fileName);
    RemoveStaleTemporaryFiles(target);
    QString temporary;
    const int fd = CreateTemporary(target, temporary, reason);
    if (fd < 0)
        return false;
    const QByteArray temporaryName = QFile::encodeName(temporary);
    bool ok = false;
    {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            reason = file.errorString();
        } else {
            try {
                ok = write(file, reason);
            } catch (const std::bad_alloc&) {
                reason = QStringLiteral("not enough memory");
                ok = false;
            }
            // The last buffered bytes are written here; a failure of that final write must not
            // let a short file replace the old one.
            if (ok && (!file.flush() || file.error() != QFileDevice::NoError)) {
                reason = file.errorString();
                ok = false;
            }
            if (ok && ::fsync(fd) != 0) {
                reason = SystemMessage(errno);
                ok = false;
            }
            file.close();
        }
    }
    if (ok && ::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0) {
        reason = SystemMessage(errno);
        ok = false;
    }
    if (!ok)
        ::unlink(temporaryName.constData());
    return ok;
}
