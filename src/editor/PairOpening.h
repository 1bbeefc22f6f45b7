#pragma once

#include "base/BandPool.h"
#include "editor/PairCandidate.h"
#include "editor/VerzeichnisSetup.h"

#include <QString>

#include <future>

class TDataModuleMain;
class TIniFile;

// Opening and leaving image pairs. Every way to another pair — next and previous, the folder
// window, a work-state file (opened, dropped, named on the command line, from the recent list),
// the pair of the start-up — is one switch in three steps:
//   1. finish the open pair: its painting queue is worked off onto it, the person is asked about
//      its depth map, its work-state file is written (the close query);
//   2. load the new pair aside: name it (the folder window, the lists, the work-state file with
//      its folders), decode both pictures, read the state files it starts from and decide any
//      refusal — touching nothing of the open pair;
//   3. swap it in.
// A refusal, failure or cancel in step 2 leaves the open pair exactly as it was: its pictures,
// its state, its history and its marks (a depth-map change declined in step 1 is pending again,
// since the pair was not left after all). Nothing of the refused pair is written. A failure in
// step 3 puts the open pair back from a snapshot taken before; only if that fails too, no pair is
// open. Every failure is reported; nothing escapes the switch.
//
// A new pair starts from the defaults of the settings file, then the work-state file opened by
// the person, then its own work-state file. In series mode the next frame of the same size
// without a file of its own takes the state of the frame just left; that state is pending there.
class TPairOpening {
public:
    explicit TPairOpening(TDataModuleMain& dm);

    // The one switch. True when the requested pair is open afterwards.
    bool Switch(const TPairRequest& request);

    void OpenMonoTMap();
    // vetoed: a panel refused to close; the result is then false whatever the pair says.
    // abandoned (when given) tells whether the person dropped the depth-map change.
    bool CanClosePicture(bool canClose, bool vetoed = false, bool* abandoned = nullptr);
    bool CloseQuery(bool programClose, bool* abandoned = nullptr);

    void EinzelOpen();
    void StepBild(int delta);
    bool PrevEnabled() const;
    bool NextEnabled() const;
    bool LoadDMap(const QString& fileName);
    void FileOpenDMap();
    void OpenRecentFile(const QString& fileName);
    // The pair of a folder set-up made elsewhere (the command line, the sample pair).
    bool OpenPair(const TVerzeichnisSetup& setup);

    // The layer panels' captions of the open pair in the current language.
    void ShowLayerCaptions();

    // True while a pair is open that was opened from these files.
    bool HasOpenPair() const { return FHasOpenPair; }

private:
    bool NamePair(const TPairRequest& request, TPairCandidate& next);
    bool LoadAside(const TPairRequest& request, TPairCandidate& next);
    // Reads a state file aside; false when it is of a newer format and the person declined.
    bool ReadState(const QString& fileName, bool full, TPairCandidate& next);
    // Series mode: where the carried masks and points move along the motion to the next frame.
    void PlanMotion(TPairCandidate& next);
    // The history's start and the move after it, as one undo step.
    void FollowMotion(const TPairCandidate& next);
    // The caption while the pair named tmapFile loads.
    void ShowOpening(const QString& tmapFile);
    void KeepOpenPair(const TPairRequest& request, bool abandoned);
    // swapped tells, across a failure, whether the candidate holds the open pair's pictures.
    void SwapPictures(TPairCandidate& next, bool& swapped);
    void TakeIn(TPairCandidate& next, bool& swapped);
    void PutBack(const TIniFile& state, const TVerzeichnisSetup& setup, const QStringList& maskIds,
                 TPairCandidate& next, bool& swapped);
    void Complete(const TPairRequest& request, const TPairCandidate& next);
    // The two folder lists at the pair the set-up names.
    void PointMonitors();
    // The view's part of the pair in place: overlays, edges, preview, captions. `prepared`: the
    // candidate just taken in, whose topographic map is used when its lines still hold.
    void Present(TPairCandidate* prepared = nullptr);
    void NoPair();
    void ClearPair();
    void ShowLayerCaptions(const QString& monoFile, const QString& tmapFile);
    void Finish();
    // Frees the pictures the candidate holds after a switch (the previous pair's).
    void Release(TPairCandidate& next);

    TDataModuleMain& FDm;
    TVerzeichnisSetup FOpenedSetup; // the folder set-up of the pair that is open
    bool FHasOpenPair = false;
    // One worker for the contour lines worked out on the depth map's thread while the mono
    // picture decodes: the decoder keeps the other processor, and the shared pool stays the UI
    // thread's. Only that thread runs it, during a switch; switches never overlap.
    TBandPool FAsidePool{1};
    // The previous pair's pictures being freed (its destructor waits for that).
    std::future<void> FRelease;
};
