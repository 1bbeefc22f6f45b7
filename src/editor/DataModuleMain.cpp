/*
 * Owns the editor's model bitmaps, layers, history, painting engine and helper objects, and
 * forwards most commands to those helpers: pair opening, depth saving, auto-save, state files,
 * tool dispatch and panel editing. The constructor wires these objects in a fixed order, and later
 * callbacks rely on earlier objects already existing. Painting jobs queue in the engine and are
 * worked off by a 10 ms timer. Undo, redo, saving, restoring and opening also work off the queue
 * first, so those commands see every queued stroke. UpdateActions is the single refresh point;
 * change marks, folder monitors and panel status changes all trigger it.
 */
#include "editor/DataModuleMain.h"

#include "base/Guarded.h"
#include "editor/AutoSave.h"
#include "editor/ControllerActions.h"
#include "editor/ControllerMaskHost.h"
#include "editor/DepthSaving.h"
#include "editor/DrawingEvents.h"
#include "editor/MaskActions.h"
#include "editor/PairOpening.h"
#include "editor/PanelEditing.h"
#include "editor/ProgramSettings.h"
#include "editor/StateFiles.h"
#include "editor/ToolDispatch.h"
#include "files/DirectoryMonitor.h"
#include "masks/SobelFilter.h"
#include "model/ModelContext.h"
#include "texts/Text.h"
#include "views/Topomap.h"

#include <QAction>
#include <QFileInfo>

TDataModuleMain::TDataModuleMain(IUserDialogs& dialogs, IEditorHost& host,
                                 const QString& settingsFile, QObject* parent)
    : QObject(parent), FDialogs(dialogs), FHost(host), FSettingsFile(settingsFile),
      FActions(std::make_unique<TActionTable>(this)),
      FDirectoryMonitorTMap(std::make_unique<TDirectoryMonitor>()),
      FDirectoryMonitorMono(std::make_unique<TDirectoryMonitor>()),
      FMaskHost(std::make_unique<TControllerMaskHost>(*this)),
      FPinselDraw(nullptr, &FTiefenmap, &FStatus, &FOverlayMask.Bitmap(), &FPinselMask,
                  &FPinselMaskEdgefillers),
      FDatenHistEntryBmp(&FTiefenmap, [this](const TRect& r) { FPreviewMaker.AddModifiedArea(r); }),
      FDatenHistEntryMaske(FMaskenList, &FOverlayMask, [this](const TArrayOfArrayOfFloatPoint& p) {
          // The mask history entry restores the outline through the mask host, which reaches the
          // line layer via the tool dispatcher. That dispatcher is created later in this
          // constructor, so this callback only works once it exists.
          FMaskHost->SetMaskUmriss(p);
      }) {
    // The control paths of language files and control state start at the controller.
    setObjectName(QStringLiteral("DataModuleMain"));
    // Hides these three actions as soon as the table exists; they can still be looked up by name.
    for (const char* hidden : {"ActionWriteLaguage", "ActionReadLanguage", "ActionDebug"})
        Action(QString::fromLatin1(hidden))->setVisible(false);
    // Errors the action table reports while running a handler are shown as command errors.
    FActions->SetErrorHandler([this](const QString& m) { ShowCommandError(m); });

    FAutoSave = std::make_unique<TAutoSave>(*this);
    FDepthSaving = std::make_unique<TDepthSaving>(*this);
    FPairOpening = std::make_unique<TPairOpening>(*this);
    FStateFiles = std::make_unique<TStateFiles>(*this);
    FProgramSettings = std::make_unique<TProgramSettings>(this);
    FDrawingEvents = std::make_unique<TDrawingEvents>(*this);
    FControllerActions = std::make_unique<TControllerActions>(*this);

    // Both folder lists drive next / previous and the caption.
    for (TDirectoryMonitor* m : {FDirectoryMonitorTMap.get(), FDirectoryMonitorMono.get()}) {
        // A change in either folder list refreshes the actions and captions; the monitor pointer
        // passed in is ignored.
        m->SetOnChange([this](TDirectoryMonitor*) { UpdateActions(); });
        m->SetOnError([this](const QString& reason) { ShowCommandError(reason); });
    }

    // The mask operations must be created between CreateModel and ConnectModelEvents, because
    // ConnectModelEvents stores their pointer in the paint context.
    CreateModel();
    FMaskOperations = std::make_unique<TMaskOperations>(FMaskenList, FOverlayMask, FWizard,
                                                        FDialogs, *FMaskHost, &FToolList);
    ConnectModelEvents();
    ConnectHistory();
    // Handlers are attached before the tool dispatcher exists. SetAktToolData and ApplyPinselData
    // check FToolDispatch for null, so they may run before this point.
    FControllerActions->AttachHandlers();
    FMaskActions = std::make_unique<TMaskActions>(*this);
    FToolDispatch = std::make_unique<TToolDispatch>(*this);
    FPanelEditing = std::make_unique<TPanelEditing>(*this);
    // Panel editing is created after the dispatcher and is bound to it here.
    FToolDispatch->BindPanelEditing(*FPanelEditing);
    FQueueTimer.setInterval(10);
    // Jobs wait while the person is asked: working them off inside the dialog's event loop
    // would change the pair behind the question.
    connect(&FQueueTimer, &QTimer::timeout, this, [this] {
        if (TDialogHold::IsHeld())
            return;
        // A failure while drawing is shown as a command error instead of escaping the timer slot.
        // The timer stops only once the queue is empty, so a job queued during the drawing keeps
        // the timer running.
        RunGuarded([this] { WorkOffQueue(); });
        if (FPinselDraw.QueueEmpty())
            FQueueTimer.stop();
    });
    // Queuing a job starts the timer only while timer processing is enabled. Before
    // InitMesspunkte, and after SetQueueTimerEnabled(false), jobs stay queued until a command
    // works them off.
    FPinselDraw.OnQueued = [this] {
        if (FQueueTimerEnabled)
            FQueueTimer.start();
    };
    // The start values are the defaults until a settings file says otherwise.
    FStateFiles->TakeDefaults(false);
}

