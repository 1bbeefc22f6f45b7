/*
 * Saves and loads the program state in ini files: window state through registered callbacks, the
 * frames' status and component state, the actions, the view settings, and the plane, tool and mask
 * lists with their tool data. SaveIniFile and SaveProgramPart write files. LoadIniFile checks the
 * version and then reads the file through ApplyState and ReadFromIni. FDefaults holds a snapshot
 * of the state just after the settings file was read or saved. SaveProgramPart writes that
 * snapshot back, so the settings file keeps its defaults instead of the current lists.
 */
#include "editor/StateFiles.h"

#include "base/IniFile.h"
#include "editor/ControllerMaskHost.h"
#include "editor/DataModuleMain.h"
#include "editor/ProgramSettings.h"
#include "texts/IniHeader.h"
#include "texts/ProgramFiles.h"
#include "texts/Text.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("DataModuleMain");
const QString kVersion = QStringLiteral("Version");

// The delay field offers 1 to 30 minutes; a damaged file must not give a delay of zero (a save
// every second) or one that overflows in seconds.
constexpr int kMinAutoSaveMinutes = 1;
constexpr int kMaxAutoSaveMinutes = 30;

} // namespace

TSubscription TStateFiles::AddWindowState(std::function<void(TIniFile&)> write,
                                          std::function<void(const TIniFile&)> read) {
    // Each callback goes into its own list. The returned subscription resets both registrations at
    // once.
    auto writer = std::make_shared<TSubscription>(FWindowWriters.Add(std::move(write)));
    auto reader = std::make_shared<TSubscription>(FWindowReaders.Add(std::move(read)));
    return TSubscription([writer, reader] {
        writer->Reset();
        reader->Reset();
    });
}

bool TStateFiles::MakeFolderOf(const QString& fileName) {
    // The system's reason ("Permission denied", "Not a directory"), not a guess at one.
    QString reason;
    if (TProgramFiles::MakeFolder(QFileInfo(fileName).absolutePath(), reason))
        return true;
    FDm.Dialogs().ShowMessage(TMsgKind::mkError, FormatText(t_ErrorFileSave, {reason, fileName}));
    return false;
}

bool TStateFiles::SaveIniFile(const QString& fileName, bool withLists) {
    if (FDm.Terminated())
        return false;
    const QFileInfo info(fileName);
    // A name without "/" gives no folder, so a bare or empty name is refused with a path error
    // before anything is written.
    const QString folder = fileName.contains(QLatin1Char('/')) ? info.absolutePath() : QString();
    if (fileName.isEmpty() || folder.isEmpty()) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkError, FormatText(t_ErrorFilePath, {fileName}));
        return false;
    }
    if (!MakeFolderOf(fileName))
        return false;
    // The file is read first: sections this write does not touch (the default lists in the
    // settings file, the language) stay as they were.
    TIniFile ini(fileName);
    ::WriteIniHeader(ini);
    FDm.Verzeichnis().WriteToIni(ini);
    FWindowWriters.Fire(ini);
    FDm.FrameEbeneTopo().WriteStatusToIni(ini);
    FDm.FrameEbeneMono().WriteStatusToIni(ini);
    FDm.FrameEbeneAnag().WriteStatusToIni(ini);
    WriteToIni(ini, withLists);
    // Only the settings file also takes the program settings.
    const bool settings = FDm.IsSettingsFile(fileName);
    if (settings)
        FDm.ProgramSettings().WriteToIni(ini);
    if (!ini.UpdateFile()) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkError,
                                  FormatText(t_ErrorFileSave, {ini.LastError(), fileName}));
        return false;
    }
    // Only files other than the settings file go into the recent files.
    if (!settings)
        FDm.ProgramSettings().RecentFiles().Add(fileName);
    return true;
}

void TStateFiles::WriteToIni(TIniFile& ini, bool withLists) {
    FDm.Actions().WriteToIni(ini);
    FDm.FrameEbeneTopo().WriteComponentState(ini);
    FDm.FrameEbeneMono().WriteComponentState(ini);
    FDm.FrameEbeneAnag().WriteComponentState(ini);
    FDm.FrameEbeneTMap().WriteComponentState(ini);
    ini.WriteString(kSection, QStringLiteral("ViewStatus"), TViewStatusToText(FDm.ViewStatus()));
    ini.WriteString(kSection, QStringLiteral("AktTool"), TToolTypesToText(FDm.AktTool()));
    ini.WriteString(kSection, QStringLiteral("MaskEditModus"),
                    TMaskEditModusToText(FDm.MaskEditModus()));
    // The delay is held in seconds and stored in minutes: 300 is written as 5.
    ini.WriteInteger(kSection, QStringLiteral("AutoSaveTime"), FDm.AutoSaveTime() / 60);
    FDm.MesspunktList().WriteToIni(ini);
    // The plane, tool and mask lists are written only with withLists, so without it the file's own
    // entries are not overwritten.
    if (withLists) {
        FDm.EbeneList().WriteToIni(ini);
        FDm.ToolList().WriteToIni(ini);
        FDm.MaskenList().WriteToIni(ini);
    }
    FDm.PinselData().WriteToIni(ini, 0);
    FDm.EdgefillersData().WriteToIni(ini, 0);
    FDm.MaskSettings().WriteToIni(ini, 0);
    FDm.BatchData().WriteToIni(ini, 0);
}

