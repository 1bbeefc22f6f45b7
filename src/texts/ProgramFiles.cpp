/*
 * Decides where settings and language files live and keeps the answer in one TProgramPlaces shared
 * by the process. Places() fills it lazily, under PlacesLock, whenever SettingsFile is empty, from
 * the executable path and the XDG base folders. SetBasePath and SetPlaces replace it under the
 * same lock. Every other path derives from DataStem and SharedStem, and LanguageFiles merges the
 * user's language files with the shared ones.
 */
#include "texts/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex& PlacesLock() {
    static QMutex lock;
    return lock;
}

// Empty until first asked for or set.
TProgramPlaces& PlacesStore() {
    static TProgramPlaces places;
    return places;
}

// Without a QCoreApplication the path is a fixed name in the current folder, so PlacesFor still
// gets a folder to look beside.
QString ExecutablePath() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QDir::current().absoluteFilePath(QStringLiteral("tessarin"));
}

QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return home;
    // Without HOME (services, sudo -i, cron) the passwd entry knows it.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when there is no fixed limit, and the buffer is then 16384 bytes. The
    // root folder is the last resort.
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && QDir::isAbsolutePath(QFile::decodeName(found->pw_dir)))
        return QFile::decodeName(found->pw_dir);
    return QDir::rootPath();
}

} // namespace

QString TProgramFiles::UserFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // Relative values are ignored: XDG_CONFIG_HOME=cfg with HOME=/h gives /h/.config. cleanPath
    // drops a trailing slash.
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(HomeFolder() + u'/' + fallback);
}

