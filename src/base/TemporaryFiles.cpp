#include "base/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ".tsn-save-" + up to ten digits of a process id + "-" + six letters or digits.
constexpr int kSuffixRoom = 10 + 10 + 1 + 6;
// "~" + eight hexadecimal digits that mark a shortened name.
constexpr int kHashRoom = 9;

} // namespace

QString TemporaryStem(const QString& folder, const QString& name) {
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    const qsizetype room = (longest > 0 ? qsizetype(longest) : 255) - kSuffixRoom;
    const QByteArray bytes = QFile::encodeName(name);
    if (bytes.size() <= room)
        return name;
    std::uint32_t hash = 2166136261u; // FNV-1a: the same for a name in every run
    for (const char c : bytes)
        hash = (hash ^ std::uint8_t(c)) * 16777619u;
    qsizetype cut = std::max<qsizetype>(room - kHashRoom, 0);
    while (cut > 0 && (std::uint8_t(bytes[cut]) & 0xC0) == 0x80) // not inside a UTF-8 character
        --cut;
    return QFile::decodeName(bytes.left(cut)) + QStringLiteral("~%1").arg(hash, 8, 16, QChar(u'0'));
}

namespace {

// Takes the lock of a temporary file; -1 when it is held, or the file is gone, no regular file
// or not this user's to open.
int LockedIfStale(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct TCandidate {
    QString Path;
    QString Target;
};

// The temporary files of each folder as the folder's first listing in this run found them.
class TListings {
public:
    template <typename F> void With(const QString& folder, F&& use) {
        const QString key = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        QMutexLocker locker(&FLock);
        auto it = FFolders.find(key);
        if (it == FFolders.end())
            it = FFolders.insert(key, List(key));
        use(*it);
    }

private:
    static std::vector<TCandidate> List(const QString& folder) {
        static const QRegularExpression pattern(
            QStringLiteral("^(.+)\\.tsn-save-(\\d{1,10})-[A-Za-z0-9]{6}$"));
        std::vector<TCandidate> found;
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!name.contains(QLatin1String(kTemporaryMarker)))
                continue;
            const QRegularExpressionMatch m = pattern.match(name);
            if (m.hasMatch())
                found.push_back({dir.filePath(name), m.captured(1)});
        }
        return found;
    }

    QMutex FLock;
    QHash<QString, std::vector<TCandidate>> FFolders;
};

TListings& Listings() {
    static TListings listings;
    return listings;
}

} // namespace

// Those still written stay listed: their writer may yet be killed.
void RemoveStaleTemporaries(const QString& folder, const QString& stem) {
    Listings().With(folder, [&](std::vector<TCandidate>& candidates) {
        std::erase_if(candidates, [&](const TCandidate& c) {
            if (c.Target != stem)
                return false;
            const int fd = LockedIfStale(c.Path);
            if (fd < 0)
                return !QFileInfo::exists(c.Path);
            ::unlink(QFile::encodeName(c.Path).constData());
            ::close(fd);
            return true;
        });
    });
}

std::vector<TStaleTemporary> StaleTemporaryFiles(const QString& folder) {
    std::vector<TStaleTemporary> stale;
    Listings().With(folder, [&](std::vector<TCandidate>& list) {
        for (const TCandidate& c : list)
            if (const int fd = LockedIfStale(c.Path); fd >= 0) {
                ::close(fd);
                stale.push_back({c.Path, c.Target});
            }
    });
    return stale;
}

void RemoveStaleTemporaryFiles(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString folder = info.absolutePath();
    RemoveStaleTemporaries(folder, TemporaryStem(folder, info.fileName()));
}
