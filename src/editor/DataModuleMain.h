#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Subscription.h"
#include "base/UserDialogs.h"
#include "editor/ActionTable.h"
#include "editor/BatchData.h"
#include "editor/BatchRun.h"
#include "editor/DataModulTypes.h"
#include "editor/EditorHost.h"
#include "editor/LayerPanelState.h"
#include "editor/VerzeichnisSetup.h"
#include "editor/ViewLayers.h"
#include "files/Grey16Plane.h"
#include "history/DatenHistEntryBmp.h"
#include "history/DatenHistEntryMaske.h"
#include "history/History.h"
#include "history/HistoryRecorder.h"
#include "history/MesspunktListObjHistEntry.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskOperations.h"
#include "masks/MaskenList.h"
#include "masks/PinselMask.h"
#include "masks/Wizard.h"
#include "model/EbeneList.h"
#include "model/EdgefillersData.h"
#include "model/MaskSettings.h"
#include "model/MesspunktList.h"
#include "model/PinselData.h"
#include "model/ToolList.h"
#include "paint/DepthPaintContext.h"
#include "paint/MouseUsage.h"
#include "paint/NetzData.h"
#include "paint/PaintJobConsumer.h"
#include "paint/PinselDraw.h"
#include "paint/RunningAverage.h"
#include "views/PreviewMaker.h"

#include <QDir>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class TAutoSave;
class TControllerActions;
class TControllerMaskHost;
class TDepthSaving;
class TDirectoryMonitor;
class TDrawingEvents;
class TMaskActions;
class TPairOpening;
class TPanelEditing;
class TProgramSettings;
class TStateFiles;
class TToolDispatch;

// The controller: the one owner of the editing state for the whole run. It owns the editing
// model (planes, tool presets, the eight measurement points, brush, edge-filler and mask-tool
// settings, the mesh, the masks), the bitmaps of the open pair and the view layers showing them,
// the painting engine with its queue timer, the preview builder, the history with its three
// participants, the folder set-up, the two directory monitors, the batch settings and every
// action of the program.
//
// The work is split among collaborators, each in its own file; this class is their facade:
//   TPairOpening    opening and leaving a pair, next / previous pair, work-state files opened
//   TDepthSaving    the save command with its backups, Save As, restoring a backup
//   TAutoSave       change marks' countdown, the one-second timer and its status text
//   TStateFiles     settings and work-state files
//   TDrawingEvents  what the controller does with each processed painting job and after undo
//   TControllerActions  the handlers of those commands and the refresh of their states
//
// The controller never opens a window: questions go through IUserDialogs, window work through
// IEditorHost. Its timers (queue 10 ms, auto-save 1 s) only run with an event loop; tests call
// WorkOffQueue and TimerAutoSaveTimer directly.
//
// User-interface thread only.
class TDataModuleMain : public QObject {
public:
    // The start-up construction (objects, layers, actions, history). settingsFile:
    // the program's settings file (see SettingsFileForExecutable).
    TDataModuleMain(IUserDialogs& dialogs, IEditorHost& host, const QString& settingsFile,
                    QObject* parent = nullptr);
    ~TDataModuleMain() override;
    TDataModuleMain(const TDataModuleMain&) = delete;
    TDataModuleMain& operator=(const TDataModuleMain&) = delete;

    // ---- services ----
    IUserDialogs& Dialogs() { return FDialogs; }
    IEditorHost& Host() { return FHost; }
    const QString& SettingsFileName() const { return FSettingsFile; }
    TActionTable& Actions() { return *FActions; }
    // The action of that name (throws std::out_of_range for an unknown name).
    QAction* Action(const QString& name) const { return FActions->Get(name); }
    TBandPool& Pool() { return TBandPool::Shared(); }

    // ---- the open pair ----
    Bitmap32& Tiefenmap() { return FTiefenmap; }         // the depth map, the view's own bitmap
    Bitmap32& Monobild() { return FMonobild; }           // the mono overlay
    Bitmap32& Anaglyphe() { return FAnaglyphe; }         // preview window and anaglyph overlay
    Bitmap32& Topomap() { return FTopomap; }             // the topographic overlay
    Bitmap32& StatusBitmap() { return FStatus; }         // overflow and underflow marks
    Bitmap32& SobelBitmap() { return FSobel; }           // the Sobel edge overlay
    Bitmap32& TopoLegend() { return FTopoLegend; }       // the colour bar beside the depth scale
    TGrey16Plane& Tiefenmap16() { return FTiefenmap16; } // the 16-bit original, when there is one
    const TArrayOfArrayOfFloatPoint& BoundPolys() const { return FBoundPolys; }
    void SetBoundPolys(const TArrayOfArrayOfFloatPoint& value) { FBoundPolys = value; }
    TViewLayers& Layers() { return FLayers; }
    // No pair open: the view's depth map is empty.
    bool IsGlobalLock() const { return FTiefenmap.Empty(); }
    bool ViewVisible() const { return FViewVisible; }
    void SetViewVisible(bool value);