// Stops the timers and monitors first, then detaches the overlays and callbacks that point into
// this object. The shared model context is cleared only while it still points at this module's
// depth map, so a context set by another owner is left alone.
TDataModuleMain::~TDataModuleMain() {
    SetQueueTimerEnabled(false);
    FPinselDraw.OnQueued = nullptr;
    FAutoSave->Stop();
    FDirectoryMonitorTMap->StopMonitoring();
    FDirectoryMonitorMono->StopMonitoring();
    for (TLayerPanelState* p : {&FFrameEbeneTopo, &FFrameEbeneMono, &FFrameEbeneAnag})
        p->SetOverlay(nullptr);
    TModelContext& context = ModelContext();
    if (context.Tiefenmap == &FTiefenmap) {
        context.Tiefenmap = nullptr;
        context.EbeneList = nullptr;
        context.MesspunktList = nullptr;
    }
    FPaintJobConsumer.OnJob = nullptr;
    FPinselDraw.OnDrawing = nullptr;
}

void TDataModuleMain::CreateModel() {
    TModelContext& context = ModelContext();
    context.Tiefenmap = &FTiefenmap;
    context.EbeneList = &FEbeneList;
    context.MesspunktList = &FMesspunktList;

    // Layers in drawing order, each over the whole depth map. The Sobel edges show only while
    // their threshold is edited.
    FLayers.Tiefenmap.SetBitmap(&FTiefenmap);
    FLayers.Mono.SetBitmap(&FMonobild);
    FLayers.Anaglyph.SetBitmap(&FAnaglyphe);
    FLayers.Topo.SetBitmap(&FTopomap);
    FLayers.Overflow.SetBitmap(&FStatus);
    // The overflow status layer is drawn partly transparent at opacity 127. The mask layer uses
    // its own opacity constant and stays hidden until UpdateChecks shows it.
    FLayers.Overflow.SetOpacity(127);
    FLayers.Maske.SetBitmap(&FOverlayMask.Bitmap());
    FLayers.Maske.SetOpacity(TBitmapLayerMaske::LayerOpacity);
    FLayers.Maske.SetVisible(false);
    FLayers.Sobel.SetBitmap(&FSobel);
    FLayers.Sobel.SetVisible(false);

    FTopoLegend.SetSize(kTopoLegendWidth, kTopoLegendHeight, 0x00FFFFFFu);
    FFrameEbeneTopo.SetOverlay(&FLayers.Topo);
    FFrameEbeneMono.SetOverlay(&FLayers.Mono);
    FFrameEbeneAnag.SetOverlay(&FLayers.Anaglyph);
    for (TLayerPanelState* p : {&FFrameEbeneTopo, &FFrameEbeneMono, &FFrameEbeneAnag})
        p->OnStatusChanged = [this] { UpdateActions(); };
    // A new line spacing on the topo panel queues a redraw of the topo map lines with that
    // divisor.
    FFrameEbeneTopo.OnLineChange = [this](int divisor) { FPinselDraw.AddTopoMapLines(divisor); };

    FPaintContext.TiefenMap = &FTiefenmap;
    FPaintContext.Status = &FStatus;
    FPaintContext.OverlayMask = &FOverlayMask;
    FPaintContext.MaskenList = &FMaskenList;
    FPaintContext.History = &FHistory;
    FPaintContext.HistBmp = &FDatenHistEntryBmp;
    FPaintContext.Preview = &FPreviewMaker;
    FPaintContext.Engine = &FPinselDraw;
    // The paint context reads the mask state through a callback, so each stroke sees the current
    // frame check. A depth-map change made by painting sets the depth change mark.
    FPaintContext.MaskeAktiv = [this] { return MaskeAktiv(); };
    FPaintContext.OnTMapChanged = [this] { SetChangedTMap(chgst_TMap); };
}

