// The one file writer against other users, other writers and the file system's limits.

#include "base/AtomicFileWrite.h"
#include "base/IniFile.h"
#include "support/ChildProcess.h"
#include "support/Namespaces.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteText(const QString& file, const QByteArray& text, QString* reason = nullptr,
               const std::function<void()>& during = {}) {
    QString why;
    const bool ok = WriteFileAtomically(file, why, [&](QIODevice& f, QString& r) {
        if (f.write(text) != text.size()) {
            r = f.errorString();
            return false;
        }
        if (during)
            during();
        return true;
    });
    if (reason)
        *reason = why;
    return ok;
}

QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct stat Stat(const QString& file) {
    struct stat st {};
    ::lstat(QFile::encodeName(file).constData(), &st);
    return st;
}

QStringList Temporaries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".tsn-save-");
}

QString SystemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The tool is installed and does its work here (a container may forbid it).
bool Runs(const QString& program, const QStringList& args) {
    return QFileInfo(program).isExecutable() &&
           RunChild(program, args, QProcessEnvironment::systemEnvironment(), 10000).ExitCode == 0;
}

// The test folder, opened to other users; empty when a folder above it is closed to them.
QString OpenFolder(const TTestDir& dir) {
    for (QString p = dir.path(); !p.isEmpty() && p != "/"; p = QFileInfo(p).absolutePath())
        if (!(Stat(p).st_mode & S_IXOTH) && p != dir.path())
            return {};
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    return dir.path();
}

} // namespace

