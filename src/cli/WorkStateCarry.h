#pragma once

#include "base/Bitmap32.h"
#include "base/IniFile.h"
#include "masks/MaskMotion.h"

#include <QString>

// A work-state file carried to the next frame of a series, as the editor's series mode does
// with the motion followed: the whole state of the frame before, its masks and placed
// measurement points moved along the motion between the two mono pictures, the next frame's
// pictures named in it. The frame before is read from its file; the carried state is written
// with the one file writer, so a failed write leaves any old file as it was.
class TWorkStateCarry {
public:
    // The file of the frame before and its mono picture (named by the caller, or by the file).
    bool Start(const QString& workStateFile, const QString& monoFile, QString& error);

    // The state moved to the frame whose mono picture is nextMono (of the same size) and written
    // to out; nextDepth names its depth map in the file (empty: the key is left out, and the file
    // opens as the frame's own state when the editor steps onto the frame). On success the
    // carried state and nextMono become the frame before of the next call.
    bool CarryTo(const QString& nextMono, const QString& nextDepth, const QString& out,
                 QString& error);

    const TMotionSummary& Summary() const { return FSummary; }
    // The mono picture of the frame before (the one Start was given or the file named).
    const QString& MonoFile() const { return FMonoFile; }
    const TIniFile& State() const { return FState; }

    // A picture named in a work-state file, as the editor resolves it: absolute, or relative to
    // the file's project root ("RootDir" when that folder exists, else the folder above the
    // file's own); empty when the file names none.
    static QString NamedPicture(const TIniFile& state, const QString& workStateFile,
                                const QString& key);

private:
    TIniFile FState;
    Bitmap32 FMono;
    QString FMonoFile;
    TMotionSummary FSummary;
};