void TDataModuleMain::ConnectModelEvents() {
    FPaintContext.MaskOperations = FMaskOperations.get();
    // Only the measuring points in the list at this moment are subscribed by this loop; each one
    // passes its depth changes to the plane list.
    for (int i = 0; i < FMesspunktList.Count(); ++i)
        FMesspunktList.GetMesspunkt(i)->OnTiefeChangeList().Add(
            TNotifyTiefeMPChanged(&FEbeneList, &TEbeneList::HandlerNewTiefe));
    FPinselData.SetOnChange(TNotifyEvent(this, 1, [this](TObject*) { ApplyPinselData(); }));
    FEdgefillersData.SetOnChange(
        TNotifyEvent(this, 2, [this](TObject*) { ApplyEdgefillersData(); }));
    // A new threshold recomputes the edge overlay from the mono image.
    FMaskSettings.SetSobelThresholdChange(TNotifyEvent(this, 3, [this](TObject*) {
        // Without a mono image no edges are computed, and the previous edge bitmap is kept.
        if (!FMonobild.Empty())
            ProcessSobelEdgeDetection(FMonobild, FSobel, FMaskSettings.SobelThreshold(), Pool());
    }));
    // Any change of the tool list's item reselects the active preset from the list's current item,
    // or its first tool.
    FToolList.SetOnItemChange(TNotifyEvent(this, 4, [this](TObject*) { SetAktToolData(nullptr); }));

    FPinselDraw.SetHistory(&FHistory);
    FPinselDraw.OnDrawing =
        TNotifyEventDrawing(&FPaintJobConsumer, &TPaintJobConsumer::HandleDrawing);
    // Errors from a queued job are shown as command errors. Jobs the engine draws pass through the
    // consumer to the drawing events.
    FPinselDraw.OnJobError = [this](const TQueueRecord&, const QString& m) { ShowCommandError(m); };
    FPaintJobConsumer.OnJob = [this](const TQueueRecord& job) { FDrawingEvents->HandleJob(job); };
}