    // ---- model ----
    TEbeneList& EbeneList() { return FEbeneList; }
    TToolList& ToolList() { return FToolList; }
    TMesspunktList& MesspunktList() { return FMesspunktList; }
    TPinselData& PinselData() { return FPinselData; }
    TEdgefillersData& EdgefillersData() { return FEdgefillersData; }
    TMaskSettings& MaskSettings() { return FMaskSettings; }
    TNetzData& NetzData() { return FNetzData; }
    TMaskenList& MaskenList() { return FMaskenList; }
    TBitmapLayerMaske& OverlayMask() { return FOverlayMask; }
    TMaskOperations& MaskOperations() { return *FMaskOperations; }
    TControllerMaskHost& MaskHost() { return *FMaskHost; }
    // The mask commands and the mask part of UpdateActions.
    TMaskActions& MaskActions() { return *FMaskActions; }
    TWizard& Wizard() { return FWizard; }
    TBatchData& BatchData() { return FBatchData; }
    TBatchRun& BatchRun() { return FBatchRun; }
    TVerzeichnisSetup& Verzeichnis() { return FVerzeichnis; }
    TDirectoryMonitor& DirectoryMonitorTMap() { return *FDirectoryMonitorTMap; }
    TDirectoryMonitor& DirectoryMonitorMono() { return *FDirectoryMonitorMono; }
    TLayerPanelState& FrameEbeneTopo() { return FFrameEbeneTopo; }
    TLayerPanelState& FrameEbeneMono() { return FFrameEbeneMono; }
    TLayerPanelState& FrameEbeneTMap() { return FFrameEbeneTMap; }
    TLayerPanelState& FrameEbeneAnag() { return FFrameEbeneAnag; }
    // The tool preset the engine paints with: the tool list's current preset unless a panel set
    // its working copy with SetAktToolData.
    TToolData* AktToolData() const { return FAktToolData; }
    void SetAktToolData(TToolData* tool);

    // ---- painting ----
    TPinselMask& PinselMask() { return FPinselMask; }
    TPinselMask& PinselMaskEdgefillers() { return FPinselMaskEdgefillers; }
    TPinselDraw& PinselDraw() { return FPinselDraw; }
    TPreviewMaker& PreviewMaker() { return FPreviewMaker; }
    TDepthPaintContext& PaintContext() { return FPaintContext; }
    TRunningAverage& EdgeFillerTiefeAVInnen() { return FEdgeFillerTiefeAVInnen; }
    TRunningAverage& EdgeFillerTiefeAVAussn() { return FEdgeFillerTiefeAVAussn; }
    // The 10 ms tick of the painting engine: works the queue off. Tests call it directly.
    void WorkOffQueue();
    // The 10 ms timer runs only while jobs wait, and only once enabled (the start-up completes
    // with it on; tests that work the queue off themselves turn it off).
    void SetQueueTimerEnabled(bool on);
    bool QueueTimerActive() const { return FQueueTimer.isActive(); }

    // ---- history ----
    THistory& History() { return FHistory; }
    THistoryRecorder& HistoryRecorder() { return *FRecorder; }
    TDatenHistEntryBmp& DatenHistEntryBmp() { return FDatenHistEntryBmp; }
    TDatenHistEntryMaske& DatenHistEntryMaske() { return FDatenHistEntryMaske; }
    void ActionUndoExecute();
    void ActionRedoExecute();

