#include "editor/ProgramSettings.h"

#include "base/IniFile.h"

#include <QAction>

namespace {

const QString kSection = QStringLiteral("Program");
const QString kSeriesMode = QStringLiteral("SeriesMode");

} // namespace

TProgramSettings::TProgramSettings(QObject* controller)
    : FSeriesMode(
          new QAction(QStringLiteral("Arbeitsstand auf nächstes Bild übernehmen"), controller)) {
    FSeriesMode->setObjectName(QStringLiteral("ActionSerienModus"));
    FSeriesMode->setCheckable(true);
}

bool TProgramSettings::SeriesMode() const {
    return FSeriesMode->isChecked();
}

void TProgramSettings::ReadFromIni(const TIniFile& ini) {
    FRecentFiles.ReadFromIni(ini);
    FSeriesMode->setChecked(ini.ReadBool(kSection, kSeriesMode, false));
}

void TProgramSettings::WriteToIni(TIniFile& ini) const {
    FRecentFiles.WriteToIni(ini);
    ini.WriteBool(kSection, kSeriesMode, SeriesMode());
}