void TDataModuleMain::ConnectHistory() {
    // Drawing into the depth map through its history entry is a change of the depth map; a
    // restored mask is a change of the masks.
    FDatenHistEntryBmp.OnSourceBmpDraw =
        TNotifyEvent(this, 5, [this](TObject*) { SetChangedTMap(chgst_TMap); });
    FDatenHistEntryMaske.OnChangeData = TNotifyEvent(this, 6, [this](TObject*) {
        SetChangedTMap(chstt_Maske);
        UpdateMaskList();
    });
    // The recorder drives undo and redo over the bitmap entry; Setup then adds the mask and
    // measuring-point entries. Restores are reported to the drawing events together with the area
    // drawn.
    FRecorder = std::make_unique<THistoryRecorder>(FHistory, FDatenHistEntryBmp);
    FRecorder->OnRestored = [this](THistoryAction flag, const TRect& drawn) {
        FDrawingEvents->HistoryRestored(flag, drawn);
    };
    // A history change refreshes only the undo and redo actions, not the full UpdateActions pass.
    FHistory.OnChanged = TNotifyEvent(this, 7, [this](TObject*) {
        FActions->SetEnabled(Action(QStringLiteral("ActionUndo")), FHistory.UndoEnabled());
        FActions->SetEnabled(Action(QStringLiteral("ActionRedo")), FHistory.RedoEnabled());
    });
    FRecorder->Setup({&FDatenHistEntryMaske, &FMesspunktListHist});
}

// ---- state --------------------------------------------------------------------------------

void TDataModuleMain::SetViewVisible(bool value) {
    FViewVisible = value;
    FHost.SetViewVisible(value);
}

// A null tool selects the list's current item, or else its first tool; with an empty list it stays
// null. The chosen preset is passed to the engine, the paint context and, once it exists, the
// dispatcher.
void TDataModuleMain::SetAktToolData(TToolData* tool) {
    if (!tool) {
        if (FToolList.ItemTool())
            tool = FToolList.ItemTool();
        else if (!FToolList.IsEmpty())
            tool = FToolList.Tool(0);
    }
    FAktToolData = tool;
    FPinselDraw.SetToolData(tool);
    FPaintContext.Tool = tool;
    if (FToolDispatch)
        FToolDispatch->ToolDataChanged();
}

void TDataModuleMain::SetAktTool(TToolTypes value) {
    FToolDispatch->States().SetAktTool(value);
}

void TDataModuleMain::SetMouseUsage(TMouseUsage value) {
    FToolDispatch->States().SetMouseUsage(value);
}

void TDataModuleMain::UpdateToolMouseUsage(TMouseUsage value) {
    FToolDispatch->States().UpdateToolMouseUsage(value);
}

void TDataModuleMain::SetMouseUsageTiefe(TMouseUsageTiefe value) {
    FToolDispatch->States().SetMouseUsageTiefe(value);
}

void TDataModuleMain::UpdateMouseUsageTiefe() {
    FToolDispatch->States().UpdateMouseUsageTiefe();
}

// Sets both size check marks directly, so vst_Scl and vst_Unknown clear both of them.
void TDataModuleMain::SetViewStatus(TViewStatus value) {
    FViewStatus = value;
    Action(QStringLiteral("ActionSizeFit"))->setChecked(value == vst_Fit);
    Action(QStringLiteral("ActionSizeOrg"))->setChecked(value == vst_Org);
}

TMaskEditModus TDataModuleMain::MaskEditModus() const {
    return FMaskOperations->MaskEditModus();
}

void TDataModuleMain::SetMaskEditModus(TMaskEditModus value) {
    FMaskOperations->SetMaskEditModus(value);
}

void TDataModuleMain::SetKeyAltPressed(bool value) {
    FKeyAltPressed = value;
}

// Digits 1 to 8 map to slots 0 to 7; digit 3, for example, uses slot 2. Any other digit reads as
// false, and setting it does nothing.
bool TDataModuleMain::Key1_8Pressed(int digit) const {
    return digit >= 1 && digit <= 8 && FKey1_8Pressed[std::size_t(digit - 1)];
}

void TDataModuleMain::SetKey1_8Pressed(int digit, bool value) {
    if (digit >= 1 && digit <= 8)
        FKey1_8Pressed[std::size_t(digit - 1)] = value;
}

bool TDataModuleMain::MaskeAktiv() const {
    // Whether a mask is active depends on the overlay mask and on the frame option's check mark.
    return FOverlayMask.MaskeAktiv(Action(QStringLiteral("ActionMaskeRahmen"))->isChecked());
}

