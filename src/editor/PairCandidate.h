#pragma once

#include "base/Bitmap32.h"
#include "base/IniFile.h"
#include "editor/VerzeichnisSetup.h"
#include "files/Grey16Plane.h"
#include "masks/MaskMotion.h"

#include <QString>
#include <QStringList>

#include <vector>

// The way to another pair, as the pair switch takes it.
enum class TPairRoute {
    InPlace,      // the pair the folder set-up names now (start-up): no close query, no reset
    Setup,        // the pair of a set-up made by the caller (command line, sample)
    FolderDialog, // the pair the person chooses in the folder window
    Step,         // the next or previous pair of the two folder lists
    WorkState,    // a work-state file: its pair, folders, state and batch settings
};

struct TPairRequest {
    explicit TPairRequest(TPairRoute route) : Route(route) {}

    TPairRoute Route;
    int Delta = 0;             // Step: +1 next, -1 previous
    QString WorkStateFile;     // WorkState
    TVerzeichnisSetup Setup;   // Setup
    bool SeriesMode = false;   // carry the work state to a frame of the same size
    bool FollowMotion = false; // and move its masks and points along the motion
};

// One file whose state a new pair starts from, read and checked before anything is swapped.
struct TStateSource {
    TIniFile Ini;
    bool Full = false; // a work-state file opened by the person: its batch settings come too
};

// The next pair, loaded aside: everything it needs, decoded and read while the open pair stays
// as it was. Nothing here refers to the controller's state.
struct TPairCandidate {
    TVerzeichnisSetup Setup;
    bool Exists = false; // both files named and found; otherwise the result is "no pair"
    Bitmap32 Mono;
    Bitmap32 Depth;
    TGrey16Plane Depth16;
    // The topographic map of Depth with the lines TopoDivisor (0: none), worked out while the
    // mono picture decoded; taken in place of a new computation when the divisor still holds.
    Bitmap32 Topo;
    int TopoDivisor = 0;
    // Applied in order: the defaults, a work-state file opened by the person, the pair's own.
    std::vector<TStateSource> States;
    // The open pair's state goes on to this pair (series mode); it is pending there.
    bool Carried = false;
    // Where the carried masks and points move to along the motion (empty when they stay), or
    // why the motion could not be followed.
    TMotionPlan Motion;
    QString MotionFailure;
    // Work-state files read for this pair, for the recent list once the pair is in place.
    QStringList ReadFiles;
};
