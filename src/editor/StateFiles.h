#pragma once

#include "base/Subscription.h"

#include <QString>

#include <functional>
#include <vector>

class TDataModuleMain;
class TIniFile;

// The settings file and the work-state files (".dmap") of the pairs: one INI layout, written
// and read section by section in a fixed order. A work-state file carries everything of one
// pair (folders, view and tool state, points, planes, tools, masks, settings); the settings file
// the program's defaults (the lists only once they were saved as defaults).
//
// A file of a newer format is read only after the person agreed; declining ends the program
// with exit code 123 through the host.
class TStateFiles {
public:
    static constexpr int kExitNewerFormat = 123;

    explicit TStateFiles(TDataModuleMain& dm) : FDm(dm) {}

    bool SaveIniFile(const QString& fileName, bool withLists);
    bool LoadIniFile(const QString& fileName, bool full);
    // True when the file's format is not newer than this program's, or the person agreed to
    // go on with it.
    bool CheckIniVersion(const QString& fileName);
    bool CheckIniVersion(const TIniFile& ini, const QString& fileName);
    // The sections Copyright and Version (and the program language when given) into the file.
    bool WriteIniHeader(const QString& fileName, const QString& language);

    void ReadFromIni(const TIniFile& ini);
    void WriteToIni(TIniFile& ini, bool withLists);

    // "Einstellungen als Standard speichern".
    void ToolSaveDefault();

    // Other windows' control state kept in the same files (the contour-line window): written
    // after the folder sections, read before them. The window keeps the registration: its
    // state is neither written nor read once it is gone.
    TSubscription AddWindowState(std::function<void(TIniFile&)> write,
                                 std::function<void(const TIniFile&)> read);

private:
    void EnsureOnePlaneAndTool();

    TDataModuleMain& FDm;
    TCallbackList<void(TIniFile&)> FWindowWriters;
    TCallbackList<void(const TIniFile&)> FWindowReaders;
};
