#pragma once

#include "editor/RecentFiles.h"

class QAction;
class QObject;
class TIniFile;

// What only the settings file keeps, never a work-state file: the recent work-state files and
// the series mode. Read once at start (a pair's change must not reset them to the file's older
// values), written with every write of the settings file.
//
// The series mode "Arbeitsstand auf nächstes Bild übernehmen" (off by default): a pair opened
// by next/previous or through the folder set-up that has no work-state file of its own starts
// from the work state of the pair just left instead of the defaults. Its action is the
// controller's ("ActionSerienModus", for its language-file section) but none of the persisted
// action lists', whose check states every work-state file would carry and restore.
//
// "Masken der Bewegung folgen lassen" (off by default, "ActionMaskenFolgen"), usable in series
// mode only: the carried masks and measurement points move along the motion from the frame
// left to the frame opened.
class TProgramSettings {
public:
    explicit TProgramSettings(QObject* controller);

    TRecentFiles& RecentFiles() { return FRecentFiles; }
    QAction* SeriesModeAction() const { return FSeriesMode; }
    bool SeriesMode() const;
    QAction* FollowMotionAction() const { return FFollowMotion; }
    // On only together with the series mode.
    bool FollowMotion() const;

    void ReadFromIni(const TIniFile& ini);
    void WriteToIni(TIniFile& ini) const;

private:
    TRecentFiles FRecentFiles;
    QAction* FSeriesMode;
    QAction* FFollowMotion;
};