    // ---- controller state ----
    TToolTypes AktTool() const { return FAktTool; }
    // The tool, usage and pipette-target rules of the tool dispatch (TToolStateMachine).
    void SetAktTool(TToolTypes value);
    TToolTypes SavedTool() const { return FSavedTool; }
    void SetSavedTool(TToolTypes value) { FSavedTool = value; }
    TMouseUsage MouseUsage() const { return FMouseUsage; }
    void SetMouseUsage(TMouseUsage value);
    // muse_Unknown: the usage of the active tool.
    void UpdateToolMouseUsage(TMouseUsage value = muse_Unknown);
    TMouseUsage SavedMouseUsage() const { return FSavedMouseUsage; }
    void SetSavedMouseUsage(TMouseUsage value) { FSavedMouseUsage = value; }
    TMouseUsageTiefe MouseUsageTiefe() const { return FMouseUsageTiefe; }
    void SetMouseUsageTiefeField(TMouseUsageTiefe value) { FMouseUsageTiefe = value; }
    void SetMouseUsageTiefe(TMouseUsageTiefe value);
    // Keeps the pipette target on a constant of the tool preset or of the edited plane.
    void UpdateMouseUsageTiefe();
    // Mouse, key and depth-strip events of the image view, the tool commands.
    TToolDispatch& ToolDispatch() { return *FToolDispatch; }
    // The editing logic of the side panels: the tool panel's working copy (the tool the engine
    // paints with), the plane panel's copy, the plane commands, the measurement-point panels.
    TPanelEditing& PanelEditing() { return *FPanelEditing; }
    TToolEditView ToolEditView() const { return FToolEditView; }
    void SetToolEditView(TToolEditView value) { FToolEditView = value; }
    TViewStatus ViewStatus() const { return FViewStatus; }
    // Stores the zoom mode and checks the size actions (the view applies the scale).
    void SetViewStatus(TViewStatus value);
    TMaskEditModus MaskEditModus() const;
    void SetMaskEditModus(TMaskEditModus value);
    bool KeyAltPressed() const { return FKeyAltPressed; }
    void SetKeyAltPressed(bool value);
    // Digit keys 1 .. 8 (main keyboard and keypad share one entry).
    bool Key1_8Pressed(int digit) const;
    void SetKey1_8Pressed(int digit, bool value);
    bool CursorAufImageTiefe() const { return FCursorAufImageTiefe; }
    void SetCursorAufImageTiefe(bool value) { FCursorAufImageTiefe = value; }
    // The mask limits the tools: a mask shown as overlay or outline.
    bool MaskeAktiv() const;

    // ---- change marks, saving, auto-save ----
    const TChangedStatusSet& ChangedTMap() const { return FChangedTMap; }
    // Marks a change of one kind (chgst_Update only refreshes countdown and actions).
    void SetChangedTMap(TChangedStatus kind);
    // Removes pending kinds without the refresh of SetChangedTMap.
    void ExcludeChangedTMap(TChangedStatus kind) { FChangedTMap.Exclude(kind); }
    void ClearChangedTMap() { FChangedTMap.Clear(); }
    TSavStatus SaveStatus() const { return FSaveStatus; }
    void SetSaveStatus(TSavStatus value) { FSaveStatus = value; }
    // Auto-save delay in seconds (the countdown restarts with it).
    int AutoSaveTime() const;
    void SetAutoSaveTime(int seconds);
    TAutoSave& AutoSave() { return *FAutoSave; }
    void ActionAutoSaveExecute();
    void TimerAutoSaveTimer();
    void ActionFileSaveExecute();
    // Writes a copy of the depth map; the pair keeps its files and marks. False when cancelled
    // or refused (reported).
    bool SaveDepthCopy(const QString& fileName);
    void ActionFileSaveAsExecute();
    void ActionRestoreTiefenmapExecute();
    // Restores a backup file into the open depth map as one undoable change.
    bool RestoreTiefenmap(const QString& fileName);
    TDepthSaving& DepthSaving() { return *FDepthSaving; }

    // ---- opening and leaving pairs ----
    // Opens the pair named by the folder set-up (StartMonoBild, StartTMapBild).
    void OpenMonoTMap();
    // Whether the open pair may be left; canClose is the caller's opinion (see CloseQuery).
    bool CanClosePicture(bool canClose);
    // The close query of every way to another pair and of the program's end: the panels' close
    // checks, then CanClosePicture. programClose starts from "may close".
    bool CloseQuery(bool programClose = false);
    void ActionEinzelOpenExecute();
    void ActionNextBildExecute();
    void ActionPrevBildExecute();
    bool PrevBildEnabled() const;
    bool NextBildEnabled() const;
    // Opens a work-state file (close query first). True when its pair is open afterwards.
    bool LoadDMap(const QString& fileName);
    void ActionFileOpenDMapExecute();
    // A work-state file of the recent list: opened, or when it is gone, removed from the list
    // with a message.
    void OpenRecentFile(const QString& fileName);
    // The pair of a folder set-up made elsewhere (the command line, the sample pair): close query
    // first. True when it is open afterwards.
    bool OpenPair(const TVerzeichnisSetup& setup);
    // A pair is open (its files named, its pictures loaded).
    bool HasOpenPair() const;
    TPairOpening& PairOpening() { return *FPairOpening; }