bool TStateFiles::WriteIniHeader(const QString& fileName, const QString& language) {
    TIniFile ini(fileName);
    ::WriteIniHeader(ini, language);
    if (!ini.UpdateFile()) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkError,
                                  FormatText(t_ErrorFileSave, {ini.LastError(), fileName}));
        return false;
    }
    return true;
}

bool TStateFiles::CheckIniVersion(const QString& fileName) {
    return CheckIniVersion(TIniFile(fileName), fileName);
}

bool TStateFiles::CheckIniVersion(const TIniFile& ini, const QString& fileName) {
    const TProgramInfo& program = TProgramInfo::Current();
    const QString stamp = QLatin1String(kStoreStamp);
    // A file without a stamp reads as the program's own stamp and so passes.
    const QString store = ini.ReadString(kVersion, QStringLiteral("Store"), stamp);
    // Stamps are compared as case-sensitive strings. Only a stamp that sorts after the program's
    // own one asks the user, with No as the default answer.
    if (QString::compare(store, stamp, Qt::CaseSensitive) <= 0)
        return true;
    const QString text =
        FormatText(t_ErrorVersion,
                   {fileName, program.Version(), program.Build(), stamp,
                    ini.ReadString(kVersion, QStringLiteral("Version"), program.Version()),
                    ini.ReadString(kVersion, QStringLiteral("Build"), program.Build()), store});
    return FDm.Dialogs().Ask(TMsgKind::mkWarning, text, {TMsgButton::mbYes, TMsgButton::mbNo},
                             TMsgButton::mbNo) == TMsgButton::mbYes;
}

bool TStateFiles::LoadIniFile(const QString& fileName, bool full) {
    if (FDm.Terminated())
        return false;
    const TIniFile ini(fileName);
    if (!CheckIniVersion(ini, fileName)) {
        // A refused newer file ends the program with its own exit code.
        FDm.Terminate(kExitNewerFormat);
        return false;
    }
    const bool settings = FDm.IsSettingsFile(fileName);
    // Only the start reads the settings file's own part: later reads of its defaults must not
    // take back a series mode or recent file of this run.
    if (settings && full)
        FDm.ProgramSettings().ReadFromIni(ini);
    else if (!settings && ini.WasLoaded())
        FDm.ProgramSettings().RecentFiles().Add(fileName);
    if (full)
        FDm.Verzeichnis().ReadFromIni(ini, fileName, FDm.Dialogs(), FDm.Host().VerzeichnisDialog());
    ApplyState(ini, full);
    // The lists become part of the defaults only when the settings file holds at least one of
    // their sections.
    if (settings)
        TakeDefaults(ini.SectionExists(QStringLiteral("Ebenen")) ||
                     ini.SectionExists(QStringLiteral("Tools")) ||
                     ini.SectionExists(QStringLiteral("Masken")));
    if (full)
        FDm.OpenMonoTMap();
    // False when anything during the load ended the program.
    return !FDm.Terminated();
}

void TStateFiles::ApplyState(const TIniFile& ini, bool full) {
    FWindowReaders.Fire(ini);
    FDm.FrameEbeneTopo().ReadStatusFromIni(ini);
    FDm.FrameEbeneMono().ReadStatusFromIni(ini);
    FDm.FrameEbeneAnag().ReadStatusFromIni(ini);
    // The batch data is read only in a full load.
    if (full)
        FDm.BatchData().ReadFromIni(ini, 0);
    ReadFromIni(ini);
}

TIniFile TStateFiles::Snapshot(bool withLists, bool withWindows) {
    // The ini starts empty. Defaults are taken without window state (TakeDefaults passes false),
    // so SaveProgramPart writes the current window state after them.
    TIniFile ini;
    if (withWindows)
        FWindowWriters.Fire(ini);
    FDm.FrameEbeneTopo().WriteStatusToIni(ini);
    FDm.FrameEbeneMono().WriteStatusToIni(ini);
    FDm.FrameEbeneAnag().WriteStatusToIni(ini);
    WriteToIni(ini, withLists);
    return ini;
}

void TStateFiles::TakeDefaults(bool withLists) {
    FDefaults = Snapshot(withLists, false);
}

bool TStateFiles::SaveProgramPart() {
    if (FDm.Terminated())
        return false;
    const QString fileName = FDm.SettingsFileName();
    if (!MakeFolderOf(fileName))
        return false;
    TIniFile ini(fileName);
    ::WriteIniHeader(ini);
    FDm.Verzeichnis().WriteToIni(ini);
    // Each default section replaces its section in the file as a whole, so keys the snapshot lacks
    // are dropped. Window state, batch data and program settings are written afterwards and win
    // over default keys in the same sections.
    for (const QString& section : FDefaults.ReadSections()) {
        ini.EraseSection(section);
        for (const QString& key : FDefaults.ReadSection(section))
            ini.WriteString(section, key, FDefaults.ReadRaw(section, key, {}));
    }
    FWindowWriters.Fire(ini);
    FDm.BatchData().WriteToIni(ini, 0);
    FDm.ProgramSettings().WriteToIni(ini);
    if (!ini.UpdateFile()) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkError,
                                  FormatText(t_ErrorFileSave, {ini.LastError(), fileName}));
        return false;
    }
    return true;
}