// While it is written the new content is this user's alone: the temporary file is 0600 until it
// is complete and only then takes the old file's mode. A second user trying to open the
// temporaries during many saves of a private file never gets one open.
TEST(AtomicFileWrite, NewContentIsPrivateUntilItIsComplete) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can look at the files as a second user";
    TTestDir dir;
    const QString folder = OpenFolder(dir);
    if (folder.isEmpty())
        GTEST_SKIP() << "the temporary folder is closed to other users";

    const QString shared = folder + "/shared.txt";
    ASSERT_TRUE(WriteText(shared, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0644), 0);
    int seenByOther = -2;
    mode_t modeWhileWritten = 0;
    ASSERT_TRUE(WriteText(shared, "new", nullptr, [&] {
        const QStringList temporaries = Temporaries(folder);
        ASSERT_EQ(temporaries.size(), 1);
        const QString temporary = folder + "/" + temporaries[0];
        modeWhileWritten = Stat(temporary).st_mode & 07777;
        seenByOther = RunAsUser(kNobody, kNogroup, {}, [&] {
            const int fd = ::open(QFile::encodeName(temporary).constData(), O_RDONLY);
            return fd >= 0 ? 1 : errno == EACCES ? 0 : 2;
        });
    }));
    EXPECT_EQ(modeWhileWritten, 0600u);
    EXPECT_EQ(seenByOther, 0);
    EXPECT_EQ(Stat(shared).st_mode & 07777, 0644u) << "the old mode, once complete";

    // A private file saved again and again while the second user keeps trying.
    const QString secret = folder + "/secret.txt";
    ASSERT_TRUE(WriteText(secret, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    const QByteArray stop = QFile::encodeName(folder + "/stop");
    const QByteArray folderName = QFile::encodeName(folder);
    const pid_t spy = ::fork();
    if (spy == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(99);
        int opened = 0;
        while (::access(stop.constData(), F_OK) != 0) {
            DIR* d = ::opendir(folderName.constData());
            if (!d)
                ::_exit(98);
            while (const dirent* e = ::readdir(d)) {
                if (!std::strstr(e->d_name, ".tsn-save-"))
                    continue;
                const int fd = ::openat(::dirfd(d), e->d_name, O_RDONLY);
                if (fd >= 0) {
                    ++opened;
                    ::close(fd);
                }
            }
            ::closedir(d);
        }
        ::_exit(std::min(opened, 97));
    }
    ASSERT_GT(spy, 0);
    const QByteArray content(256 * 1024, 's');
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(WriteText(secret, content));
    ::close(::open(stop.constData(), O_WRONLY | O_CREAT, 0644));
    int status = 0;
    ASSERT_EQ(::waitpid(spy, &status, 0), spy);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves whose new content the second user opened";
    EXPECT_EQ(Stat(secret).st_mode & 07777, 0600u);
}

// Owner and group stay with the file: the superuser saving a user's file, and a member of its
// group saving another user's file (the owner cannot be kept there; the group can).
TEST(AtomicFileWrite, OwnerAndGroupStayAsFarAsTheSystemPermits) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give files to other users";
    TTestDir dir;
    const QString folder = OpenFolder(dir);
    if (folder.isEmpty())
        GTEST_SKIP() << "the temporary folder is closed to other users";
    constexpr gid_t kGroup = 100; // a group nobody is no member of by itself

    const QString users = folder + "/users.txt";
    ASSERT_TRUE(WriteText(users, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(users).constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(users).constData(), 0664), 0);
    ASSERT_TRUE(WriteText(users, "by the superuser"));
    EXPECT_EQ(Stat(users).st_uid, kNobody);
    EXPECT_EQ(Stat(users).st_gid, kNogroup);
    EXPECT_EQ(Stat(users).st_mode & 07777, 0664u);

    const QString team = folder + "/team";
    ASSERT_TRUE(QDir().mkpath(team));
    ASSERT_EQ(::chown(QFile::encodeName(team).constData(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(team).constData(), 0775), 0);
    const QString common = team + "/common.txt";
    ASSERT_TRUE(WriteText(common, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(common).constData(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(common).constData(), 0664), 0);
    const int saved = RunAsUser(kNobody, kNogroup, {kGroup},
                                [&] { return WriteText(common, "by a member") ? 0 : 1; });
    ASSERT_EQ(saved, 0);
    EXPECT_EQ(Read(common), "by a member");
    EXPECT_EQ(Stat(common).st_gid, kGroup);
    EXPECT_EQ(Stat(common).st_mode & 07777, 0664u);
}

// A temporary file is alive while its writer holds its lock, wherever the writer runs: a second
// writer in another PID namespace (where this process's id means nothing) leaves the first one's
// temporary alone in the middle of its write.
TEST(AtomicFileWrite, AWriterInAnotherPidNamespaceLeavesALiveTemporaryAlone) {
    const QString unshare = "/usr/bin/unshare";
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!Runs(unshare, {"-p", "-f", "true"}))
        GTEST_SKIP() << "no PID namespace can be made here (unshare -p -f)";
    TTestDir dir;
    const QString file = dir.path("state.dmap");
    ASSERT_TRUE(WriteText(file, "old"));
    TChildRun second;
    QString reason;
    EXPECT_TRUE(WriteText(file, "first", &reason, [&] {
        second = RunChild(unshare, {"-p", "-f", TSN_WRITE_FILE_PATH, file, "second"}, env, 30000);
    })) << reason.toStdString();
    EXPECT_EQ(second.ExitCode, 0) << second.Err.toStdString();
    EXPECT_EQ(Read(file), "first");
    EXPECT_TRUE(Temporaries(dir.path()).isEmpty());
}

// Judging by the lock, not by the process id in the name: a temporary nobody holds goes, even
// with the id of a running process in its name; a held one stays, even with the id of an ended
// one. The folder is listed once in a run: what turns up later waits for the next run.
TEST(AtomicFileWrite, StaleMeansUnlockedAndTheFolderIsListedOncePerRun) {
    TTestDir dir;
    const QString running = QString::number(::getppid());
    const QString ended = QString::number(EndedProcessId());
    const QString held = dir.path("map.png.tsn-save-" + ended + "-Held00");
    const QString free = dir.path("map.png.tsn-save-" + running + "-Free00");
    const QString other = dir.path("other.png.tsn-save-" + ended + "-Othr00");
    for (const QString& f : {held, free, other})
        ASSERT_TRUE(QFile(f).open(QIODevice::WriteOnly));
    const int lock = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    ASSERT_TRUE(WriteText(dir.path("map.png"), "new"));
    EXPECT_TRUE(QFileInfo::exists(held));
    EXPECT_FALSE(QFileInfo::exists(free));
    EXPECT_TRUE(QFileInfo::exists(other)) << "what another file left waits for that file's save";
    ::close(lock);
    ASSERT_TRUE(WriteText(dir.path("map.png"), "newer"));
    EXPECT_FALSE(QFileInfo::exists(held)) << "its writer has gone";
    ASSERT_TRUE(WriteText(dir.path("other.png"), "x"));
    EXPECT_FALSE(QFileInfo::exists(other));

    const QString later = dir.path("map.png.tsn-save-" + ended + "-Later0");
    ASSERT_TRUE(QFile(later).open(QIODevice::WriteOnly));
    ASSERT_TRUE(WriteText(dir.path("map.png"), "newest"));
    EXPECT_TRUE(QFileInfo::exists(later)) << "the folder was listed again";
}

// Only regular files are replaced: a pipe, a socket and a device (directly or behind a symbolic
// link) are refused with a message, and stay what they were; nothing blocks on the pipe.
TEST(AtomicFileWrite, NonRegularFilesAreRefused) {
    TTestDir dir;
    const QString fifo = dir.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString socketFile = dir.path("socket");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketFile).constData(),
                 sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    QStringList targets{fifo, socketFile};
    // A device of its own, so a writer that got it wrong would replace nothing of the system's.
    const QString device = dir.path("null");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets << device;
    for (const QString& target : QStringList(targets)) {
        const QString link = target + ".INI";
        ASSERT_TRUE(QFile::link(target, link));
        targets << link;
    }
    for (const QString& target : targets) {
        const mode_t type = Stat(QFileInfo(target).canonicalFilePath()).st_mode & S_IFMT;
        QString reason;
        EXPECT_FALSE(WriteText(target, "text", &reason)) << target.toStdString();
        EXPECT_TRUE(reason.contains("regular")) << reason.toStdString();
        EXPECT_EQ(Stat(QFileInfo(target).canonicalFilePath()).st_mode & S_IFMT, type)
            << target.toStdString();
    }
    EXPECT_TRUE(Temporaries(dir.path()).isEmpty());
    ::close(s);
}