// Gradient and transparency are divided by 100 before reaching the brush mask: 40 becomes 0.4.
void TDataModuleMain::ApplyPinselData() {
    FPinselMask.SetPinsel(FPinselData.Form(), FPinselData.Size(),
                          float(FPinselData.Gradient()) / 100.0f,
                          float(FPinselData.Transparenz()) / 100.0f);
    if (FToolDispatch)
        FToolDispatch->PinselDataChanged();
}

void TDataModuleMain::ApplyEdgefillersData() {
    FPinselMaskEdgefillers.SetPinselSize(FEdgefillersData.Size());
    if (FToolDispatch) {
        FToolDispatch->PaintTools().SyncEdgefiller();
        FToolDispatch->RefreshCursor();
    }
}

// Enabling starts the timer only when jobs are already waiting; disabling stops it even while jobs
// remain queued.
void TDataModuleMain::SetQueueTimerEnabled(bool on) {
    FQueueTimerEnabled = on;
    if (on && !FPinselDraw.QueueEmpty())
        FQueueTimer.start();
    else if (!on)
        FQueueTimer.stop();
}

void TDataModuleMain::WorkOffQueue() {
    FPinselDraw.DrawOueue();
}

void TDataModuleMain::ShowCommandError(const QString& message) {
    FDialogs.ShowMessage(TMsgKind::mkError, FormatText(t_ErrorCommand, {message}));
}

// The global RunGuarded receives a reporter that shows its reason as a command error; its return
// value is passed on unchanged.
bool TDataModuleMain::RunGuarded(const std::function<void()>& body) {
    return ::RunGuarded(body, [this](const QString& reason) { ShowCommandError(reason); });
}

// Runs only once; later calls return immediately. The queue timer and auto-save stop before the
// host is asked to end the program.
void TDataModuleMain::Terminate(int exitCode) {
    if (FTerminated)
        return;
    FTerminated = true;
    SetQueueTimerEnabled(false);
    FAutoSave->Stop();
    FHost.EndProgram(exitCode);
}

// ---- history --------------------------------------------------------------------------------

void TDataModuleMain::ActionUndoExecute() {
    // Draws the queued jobs first, so undo acts on a depth map that already holds every queued
    // stroke; redo does the same.
    WorkOffQueue();
    FRecorder->Undo();
    UpdateActions();
}

void TDataModuleMain::ActionRedoExecute() {
    WorkOffQueue();
    FRecorder->Redo();
    UpdateActions();
}

// ---- change marks, saving -----------------------------------------------------------------

void TDataModuleMain::SetChangedTMap(TChangedStatus kind) {
    // Without a pair there is no file a change could be saved to: nothing is pending then.
    if (kind != chgst_Update && !HasOpenPair())
        kind = chgst_Update;
    // A kind that is already pending returns without refreshing. chgst_Update, or any kind while
    // no pair is open, always restarts the auto-save countdown and refreshes. For example, marking
    // chstt_Maske twice refreshes only the first time.
    if (kind != chgst_Update) {
        if (FChangedTMap.Contains(kind))
            return;
        FChangedTMap.Include(kind);
    }
    FAutoSave->UpdateTimer();
    FAutoSave->RestartCountdown();
    UpdateActions();
}

int TDataModuleMain::AutoSaveTime() const {
    return FAutoSave->AutoSaveTime();
}

void TDataModuleMain::SetAutoSaveTime(int seconds) {
    FAutoSave->SetAutoSaveTime(seconds);
}

void TDataModuleMain::ActionAutoSaveExecute() {
    FAutoSave->ActionAutoSaveExecute();
}

void TDataModuleMain::TimerAutoSaveTimer() {
    FAutoSave->Tick();
}

// Each save, save-as and restore draws the queued jobs before the helper writes or reads the file.
void TDataModuleMain::ActionFileSaveExecute() {
    WorkOffQueue();
    FDepthSaving->FileSave();
}

bool TDataModuleMain::SaveDepthCopy(const QString& fileName) {
    WorkOffQueue();
    return FDepthSaving->SaveCopy(fileName);
}

