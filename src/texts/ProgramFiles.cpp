#include "texts/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {

QMutex& BaseLock() {
    static QMutex lock;
    return lock;
}

QString& BaseStore() {
    static QString base;
    return base;
}

QString ExecutablePath() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QDir::current().absoluteFilePath(QStringLiteral("tessarin"));
}

QString DefaultConfigFolder() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : config) +
           QStringLiteral("/tessarin");
}

} // namespace

QString TProgramFiles::BasePathFor(const QString& executablePath, const QString& configFolder) {
    const QFileInfo exe(executablePath);
    // Only the last suffix is the extension ("tessarin" has none, "Tessarin.exe" has ".exe").
    QString stem = exe.fileName();
    const qsizetype dot = stem.lastIndexOf(u'.');
    if (dot > 0)
        stem.truncate(dot);
    const QFileInfo folder(exe.absolutePath());
    if (folder.isDir() && folder.isWritable())
        return exe.absolutePath() + u'/' + stem;
    QDir().mkpath(configFolder);
    return configFolder + u'/' + stem;
}

QString TProgramFiles::BasePath() {
    QMutexLocker locker(&BaseLock());
    QString& base = BaseStore();
    if (base.isEmpty())
        base = BasePathFor(ExecutablePath(), DefaultConfigFolder());
    return base;
}

void TProgramFiles::SetBasePath(const QString& basePath) {
    QMutexLocker locker(&BaseLock());
    BaseStore() = basePath;
}

QString TProgramFiles::SettingsFile() {
    return BasePath() + QStringLiteral(".INI");
}

QString TProgramFiles::LanguageFile(const QString& language) {
    return BasePath() + u'_' + language + QStringLiteral(".INI");
}

QString TProgramFiles::LanguageName(const QString& languageFile) {
    QString name = QFileInfo(languageFile).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name.mid(name.lastIndexOf(u'_') + 1);
}

QStringList TProgramFiles::LanguageFiles() {
    const QFileInfo base(BasePath());
    const QDir folder(base.absolutePath());
    const QString pattern = base.fileName() + QStringLiteral("_*.INI");
    QStringList files;
    // Folders, hidden, special and read-only files are no language files of this program; the
    // built-in ones and those made here are always writable.
    const auto entries = folder.entryInfoList({pattern}, QDir::Files | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        if (!info.isFile() || info.isHidden() || info.isSymLink() ||
            !(info.permissions() & QFileDevice::WriteOwner))
            continue;
        // The pattern matches case-insensitively on some systems; the name rule does not.
        if (!info.fileName().endsWith(QStringLiteral(".INI")))
            continue;
        files << info.absoluteFilePath();
    }
    return files;
}
