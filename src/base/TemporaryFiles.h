#pragma once

#include <QString>

#include <vector>

// The temporary files of WriteFileAtomically: their names, and which of them are stale.
//
// A temporary file is named <stem><kTemporaryMarker><process id>-<six letters or digits>; the stem
// is the name of the file it replaces, or, where that leaves no room within the folder's longest
// name, the name's beginning (whole characters) and "~" with a hash of all of it. Its writer
// holds a lock on it (flock) for the whole write: one whose lock can be taken has no writer any
// more, whatever process id its name holds and wherever that process ran.

inline constexpr char kTemporaryMarker[] = ".tsn-save-";

// The stem of the temporary files for the file name in folder.
QString TemporaryStem(const QString& folder, const QString& name);

// A temporary file whose writer no longer runs.
struct TStaleTemporary {
    QString Path;   // the temporary file
    QString Target; // the stem: the name (without folder) of the file it was to replace
};
// The stale temporary files in folder: of the files the folder held when it was first listed in
// this run, those that still exist and whose lock can be taken. A folder is listed once per run.
std::vector<TStaleTemporary> StaleTemporaryFiles(const QString& folder);
// Removes the stale temporary files of folder left for stem; what another file left stays.
void RemoveStaleTemporaries(const QString& folder, const QString& stem);
// The same for the file fileName.
void RemoveStaleTemporaryFiles(const QString& fileName);