void TDataModuleMain::ActionFileSaveAsExecute() {
    WorkOffQueue();
    FDepthSaving->FileSaveAs();
}

void TDataModuleMain::ActionRestoreTiefenmapExecute() {
    WorkOffQueue();
    FDepthSaving->RestoreDialog();
}

bool TDataModuleMain::RestoreTiefenmap(const QString& fileName) {
    WorkOffQueue();
    return FDepthSaving->Restore(fileName);
}

// ---- pairs ---------------------------------------------------------------------------------

void TDataModuleMain::OpenMonoTMap() {
    WorkOffQueue();
    FPairOpening->OpenMonoTMap();
}

bool TDataModuleMain::CanClosePicture(bool canClose) {
    return FPairOpening->CanClosePicture(canClose);
}

bool TDataModuleMain::CloseQuery(bool programClose) {
    return FPairOpening->CloseQuery(programClose);
}

void TDataModuleMain::ActionEinzelOpenExecute() {
    FPairOpening->EinzelOpen();
}

void TDataModuleMain::ActionNextBildExecute() {
    FPairOpening->StepBild(+1);
}

void TDataModuleMain::ActionPrevBildExecute() {
    FPairOpening->StepBild(-1);
}

bool TDataModuleMain::PrevBildEnabled() const {
    return FPairOpening->PrevEnabled();
}

bool TDataModuleMain::NextBildEnabled() const {
    return FPairOpening->NextEnabled();
}

bool TDataModuleMain::LoadDMap(const QString& fileName) {
    return FPairOpening->LoadDMap(fileName);
}

void TDataModuleMain::ActionFileOpenDMapExecute() {
    FPairOpening->FileOpenDMap();
}

void TDataModuleMain::OpenRecentFile(const QString& fileName) {
    // Not an action of the table: guarded here like every command.
    RunGuarded([this, &fileName] { FPairOpening->OpenRecentFile(fileName); });
}

bool TDataModuleMain::OpenPair(const TVerzeichnisSetup& setup) {
    return FPairOpening->OpenPair(setup);
}

bool TDataModuleMain::HasOpenPair() const {
    return FPairOpening->HasOpenPair();
}

// ---- state files ---------------------------------------------------------------------------

bool TDataModuleMain::SaveIniFile(const QString& fileName, bool withLists) {
    return FStateFiles->SaveIniFile(fileName, withLists);
}

bool TDataModuleMain::LoadIniFile(const QString& fileName, bool full) {
    return FStateFiles->LoadIniFile(fileName, full);
}

bool TDataModuleMain::CheckIniVersion(const QString& fileName) {
    return FStateFiles->CheckIniVersion(fileName);
}

bool TDataModuleMain::WriteIniHeader(const QString& fileName, const QString& language) {
    return FStateFiles->WriteIniHeader(fileName, language);
}

// Compares absolute paths, so a relative and an absolute name for the same file match.
// absoluteFilePath does not resolve symbolic links.
bool TDataModuleMain::IsSettingsFile(const QString& fileName) const {
    return QFileInfo(fileName).absoluteFilePath() == QFileInfo(FSettingsFile).absoluteFilePath();
}

void TDataModuleMain::ReadFromIni(const TIniFile& ini) {
    FStateFiles->ReadFromIni(ini);
}

void TDataModuleMain::WriteToIni(TIniFile& ini, bool withLists) {
    FStateFiles->WriteToIni(ini, withLists);
}

void TDataModuleMain::ActionToolSaveDefaultExecute() {
    FStateFiles->ToolSaveDefault();
}

// ---- batch ---------------------------------------------------------------------------------

void TDataModuleMain::ActionBatchRunExecute() {
    // The external program always sees the saved depth map: a depth map the save could not
    // write (refused format, write error) would hand it the stale file, so nothing starts.
    if (!FChangedTMap.Empty())
        ActionFileSaveExecute();
    // Only the depth-map mark stops the run; a mask or tool mark still pending after the save does
    // not.
    if (FChangedTMap.Contains(chgst_TMap)) {
        FDialogs.ShowMessage(TMsgKind::mkError,
                             FormatText(t_ErrorBatchNotSaved, {FVerzeichnis.StartTMapBild()}));
        return;
    }
    // The run gets the pair's mono and depth files and uses the pair's root folder as its working
    // folder; BatchFileRun shows its own errors.
    FBatchRun.BatchFileRun(FBatchData, FVerzeichnis.StartMonoBild(), FVerzeichnis.StartTMapBild(),
                           FDialogs, FVerzeichnis.RootDir());
}