bool TProgramFiles::MakeFolder(const QString& folder, QString& reason) {
    const auto made = [&] {
        return ::mkdir(QFile::encodeName(folder).constData(), 0777) == 0 ? 0 : errno;
    };
    int error = made();
    if (error == ENOENT) {
        // A missing folder above is made first; what refuses it is the reason.
        const QFileInfo info(folder);
        // The recursion stops at the root, where absolutePath equals absoluteFilePath.
        if (info.absolutePath() != info.absoluteFilePath() &&
            !MakeFolder(info.absolutePath(), reason))
            return false;
        error = made();
    }
    // EEXIST counts as success only for a folder. A plain file of that name fails with the
    // system's text for EEXIST.
    if (error == 0 || (error == EEXIST && QFileInfo(folder).isDir()))
        return true;
    reason = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

QString TProgramFiles::FolderProblem() {
    return Places().Problem;
}

TProgramPlaces TProgramFiles::PlacesFor(const QString& executablePath, const QString& configHome,
                                        const QString& dataHome) {
    const QFileInfo exe(executablePath);
    // Only the last suffix is the extension ("tessarin" has none, "Tessarin.exe" has ".exe").
    QString stem = exe.fileName();
    const qsizetype dot = stem.lastIndexOf(u'.');
    // dot > 0 keeps a name that only starts with a dot whole: ".tessarin" stays ".tessarin".
    if (dot > 0)
        stem.truncate(dot);
    TProgramPlaces places;
    const QString besideProgram = exe.absolutePath() + u'/' + stem;
    // A portable install returns at once: no shared stem is set and no folder is made.
    if (QFileInfo(besideProgram + QStringLiteral(".INI")).isFile()) {
        places.SettingsFile = besideProgram + QStringLiteral(".INI");
        places.DataStem = besideProgram;
        places.Portable = true;
        return places;
    }
    const QString name = QStringLiteral("tessarin");
    const QString sharedFolder = exe.absolutePath() + QStringLiteral("/../share/") + name;
    if (QFileInfo(sharedFolder).isDir())
        places.SharedStem = QDir::cleanPath(sharedFolder) + u'/' + name;
    const QString configFolder = configHome + u'/' + name;
    const QString dataFolder = dataHome + u'/' + name;
    // The data folder is tried only when the config folder was made. Either failure leaves its
    // reason in Problem, and the paths are set anyway.
    if (MakeFolder(configFolder, places.Problem))
        MakeFolder(dataFolder, places.Problem);
    places.SettingsFile = configFolder + u'/' + name + QStringLiteral(".INI");
    places.DataStem = dataFolder + u'/' + name;
    return places;
}

const TProgramPlaces& TProgramFiles::Places() {
    QMutexLocker locker(&PlacesLock());
    TProgramPlaces& places = PlacesStore();
    // An empty SettingsFile means nothing is decided yet, so after SetBasePath with an empty path
    // the next call decides again.
    if (places.SettingsFile.isEmpty())
        places =
            PlacesFor(ExecutablePath(), UserFolder("XDG_CONFIG_HOME", QStringLiteral(".config")),
                      UserFolder("XDG_DATA_HOME", QStringLiteral(".local/share")));
    return places;
}

void TProgramFiles::SetBasePath(const QString& basePath) {
    QMutexLocker locker(&PlacesLock());
    TProgramPlaces& places = PlacesStore();
    places = TProgramPlaces();
    if (basePath.isEmpty())
        return;
    places.SettingsFile = basePath + QStringLiteral(".INI");
    places.DataStem = basePath;
    places.Portable = true;
}

void TProgramFiles::SetPlaces(const TProgramPlaces& places) {
    QMutexLocker locker(&PlacesLock());
    PlacesStore() = places;
}

QString TProgramFiles::BasePath() {
    return Places().DataStem;
}

QString TProgramFiles::SettingsFile() {
    return Places().SettingsFile;
}

QString TProgramFiles::SampleProjectFolder() {
    // For DataStem /d/tessarin/tessarin this gives /d/tessarin/Beispiel.
    return QFileInfo(BasePath()).absolutePath() + QStringLiteral("/Beispiel");
}

QString TProgramFiles::LanguageFile(const QString& language) {
    return BasePath() + u'_' + language + QStringLiteral(".INI");
}

QString TProgramFiles::LanguageName(const QString& languageFile) {
    QString name = QFileInfo(languageFile).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    // /d/tessarin_Deutsch.INI gives Deutsch. Without an underscore, lastIndexOf gives -1 and
    // mid(0) keeps the whole name, so /d/notes.INI gives notes.
    return name.mid(name.lastIndexOf(u'_') + 1);
}

namespace {

// Regular, visible files stem + "_*.INI" of a folder, in the order the folder lists them;
// writableOnly leaves out read-only ones.
QStringList LanguageFilesOf(const QString& stem, bool writableOnly) {
    const QFileInfo base(stem);
    const QDir folder(base.absolutePath());
    const QString pattern = base.fileName() + QStringLiteral("_*.INI");
    QStringList files;
    // Sorted by name ignoring case; symbolic links are skipped as well.
    const auto entries = folder.entryInfoList({pattern}, QDir::Files | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        if (!info.isFile() || info.isHidden() || info.isSymLink() ||
            (writableOnly && !(info.permissions() & QFileDevice::WriteOwner)))
            continue;
        // The pattern matches case-insensitively on some systems; the name rule does not.
        if (!info.fileName().endsWith(QStringLiteral(".INI")))
            continue;
        files << info.absoluteFilePath();
    }
    return files;
}

} // namespace

QString TProgramFiles::LanguageFileToRead(const QString& language) {
    const QString own = LanguageFile(language);
    const QString shared = Places().SharedStem;
    // The user's own path is also returned when no shared file exists, so callers may get a path
    // that does not exist yet.
    if (QFileInfo(own).isFile() || shared.isEmpty())
        return own;
    const QString other = shared + u'_' + language + QStringLiteral(".INI");
    return QFileInfo(other).isFile() ? other : own;
}

QStringList TProgramFiles::LanguageFiles() {
    // Folders, hidden, special and read-only files of the user's folder are no language files of
    // this program; the built-in ones and those made here are always writable.
    QStringList files = LanguageFilesOf(BasePath(), true);
    const QString shared = Places().SharedStem;
    if (shared.isEmpty())
        return files;
    QStringList names;
    for (const QString& f : files)
        names << LanguageName(f);
    // A shared file is added only when no user file has its language name; the comparison is
    // case-sensitive.
    for (const QString& f : LanguageFilesOf(shared, false))
        if (!names.contains(LanguageName(f)))
            files << f;
    return files;
}