    // ---- state files ----
    bool SaveIniFile(const QString& fileName, bool withLists);
    // Reads a settings or work-state file; with full also the folders and the batch settings,
    // then opens the pair. False when the file is of a newer format and the person declined
    // (the program then ends through the host).
    bool LoadIniFile(const QString& fileName, bool full);
    bool CheckIniVersion(const QString& fileName);
    bool WriteIniHeader(const QString& fileName, const QString& language = {});
    // The controller's own part: action states, panels, DataModuleMain keys, points, lists,
    // settings.
    void ReadFromIni(const TIniFile& ini);
    void WriteToIni(TIniFile& ini, bool withLists);
    void ActionToolSaveDefaultExecute();
    TStateFiles& StateFiles() { return *FStateFiles; }
    // The recent work-state files and the series mode (the settings file's own part).
    TProgramSettings& ProgramSettings() { return *FProgramSettings; }
    bool IsSettingsFile(const QString& fileName) const;
    // True once the person declined to go on with a newer file: nothing is saved any more.
    bool Terminated() const { return FTerminated; }
    void Terminate(int exitCode);

    // ---- batch ----
    void ActionBatchRunExecute();
    void ActionBatchAdjustExecute();

    // ---- start-up and refresh ----
    // Completes the start-up once the main window is shown: view status, panels, first tool,
    // brush settings, the engine's queue timer, then UpdateActions.
    void InitMesspunkte();
    // Recomputes every enabled, checked and visible state and the window texts. Later parts add
    // their rules with AddUpdateActionsStep.
    //
    // Every Add... below returns the registration: the caller keeps it as a member, so its
    // callback ends with it (windows and panels may go before the controller).
    void UpdateActions();
    TSubscription AddUpdateActionsStep(std::function<void()> step);
    // Close checks of the plane and tool panels (apply or drop pending edits); false refuses.
    TSubscription AddCloseCheck(std::function<bool()> check);
    // Runs every close check (all of them, even after a refusal); false when one refused.
    bool CloseQueryPanels();
    // Run before the plane, tool and mask lists are read anew from a file (re-reading deletes
    // every item): each holder of a plane or preset of the lists lets go of it here, and takes
    // the new ones in its state-loaded handler. Nothing refers to an item across a re-read.
    TSubscription AddListsReplacingHandler(std::function<void()> handler);
    void ListsReplacing();
    // Run after LoadIniFile read the controller's part (panels re-read the model).
    TSubscription AddStateLoadedHandler(std::function<void()> handler);
    void StateLoaded();
    // Run after the mask list, its current mask or its names may have changed (the selectors).
    TSubscription AddMaskListHandler(std::function<void()> handler);
    void UpdateMaskList();
    // The window texts UpdateActions computed last.
    QString MainCaption() const;
    QString PreviewCaption() const;

    // The brush masks follow the brush and edge-filler settings.
    void ApplyPinselData();
    void ApplyEdgefillersData();
    // Shows a command's failure (exceptions caught at the command boundary) with the message
    // table's text.
    void ShowCommandError(const QString& message);
    // Runs a timer tick or a deferred call the way the actions run: an exception ends it and
    // is shown; what it had not done stays pending. False when it ended with an exception.
    bool RunGuarded(const std::function<void()>& body);

private:
    void CreateModel();
    void ConnectModelEvents();
    void ConnectHistory();

    friend class TStateFiles;
    friend class TPairOpening;
    friend class TToolStateMachine;

    IUserDialogs& FDialogs;
    IEditorHost& FHost;
    QString FSettingsFile;
    std::unique_ptr<TActionTable> FActions;

    // controller state
    TToolTypes FAktTool = ttool_Hand;
    TToolTypes FSavedTool = ttool_Hand;
    TMouseUsage FMouseUsage = muse_None;
    TMouseUsage FSavedMouseUsage = muse_None;
    TMouseUsageTiefe FMouseUsageTiefe = museti_None;
    TToolEditView FToolEditView = tev_Tool;
    TViewStatus FViewStatus = vst_Unknown;
    TChangedStatusSet FChangedTMap;
    TSavStatus FSaveStatus = savst_None;
    bool FKeyAltPressed = false;
    std::array<bool, 8> FKey1_8Pressed{};
    bool FCursorAufImageTiefe = false;
    bool FViewVisible = false;
    bool FTerminated = false;

