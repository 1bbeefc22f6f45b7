/*
 * Creates the two checkable actions, parented to the controller, and stores them with the recent
 * files in the settings file's "Program" section. Checking the series mode enables the motion
 * action through the toggled connection, and unchecking disables it. FollowMotion additionally
 * requires the series mode, so a stored true has no effect while the series mode is off.
 */
#include "editor/ProgramSettings.h"

#include "base/IniFile.h"

#include <QAction>

namespace {

const QString kSection = QStringLiteral("Program");
const QString kSeriesMode = QStringLiteral("SeriesMode");
const QString kFollowMotion = QStringLiteral("FollowMotion");

} // namespace

TProgramSettings::TProgramSettings(QObject* controller)
    : FSeriesMode(
          new QAction(QStringLiteral("Arbeitsstand auf nächstes Bild übernehmen"), controller)) {
    FSeriesMode->setObjectName(QStringLiteral("ActionSerienModus"));
    FSeriesMode->setCheckable(true);
    FFollowMotion = new QAction(QStringLiteral("Masken der Bewegung folgen lassen"), controller);
    FFollowMotion->setObjectName(QStringLiteral("ActionMaskenFolgen"));
    FFollowMotion->setCheckable(true);
    // Starts disabled to match the unchecked series mode, because toggled fires only on a change.
    FFollowMotion->setEnabled(false);
    QObject::connect(FSeriesMode, &QAction::toggled, FFollowMotion, &QAction::setEnabled);
}

bool TProgramSettings::SeriesMode() const {
    return FSeriesMode->isChecked();
}

bool TProgramSettings::FollowMotion() const {
    return SeriesMode() && FFollowMotion->isChecked();
}

void TProgramSettings::ReadFromIni(const TIniFile& ini) {
    FRecentFiles.ReadFromIni(ini);
    // If this changes the check state, toggled also enables or disables the motion action.
    FSeriesMode->setChecked(ini.ReadBool(kSection, kSeriesMode, false));
    FFollowMotion->setChecked(ini.ReadBool(kSection, kFollowMotion, false));
}

void TProgramSettings::WriteToIni(TIniFile& ini) const {
    FRecentFiles.WriteToIni(ini);
    ini.WriteBool(kSection, kSeriesMode, SeriesMode());
    // The motion action's own check state is written, not FollowMotion(), so the choice survives a
    // period with the series mode off.
    ini.WriteBool(kSection, kFollowMotion, FFollowMotion->isChecked());
}