// A disk that fills during the write: the system's reason, the old file as it was, no
// temporary left; whether the bytes come in one block or in many, through the settings writer
// too.
TEST(AtomicFileWrite, AFullDiskGivesTheSystemsReason) {
    QString why;
    if (!PrivateMounts(why))
        GTEST_SKIP() << why.toStdString();
    TTestDir dir;
    const QString disk = dir.path("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    if (!MountTmpfs(disk, 64 * 1024, why))
        GTEST_SKIP() << why.toStdString();
    const QString file = disk + "/big.bin";
    ASSERT_TRUE(WriteText(file, "old"));
    const QByteArray big(200 * 1024, 'b');
    for (const qsizetype chunk : {big.size(), qsizetype(4096), qsizetype(1000)}) {
        QString reason;
        const bool ok = WriteFileAtomically(file, reason, [&](QIODevice& f, QString& r) {
            for (qsizetype at = 0; at < big.size(); at += chunk)
                if (f.write(big.constData() + at, std::min(chunk, big.size() - at)) < 0) {
                    r = f.errorString();
                    return false;
                }
            return true;
        });
        EXPECT_FALSE(ok) << chunk;
        EXPECT_EQ(reason.toStdString(), SystemMessage(ENOSPC).toStdString()) << chunk;
        EXPECT_EQ(Read(file), "old") << chunk;
        EXPECT_TRUE(Temporaries(disk).isEmpty()) << chunk;
    }
    TIniFile ini(disk + "/settings.INI");
    for (int i = 0; i < 4000; ++i)
        ini.WriteString("Section", QStringLiteral("Key%1").arg(i), QString(40, 'v'));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(ini.LastError().toStdString(), SystemMessage(ENOSPC).toStdString());
    EXPECT_TRUE(Unmount(disk));
}

// Any name the file system takes can be written, up to 255 bytes, also where the temporary
// file's name has to be shortened inside a character of several bytes; what a killed write of
// such a name left goes with the next write.
TEST(AtomicFileWrite, NamesUpTo255BytesCanBeWritten) {
    TTestDir dir;
    const struct {
        int Ascii;
        QString Tail;
    } cases[] = {{200, ""}, {228, ""}, {229, ""}, {241, ""}, {255, ""}, {212, "äöüßéèê"}};
    for (const auto& c : cases) {
        const QString name = QString(c.Ascii - int(c.Tail.toUtf8().size()), 'n') + c.Tail;
        ASSERT_LE(name.toUtf8().size(), 255);
        const QString file = dir.path(name);
        QStringList during;
        QString reason;
        ASSERT_TRUE(WriteText(file, "first", &reason, [&] { during = Temporaries(dir.path()); }))
            << c.Ascii << " " << reason.toStdString();
        EXPECT_EQ(Read(file), "first");
        ASSERT_EQ(during.size(), 1);
        EXPECT_LE(QFile::encodeName(during[0]).size(), 255);
        EXPECT_TRUE(QString::fromUtf8(QFile::encodeName(during[0])) == during[0])
            << "whole characters";

        // The same name in a folder not yet listed, as a killed write of it would leave it.
        TTestDir other;
        const QString leftover = other.path(during[0].left(during[0].size() - 6) + "Xy12Zw");
        ASSERT_TRUE(QFile(leftover).open(QIODevice::WriteOnly)) << leftover.toStdString();
        ASSERT_TRUE(WriteText(other.path(name), "second"));
        EXPECT_FALSE(QFileInfo::exists(leftover)) << c.Ascii;
    }
}

// The folder is synced after the rename, so the new name survives a power cut (seen in the
// system calls of a writer run under strace).
TEST(AtomicFileWrite, TheFolderIsSyncedAfterTheRename) {
    const QString strace = "/usr/bin/strace";
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!Runs(strace, {"-o", "/dev/null", "true"}))
        GTEST_SKIP() << "strace is not installed or may not trace here";
    // The leak check of a sanitizer build cannot work under a tracer.
    QProcessEnvironment traced = env;
    traced.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    TTestDir dir;
    const QString file = dir.path("backup.png");
    const QString log = dir.path("calls.txt");
    const TChildRun run =
        RunChild(strace,
                 {"-y", "-o", log, "-e", "trace=rename,renameat,renameat2,fsync,fdatasync",
                  TSN_WRITE_FILE_PATH, file, "content"},
                 traced, 30000);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QStringList calls = QString::fromLocal8Bit(Read(log)).split('\n', Qt::SkipEmptyParts);
    qsizetype renamed = -1, folderSynced = -1;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (calls[i].startsWith("rename") && calls[i].contains("backup.png\""))
            renamed = i;
        if (calls[i].startsWith("fsync(") && calls[i].contains("<" + dir.path() + ">") &&
            renamed >= 0)
            folderSynced = i;
    }
    EXPECT_GE(renamed, 0) << calls.join('\n').toStdString();
    EXPECT_GT(folderSynced, renamed) << calls.join('\n').toStdString();
}