    // the open pair
    Bitmap32 FTiefenmap;
    Bitmap32 FMonobild;
    Bitmap32 FAnaglyphe;
    Bitmap32 FTopomap;
    Bitmap32 FStatus;
    Bitmap32 FSobel;
    Bitmap32 FTopoLegend;
    TGrey16Plane FTiefenmap16;
    TArrayOfArrayOfFloatPoint FBoundPolys;
    TViewLayers FLayers;

    // folders
    TVerzeichnisSetup FVerzeichnis{QDir::currentPath()};
    std::unique_ptr<TDirectoryMonitor> FDirectoryMonitorTMap;
    std::unique_ptr<TDirectoryMonitor> FDirectoryMonitorMono;

    // model
    TEbeneList FEbeneList{QStringLiteral("Ebenen")};
    TToolList FToolList{QStringLiteral("Tools")};
    TMesspunktList FMesspunktList{QStringLiteral("Messpunke")};
    TPinselData FPinselData{QStringLiteral("Pinsel")};
    TEdgefillersData FEdgefillersData{QStringLiteral("Edgefillers")};
    TMaskSettings FMaskSettings{QStringLiteral("MaskSettings")};
    TNetzData FNetzData{QStringLiteral("Netz")};
    TMaskenList FMaskenList{QStringLiteral("Masken")};
    TBatchData FBatchData{QStringLiteral("Batch")};
    TBatchRun FBatchRun;
    TToolData* FAktToolData = nullptr;

    // layer panels
    TLayerPanelState FFrameEbeneTopo{QStringLiteral("FrameEbeneTopo"), ovs_Adj, true, true};
    TLayerPanelState FFrameEbeneMono{QStringLiteral("FrameEbeneMono"), ovs_On, true};
    TLayerPanelState FFrameEbeneTMap{QStringLiteral("FrameEbeneTMap"), ovs_On, false};
    TLayerPanelState FFrameEbeneAnag{QStringLiteral("FrameEbeneAnag"), ovs_Off, true};

    // masks, painting, preview, history
    TBitmapLayerMaske FOverlayMask;
    TWizard FWizard;
    std::unique_ptr<TControllerMaskHost> FMaskHost;
    std::unique_ptr<TMaskOperations> FMaskOperations;
    TPinselMask FPinselMask;
    TPinselMask FPinselMaskEdgefillers;
    TPinselDraw FPinselDraw;
    QTimer FQueueTimer;
    bool FQueueTimerEnabled = false;
    TPreviewMaker FPreviewMaker;
    THistory FHistory;
    TDatenHistEntryBmp FDatenHistEntryBmp;
    TDatenHistEntryMaske FDatenHistEntryMaske;
    TMesspunktListHist FMesspunktListHist{FMesspunktList};
    std::unique_ptr<THistoryRecorder> FRecorder;
    TRunningAverage FEdgeFillerTiefeAVInnen{3};
    TRunningAverage FEdgeFillerTiefeAVAussn{3};
    TDepthPaintContext FPaintContext;
    TPaintJobConsumer FPaintJobConsumer{FPaintContext};

    // collaborators
    std::unique_ptr<TDrawingEvents> FDrawingEvents;
    std::unique_ptr<TControllerActions> FControllerActions;
    std::unique_ptr<TMaskActions> FMaskActions;
    std::unique_ptr<TAutoSave> FAutoSave;
    std::unique_ptr<TDepthSaving> FDepthSaving;
    std::unique_ptr<TPairOpening> FPairOpening;
    std::unique_ptr<TStateFiles> FStateFiles;
    std::unique_ptr<TProgramSettings> FProgramSettings;
    // Made after the dispatch, gone after it: the dispatch's layers may show its planes.
    std::unique_ptr<TPanelEditing> FPanelEditing;
    std::unique_ptr<TToolDispatch> FToolDispatch;

    // extension points
    TCallbackList<void()> FUpdateActionsSteps;
    TCallbackList<bool()> FCloseChecks;
    TCallbackList<void()> FListsReplacingHandlers;
    TCallbackList<void()> FStateLoadedHandlers;
    TCallbackList<void()> FMaskListHandlers;
};
