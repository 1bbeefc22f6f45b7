#pragma once

#include "base/IniFile.h"
#include "base/Subscription.h"

#include <QString>

#include <functional>
#include <vector>

class TDataModuleMain;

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

    // Puts the state of a file already read (and its version checked) in place: the windows'
    // state, the layer panels, the controller's part; with full also the batch settings.
    void ApplyState(const TIniFile& ini, bool full);
    // The current mask's polygons as the working set of the mask raster and as the outline.
    void ShowCurrentMask();
    // The whole editing state in memory, as a work-state file would hold it (ApplyState with
    // full puts it back).
    // Without windows, the windows' state is left out: it is the program's, not a pair's.
    TIniFile Snapshot(bool withLists = true, bool withWindows = true);

    // The defaults every pair without a work-state file of its own starts from: the state the
    // settings file gave at the start (the start values where it has none), or the state last
    // saved by ToolSaveDefault. Held in memory, complete, so that a key the settings file lacks
    // means the start value and never the value of the pair just left.
    const TIniFile& Defaults() const { return FDefaults; }
    // Takes the state in place as the defaults (the lists only when they are defaults too; the
    // windows' state never: a pair without a file of its own leaves it as it is).
    void TakeDefaults(bool withLists);
    // The settings file's own part, written when the program ends and when the folder window
    // chose a pair: the defaults as they are, the windows' state, the folders of the pair, the
    // batch settings, the series mode and the recent files. The defaults change only through
    // ToolSaveDefault.
    bool SaveProgramPart();

    // "Einstellungen als Standard speichern".
    void ToolSaveDefault();

    // Other windows' control state kept in the same files (the contour-line window): written
    // after the folder sections, read before them. The window keeps the registration: its
    // state is neither written nor read once it is gone.
    TSubscription AddWindowState(std::function<void(TIniFile&)> write,
                                 std::function<void(const TIniFile&)> read);

private:
    // Makes the folder a file goes into; false after telling the person why it cannot be made.
    bool MakeFolderOf(const QString& fileName);

    void EnsureOnePlaneAndTool();

    TDataModuleMain& FDm;
    TIniFile FDefaults;
    TCallbackList<void(TIniFile&)> FWindowWriters;
    TCallbackList<void(const TIniFile&)> FWindowReaders;
};
