#pragma once

#include "editor/VerzeichnisSetup.h"

#include <QString>

class TDataModuleMain;

// Opening and leaving image pairs: the pair named by the folder set-up, the close query with
// the save question, the next and previous pair of the two folder lists, the folder dialog and
// work-state files.
//
// A pair is refused (a file that cannot be decoded, or mono image and depth map of different
// sizes) before anything of it is read, on one path: the pair that was open before is opened
// again from its files (its edits were saved or dropped by the close query), or, with none, no
// pair is open and the set-up names no files. So the program never shows one pair under another
// pair's file names, and nothing of a refused pair can be edited, marked or written.
//
// Leaving a pair puts the defaults of the settings file in place for the next one, unless the
// series mode is on and the next pair comes by next/previous or the folder set-up: then the
// work state of the pair just left stays (masks, presets, planes, points, auto-save). Either
// way a pair with a work-state file of its own opens from that file. A pair that took over the
// state has it pending (as a mask change): its first save, or leaving it, writes its own file.
class TPairOpening {
public:
    explicit TPairOpening(TDataModuleMain& dm);

    void OpenMonoTMap();
    // vetoed: a panel refused to close; the result is then false whatever the pair says.
    bool CanClosePicture(bool canClose, bool vetoed = false);
    bool CloseQuery(bool programClose);

    void EinzelOpen();
    void StepBild(int delta);
    bool PrevEnabled() const;
    bool NextEnabled() const;
    bool LoadDMap(const QString& fileName);
    void FileOpenDMap();
    void OpenRecentFile(const QString& fileName);

    // The layer panels' captions of the open pair in the current language.
    void ShowLayerCaptions();

    // True while a pair is open that was opened from these files.
    bool HasOpenPair() const { return FHasOpenPair; }

private:
    void ClearPair();
    void ShowLayerCaptions(const QString& monoFile, const QString& tmapFile);
    void Finish();
    void RefusePair();
    // The close query before another pair of the series: in series mode the state stays.
    bool CloseQueryForNextPair();

    TDataModuleMain& FDm;
    TVerzeichnisSetup FOpenedSetup; // the folder set-up of the pair that is open
    bool FHasOpenPair = false;
    bool FReopening = false;
    bool FRefused = false; // set when a pair was refused (LoadDMap puts its batch settings back)
    bool FCarryWorkState = false; // while leaving a pair for the next one in series mode
    bool FCarriedState = false;   // the state in place is the left pair's, for the next one
};