void TStateFiles::ReadFromIni(const TIniFile& ini) {
    FDm.Actions().ReadFromIni(ini);
    FDm.FrameEbeneTopo().ReadComponentState(ini);
    FDm.FrameEbeneMono().ReadComponentState(ini);
    FDm.FrameEbeneAnag().ReadComponentState(ini);
    FDm.FrameEbeneTMap().ReadComponentState(ini);

    // Each setting's current value is the default, so a missing key keeps it.
    FDm.SetViewStatus(TextToTViewStatus(
        ini.ReadString(kSection, QStringLiteral("ViewStatus"), TViewStatusToText(FDm.ViewStatus())),
        vst_Fit));
    FDm.SetAktTool(TextToTToolTypes(
        ini.ReadString(kSection, QStringLiteral("AktTool"), TToolTypesToText(FDm.AktTool())),
        ttool_Hand));
    const int minutes =
        ini.ReadInteger(kSection, QStringLiteral("AutoSaveTime"), FDm.AutoSaveTime() / 60);
    // A damaged delay is kept in range: 0 gives 1 minute (60 s), and 45 gives 30 minutes (1800 s).
    FDm.SetAutoSaveTime(std::clamp(minutes, kMinAutoSaveMinutes, kMaxAutoSaveMinutes) * 60);
    FDm.SetMaskEditModus(TextToTMaskEditModus(ini.ReadString(
        kSection, QStringLiteral("MaskEditModus"), TMaskEditModusToText(FDm.MaskEditModus()))));

    // This is called before the lists are replaced from the file.
    FDm.ListsReplacing();
    FDm.EbeneList().ReadFromIni(ini);
    FDm.ToolList().ReadFromIni(ini);
    FDm.MaskenList().ReadFromIni(ini);
    FDm.PinselData().ReadFromIni(ini, 0);
    FDm.EdgefillersData().ReadFromIni(ini, 0);
    FDm.MesspunktList().ReadFromIni(ini);
    // The file may leave a list empty, so a plane and a tool are added before anything uses the
    // current entries.
    EnsureOnePlaneAndTool();

    FDm.FrameEbeneTopo().UpdateOverlayViewStatus();
    FDm.FrameEbeneMono().UpdateOverlayViewStatus();
    FDm.FrameEbeneAnag().UpdateOverlayViewStatus();

    // The mask is shown only after the mask list has been read.
    ShowCurrentMask();

    FDm.MaskSettings().ReadFromIni(ini, 0);
    // Called last, once the whole state is in place.
    FDm.StateLoaded();
}

void TStateFiles::ShowCurrentMask() {
    TMaskenData* mask = FDm.MaskenList().Item();
    // The polygon being edited is cleared before the overlay and the outline take the current
    // mask's polygons.
    FDm.MaskHost().ClearMaskPoly();
    FDm.OverlayMask().SetPolys(mask->Polys());
    FDm.MaskHost().SetMaskUmriss(mask->Polys());
}

void TStateFiles::EnsureOnePlaneAndTool() {
    TEbeneList& planes = FDm.EbeneList();
    if (planes.IsEmpty()) {
        planes.New();
        planes.SetItemIndex(0);
    }
    TToolList& tools = FDm.ToolList();
    if (tools.IsEmpty()) {
        TToolData* tool = tools.New();
        tools.SetItemIndex(0);
        // A new tool takes the current plane, or the first one, for all four fill sources.
        const TEbeneData* plane = planes.ItemEbene() ? planes.ItemEbene() : planes.Ebene(0);
        for (TData_FillmodusSrc slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv})
            tool->SetEbeneID(slot, plane->EbeneID());
    }
    // The lists were rebuilt: presets resolve their planes again, and the engine paints with
    // the current preset of the new list.
    for (int i = 0; i < tools.Count(); ++i)
        tools.Tool(i)->UpdateEbenenFrom();
    FDm.SetAktToolData(nullptr);
}

void TStateFiles::ToolSaveDefault() {
    // A changed depth map is saved before the settings file.
    if (!FDm.ChangedTMap().Empty())
        FDm.ActionFileSaveExecute();
    // Only an unsaved depth map stops it: a preset or plane the panels take over now is a change
    // of the tool settings, which go into the settings file right here.
    const bool depthSaved = !FDm.ChangedTMap().Contains(chgst_TMap);
    const bool panelsAllow = FDm.CloseQueryPanels();
    // The defaults are taken again only after a successful save, so FDefaults matches what the
    // file holds.
    if (panelsAllow && depthSaved && SaveIniFile(FDm.SettingsFileName(), true))
        TakeDefaults(true);
    // The actions are updated whether or not the save took place.
    FDm.UpdateActions();
}