void TDataModuleMain::ActionBatchAdjustExecute() {
    // Edits a copy, so a cancelled dialog leaves the batch data untouched; an accepted edit also
    // switches batch use on before copying back.
    TBatchData copy(QStringLiteral("BatchEditor"));
    copy.Assign(&FBatchData);
    if (FHost.EditBatch(copy)) {
        copy.SetUseBatch(true);
        FBatchData.Assign(&copy);
    }
    UpdateActions();
}

// ---- start-up and refresh ------------------------------------------------------------------

void TDataModuleMain::InitMesspunkte() {
    // Gives an unset view status the Fit mode and moves an out-of-range tool index to 0. It then
    // selects the preset, sets up the panels, applies the brush and edge-filler data, and enables
    // queue processing before the first refresh.
    if (FViewStatus == vst_Unknown)
        SetViewStatus(vst_Fit);
    if (!FToolList.IsEmpty() &&
        (FToolList.ItemIndex() < 0 || FToolList.ItemIndex() >= FToolList.Count()))
        FToolList.SetItemIndex(0);
    SetAktToolData(nullptr);
    FPanelEditing->InitFrames();
    ApplyPinselData();
    ApplyEdgefillersData();
    SetQueueTimerEnabled(true);
    UpdateActions();
}

TSubscription TDataModuleMain::AddUpdateActionsStep(std::function<void()> step) {
    return FUpdateActionsSteps.Add(std::move(step));
}

TSubscription TDataModuleMain::AddCloseCheck(std::function<bool()> check) {
    return FCloseChecks.Add(std::move(check));
}

bool TDataModuleMain::CloseQueryPanels() {
    bool allow = true;
    // Every check runs even after one refuses, because check() is evaluated before && allow, so
    // each panel gets to end its edits. The result is false when any check refused.
    FCloseChecks.ForEach(
        [&allow](const std::function<bool()>& check) { allow = check() && allow; });
    return allow;
}

TSubscription TDataModuleMain::AddListsReplacingHandler(std::function<void()> handler) {
    return FListsReplacingHandlers.Add(std::move(handler));
}

void TDataModuleMain::ListsReplacing() {
    // The engine paints with no preset until the new lists are read (nothing paints meanwhile);
    // the presets of the old list let go of their planes, which go first.
    FAktToolData = nullptr;
    FPinselDraw.SetToolData(nullptr);
    FPaintContext.Tool = nullptr;
    if (FToolDispatch)
        FToolDispatch->ListsReplacing();
    for (int i = 0; i < FToolList.Count(); ++i)
        FToolList.Tool(i)->ForgetEbenen();
    // The registered handlers fire last, after the engine, the paint context and the dispatcher no
    // longer hold a preset.
    FListsReplacingHandlers.Fire();
}

TSubscription TDataModuleMain::AddStateLoadedHandler(std::function<void()> handler) {
    return FStateLoadedHandlers.Add(std::move(handler));
}

void TDataModuleMain::StateLoaded() {
    FStateLoadedHandlers.Fire();
}

TSubscription TDataModuleMain::AddMaskListHandler(std::function<void()> handler) {
    return FMaskListHandlers.Add(std::move(handler));
}

void TDataModuleMain::UpdateMaskList() {
    FMaskListHandlers.Fire();
}

QString TDataModuleMain::MainCaption() const {
    return FControllerActions->MainCaption();
}

QString TDataModuleMain::PreviewCaption() const {
    return FControllerActions->PreviewCaption();
}

// Runs the built-in refresh first, then every step added through AddUpdateActionsStep, so added
// steps see the updated captions and check marks.
void TDataModuleMain::UpdateActions() {
    FControllerActions->UpdateActions();
    FUpdateActionsSteps.Fire();
}
