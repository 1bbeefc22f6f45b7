/*
 * Keeps one TProgramInfo for the process and writes the common header sections from it. Current()
 * builds it on the first call and keeps it in a function-local static. Whether FileName comes from
 * the running executable or from the fixed fallback name therefore depends on whether a
 * QCoreApplication existed at that first call.
 */
#include "texts/IniHeader.h"

#include "base/BuildVersion.h"
#include "base/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

TProgramInfo StartInfo() {
    TProgramInfo info;
    info.Name = QStringLiteral("Tessarin");
    const bool app = QCoreApplication::instance() != nullptr;
    info.FileName = app ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                        : QStringLiteral("tessarin");
    info.Maker = QStringLiteral("Tessarin-Projekt");
    info.Copyright = QStringLiteral("Copyright (C) 2025 Tessarin-Projekt");
    return info;
}

} // namespace

TProgramInfo& TProgramInfo::Current() {
    static TProgramInfo info = StartInfo();
    return info;
}

QString TProgramInfo::Version() const {
    return BuildVersion();
}

QString TProgramInfo::Build() const {
    return BuildCommit();
}

void WriteIniHeader(TIniFile& ini, const QString& language) {
    const TProgramInfo& info = TProgramInfo::Current();
    ini.WriteQuoted(QStringLiteral("Copyright"), QStringLiteral("Programm"), info.FileName);
    ini.WriteQuoted(QStringLiteral("Copyright"), QStringLiteral("Hersteller"), info.Maker);
    const QString version = QStringLiteral("Version");
    ini.WriteQuoted(version, QStringLiteral("LegalCopyright"), info.Copyright);
    ini.WriteString(version, QStringLiteral("Version"), info.Version());
    ini.WriteString(version, QStringLiteral("Build"), info.Build());
    ini.WriteString(version, QStringLiteral("Store"), QLatin1String(kStoreStamp));
    ini.WriteString(version, QStringLiteral("Language"), QLatin1String(kLanguageStamp));
    // Without a language no Program key is written, as when NewLanguage gives a new language file
    // its header.
    if (!language.isEmpty())
        ini.WriteQuoted(QStringLiteral("Program"), QStringLiteral("Language"), language);
}
