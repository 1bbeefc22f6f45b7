#pragma once

#include <QString>
#include <QStringList>

class TVerzeichnisSetup;

// A work-state file: a name ending in ".dmap" in any letter case.
bool IsWorkStateFile(const QString& fileName);

// What the command line asks the program to open once it has started.
struct TStartRequest {
    enum TKind {
        srNone,   // nothing beyond the pair the settings file reopens
        srDMap,   // a work-state file, opened when the main window is first shown
        srPair,   // a mono image and a depth map given by name
        srSample, // the very first start: the bundled sample pair
    };
    TKind Kind = srNone;
    QString Mono;  // srPair, srSample: the mono image
    QString Depth; // srPair, srSample: the depth map; srDMap: the work-state file

    bool operator==(const TStartRequest&) const = default;
};

// The request of the program's arguments (without the program name): a first argument ending in
// ".dmap" in any letter case is a work-state file; two arguments otherwise are a mono image and
// its depth map; no argument on a first start (no settings file yet) opens the sample pair found
// in sampleFolder ("mono.jpg", "depth.png"). Anything else asks for nothing.
TStartRequest StartRequestOf(const QStringList& arguments, bool settingsFileExists,
                             const QString& sampleFolder);

// Points the folder set-up at a pair given by its two files, the way the folder window would
// leave it: the root is the parent of the depth map's folder, the working folder "tsn" lies in
// the root beside the picture folders.
void SetUpPairFiles(TVerzeichnisSetup& setup, const QString& mono, const QString& depth);

// Copies the sample pair from sampleFolder into a project of its own under targetRoot
// (targetRoot/mono/aloe.jpg, targetRoot/TM/aloe.png), so that it can be edited and saved even
// when the program's own files are read-only, with its work-state file ("state.dmap", which
// shows the photograph half-transparent) as targetRoot/tsn/aloe.dmap. Files already there are kept
// (the person's edits of an earlier first start). Returns the two files, or empty strings when
// copying failed.
bool PrepareSamplePair(const QString& sampleFolder, const QString& targetRoot, QString& mono,
                       QString& depth);
