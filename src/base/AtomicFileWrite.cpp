#include "base/AtomicFileWrite.h"

#include "base/FdOutput.h"
#include "base/TemporaryFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<QString (*)()> NotRegularFileReason{nullptr};

QString SystemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString NotRegularFile() {
    if (QString(*reason)() = NotRegularFileReason.load())
        return reason();
    return QStringLiteral("not a regular file (a pipe, a device or a socket); it is not replaced");
}

// The file that is replaced: a symbolic link is followed to the file it names.
QString ReplacedFile(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return QFileInfo(fileName).absoluteFilePath();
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

// The process's umask, read without changing it (umask() would, for every thread at once).
mode_t CurrentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8) & 0777);
    return 022;
}

// Creates the temporary file in folder, 0600 and exclusive, and takes its lock. A temporary
// removed as stale between its creation and the lock is given up for a new one.
int CreateTemporary(const QString& folder, const QString& stem, QString& path, QString& reason) {
    const QString prefix = folder + u'/' + stem + QLatin1String(kTemporaryMarker) +
                           QString::number(::getpid()) + QLatin1Char('-');
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + RandomTail();
        const QByteArray name = QFile::encodeName(path);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            reason = SystemMessage(errno);
            return -1;
        }
        if (::flock(fd, LOCK_EX) != 0) {
            reason = SystemMessage(errno);
            ::unlink(name.constData());
            ::close(fd);
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    reason = SystemMessage(EEXIST);
    return -1;
}

// The new file takes the old one's owner, group and mode; owner and group where the system
// permits (a group member who saves another user's file keeps at least the group).
void TakeOver(int fd, const struct stat* old) {
    if (!old) {
        ::fchmod(fd, 0666 & ~CurrentUmask());
        return;
    }
    if (::fchown(fd, old->st_uid, old->st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old->st_gid);
    ::fchmod(fd, old->st_mode & 07777);
}

void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The file is in place either way; a folder that cannot be synced changes nothing about that.
    ::fsync(fd);
    ::close(fd);
}

// Writes through write into fd; false with the reason.
bool WriteInto(int fd, QString& reason, const std::function<bool(QIODevice&, QString&)>& write) {
    TFdOutput out(fd);
    out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    bool ok = false;
    try {
        ok = write(out, reason);
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("not enough memory");
        ok = false;
    }
    // The last collected bytes are written here; a failure of that write must not let a short
    // file replace the old one.
    if (ok && !out.Flush()) {
        reason = out.errorString();
        ok = false;
    }
    return ok;
}

} // namespace

void SetNotRegularFileReason(QString (*reason)()) {
    NotRegularFileReason.store(reason);
}

namespace {

// One file of a write: its temporary file, written and synced, waiting to replace the file.
class TPendingFile {
public:
    TPendingFile() = default;
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;
    ~TPendingFile() { Abandon(); }

    // Creates the temporary file and fills it through write; false with the reason.
    bool Write(const QString& fileName, QString& reason,
               const std::function<bool(QIODevice&, QString&)>& write) {
        if (fileName.isEmpty()) {
            reason = QStringLiteral("no file name");
            return false;
        }
        FTarget = ReplacedFile(fileName);
        const QByteArray targetName = QFile::encodeName(FTarget);
        struct stat old {};
        const bool exists = ::stat(targetName.constData(), &old) == 0;
        if (exists && !S_ISREG(old.st_mode)) {
            // Never opened: a pipe would block, a device be written to.
            reason = S_ISDIR(old.st_mode) ? SystemMessage(EISDIR) : NotRegularFile();
            return false;
        }
        if (exists && ::access(targetName.constData(), W_OK) != 0) {
            reason = SystemMessage(errno);
            return false;
        }
        const QFileInfo info(FTarget);
        FFolder = info.absolutePath();
        const QString stem = TemporaryStem(FFolder, info.fileName());
        RemoveStaleTemporaries(FFolder, stem);
        QString temporary;
        FFd = CreateTemporary(FFolder, stem, temporary, reason);
        if (FFd < 0)
            return false;
        FTemporary = temporary;
        if (!WriteInto(FFd, reason, write))
            return false;
        TakeOver(FFd, exists ? &old : nullptr);
        if (::fsync(FFd) != 0) {
            reason = SystemMessage(errno);
            return false;
        }
        return true;
    }

    // Renames the temporary file over the file and syncs the folder.
    bool Commit(QString& reason) {
        if (::rename(QFile::encodeName(FTemporary).constData(),
                     QFile::encodeName(FTarget).constData()) != 0) {
            reason = SystemMessage(errno);
            return false;
        }
        FTemporary.clear();
        SyncFolder(FFolder);
        Close();
        return true;
    }

private:
    void Abandon() {
        if (!FTemporary.isEmpty())
            ::unlink(QFile::encodeName(FTemporary).constData());
        FTemporary.clear();
        Close();
    }
    // The lock goes with the descriptor, after the temporary file is renamed or removed.
    void Close() {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }

    QString FTarget;
    QString FFolder;
    QString FTemporary;
    int FFd = -1;
};

} // namespace

bool WriteFilesAtomically(const std::vector<TFileWrite>& files, QString& failedFile,
                          QString& reason) {
    std::vector<std::unique_ptr<TPendingFile>> pending;
    for (const TFileWrite& f : files) {
        pending.push_back(std::make_unique<TPendingFile>());
        if (!pending.back()->Write(f.FileName, reason, f.Write)) {
            failedFile = f.FileName;
            return false;
        }
    }
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (!pending[i]->Commit(reason)) {
            failedFile = files[i].FileName;
            return false;
        }
    return true;
}

bool WriteFileAtomically(const QString& fileName, QString& reason,
                         const std::function<bool(QIODevice&, QString&)>& write) {
    QString failed;
    return WriteFilesAtomically({{fileName, write}}, failed, reason);
}
