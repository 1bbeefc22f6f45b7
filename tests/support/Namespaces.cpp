/*
 * Wraps the Linux mount and credential calls that tests use. PrivateMounts moves the calling
 * thread into a mount namespace of its own, once, and caches the outcome. MountTmpfs, BindReadOnly
 * and Unmount then change only that private table. RunAsUser runs a function in a forked child
 * under other ids. Each failure is reported as text built from errno.
 */
#include "support/Namespaces.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// It must be called right after the failing call, before anything else can change errno.
QString Reason(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

bool PrivateMounts(QString& why) {
    // Because done and failure are static, only the first call tries; every later call repeats the
    // first result, success or failure.
    static bool done = false;
    static QString failure;
    if (!done) {
        done = true;
        // unshare(CLONE_NEWNS) is allowed in a threaded process: only this thread moves. Making
        // every mount private keeps what the tests mount away from the system's table.
        if (::unshare(CLONE_NEWNS) != 0)
            failure = Reason("no mount namespace of its own");
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            failure = Reason("the mounts cannot be made private");
    }
    why = failure;
    return failure.isEmpty();
}

bool MountTmpfs(const QString& folder, qint64 bytes, QString& why) {
    // For example, bytes 1048576 gives "size=1048576,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) ==
        0)
        return true;
    why = Reason("tmpfs cannot be mounted");
    return false;
}

bool BindReadOnly(const QString& folder, QString& why) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
        why = Reason("the folder cannot be bound");
        return false;
    }
    // A bind mount becomes read-only only through a second remount; if that remount fails, the
    // bind is undone so the folder is left as it was.
    if (::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
        0) {
        why = Reason("the bound folder cannot be made read-only");
        ::umount(path.constData());
        return false;
    }
    return true;
}

bool Unmount(const QString& folder) {
    return ::umount(QFile::encodeName(folder).constData()) == 0;
}

int RunAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
              const std::function<int()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Groups are set first, then the gid, then the uid, since once setuid drops the superuser
        // the groups can no longer be changed; exit 99 reports that the switch failed.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
            ::setuid(uid) != 0)
            ::_exit(99);
        ::_exit(work());
    }
    int status = 0;
    if (pid < 0)
        return -1;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
