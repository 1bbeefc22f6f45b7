#include "editor/PairOpening.h"

#include "base/FilePath.h"
#include "base/Guarded.h"
#include "editor/AutoSave.h"
#include "editor/ControllerMaskHost.h"
#include "editor/DataModuleMain.h"
#include "editor/PairLoader.h"
#include "editor/ProgramSettings.h"
#include "editor/SeriesStatus.h"
#include "editor/StateFiles.h"
#include "files/DirectoryMonitor.h"
#include "files/PictureFile.h"
#include "files/PictureSize.h"
#include "masks/MotionFlow.h"
#include "masks/SobelFilter.h"
#include "texts/Text.h"
#include "views/Topomap.h"

#include <QAction>
#include <QFileInfo>

#include <system_error>
#include <utility>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Exchanges the pixels of one of the controller's bitmaps with a loaded one; what belongs to
// the bitmap object (its change handler, master alpha and draw mode) stays with it.
void SwapPixels(Bitmap32& target, Bitmap32& other) {
    auto handler = std::move(target.OnChange);
    const int alpha = target.MasterAlpha();
    const TDrawMode mode = target.DrawMode();
    std::swap(target, other);
    other.OnChange = nullptr;
    target.OnChange = std::move(handler);
    target.SetMasterAlpha(alpha);
    target.SetDrawMode(mode);
    target.ResetClipRect();
}

// Holds back the mask raster's redraws while a pair is swapped in: reading the state files and
// sizing the raster would each redraw the whole image; one redraw at the end is enough.
class TMaskRedrawBracket {
public:
    explicit TMaskRedrawBracket(TBitmapLayerMaske& mask) : FMask(mask) { FMask.BeginUpdate(); }
    ~TMaskRedrawBracket() { FMask.EndUpdate(); }
    TMaskRedrawBracket(const TMaskRedrawBracket&) = delete;
    TMaskRedrawBracket& operator=(const TMaskRedrawBracket&) = delete;

private:
    TBitmapLayerMaske& FMask;
};

// The progress bar shows for the whole switch and goes whatever way it ends.
class TProgressBracket {
public:
    explicit TProgressBracket(IEditorHost& host) : FHost(host) { FHost.SetProgress(0, true); }
    ~TProgressBracket() { FHost.SetProgress(0, false); }
    TProgressBracket(const TProgressBracket&) = delete;
    TProgressBracket& operator=(const TProgressBracket&) = delete;

private:
    IEditorHost& FHost;
};

bool SameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

TPairOpening::TPairOpening(TDataModuleMain& dm) : FDm(dm) {}

// ---- the switch ----------------------------------------------------------------------------

bool TPairOpening::Switch(const TPairRequest& request) {
    if (FDm.Terminated())
        return false;
    const bool inPlace = request.Route == TPairRoute::InPlace;
    bool abandoned = false;
    bool left = inPlace;
    // Step 1. An exception here leaves the pair open with whatever the close query had not done.
    if (!inPlace && !FDm.RunGuarded([&] { left = CloseQuery(false, &abandoned); }))
        left = false;
    if (!left) {
        FDm.AutoSave().UpdateTimer();
        FDm.UpdateActions();
        return false;
    }

    // Step 2: nothing of the open pair changes.
    const TProgressBracket progress(FDm.Host());
    TPairCandidate next;
    bool named = false;
    FDm.RunGuarded([&] { named = NamePair(request, next) && LoadAside(request, next); });
    if (!named || FDm.Terminated()) {
        KeepOpenPair(request, abandoned);
        return false;
    }
    if (!next.Exists) {
        // The set-up names files that are not there: no pair is open (the names stay, so the
        // folder window can start from them).
        ClearPair();
        FDm.ClearChangedTMap();
        FDm.AutoSave().Stop();
        FDm.UpdateMaskList();
        Finish();
        return false;
    }

    // Step 3.
    TIniFile before;
    if (!FDm.RunGuarded([&] { before = FDm.StateFiles().Snapshot(); })) {
        KeepOpenPair(request, abandoned);
        return false;
    }
    const TVerzeichnisSetup setupBefore = inPlace ? FOpenedSetup : FDm.Verzeichnis();
    QStringList maskIds;
    FDm.MaskenList().SaveObjIDs(maskIds);
    const TChangedStatusSet changedBefore = FDm.ChangedTMap();
    const TSavStatus saveBefore = FDm.SaveStatus();
    bool swapped = false;
    if (!FDm.RunGuarded([&] { TakeIn(next, swapped); })) {
        const bool restored =
            FDm.RunGuarded([&] { PutBack(before, setupBefore, maskIds, next, swapped); });
        if (!restored || !FHasOpenPair) {
            NoPair();
            return false;
        }
        FDm.ClearChangedTMap();
        for (TChangedStatus kind : {chgst_TMap, chstt_Maske, chstt_Tool})
            if (changedBefore.Contains(kind) || (abandoned && kind == chgst_TMap))
                FDm.SetChangedTMap(kind);
        FDm.SetSaveStatus(saveBefore);
        FDm.AutoSave().UpdateTimer();
        FDm.UpdateActions();
        return false;
    }
    Complete(request, next);
    Release(next);
    return true;
}

bool TPairOpening::NamePair(const TPairRequest& request, TPairCandidate& next) {
    next.Setup = FDm.Verzeichnis();
    switch (request.Route) {
    case TPairRoute::InPlace:
        return true;
    case TPairRoute::Setup:
        next.Setup = request.Setup;
        return true;
    case TPairRoute::FolderDialog:
        return next.Setup.Execute(FDm.Dialogs(), FDm.Host().VerzeichnisDialog());
    case TPairRoute::Step: {
        const TDirectoryMonitor& monT = FDm.DirectoryMonitorTMap();
        const TDirectoryMonitor& monM = FDm.DirectoryMonitorMono();
        next.Setup.SetStartTMapBild(
            monT.FileNameList().value(monT.FileNameListIdx() + request.Delta));
        next.Setup.SetStartMonoBild(
            monM.FileNameList().value(monM.FileNameListIdx() + request.Delta));
        return true;
    }
    case TPairRoute::WorkState: {
        const QString& file = request.WorkStateFile;
        if (!QFileInfo(file).isFile() || !ReadState(file, true, next))
            return false;
        // The folders it names, asking where they have moved; a cancel opens nothing.
        return next.Setup.ReadFromIni(next.States.back().Ini, file, FDm.Dialogs(),
                                      FDm.Host().VerzeichnisDialog());
    }
    }
    return false;
}

bool TPairOpening::ReadState(const QString& fileName, bool full, TPairCandidate& next) {
    TIniFile ini(fileName);
    if (!ini.WasLoaded()) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkError, FormatText(t_ErrorDmapRead, {fileName}));
        return false;
    }
    if (!FDm.StateFiles().CheckIniVersion(ini, fileName)) {
        FDm.Terminate(TStateFiles::kExitNewerFormat);
        return false;
    }
    next.States.push_back({std::move(ini), full});
    next.ReadFiles << fileName;
    return true;
}

bool TPairOpening::LoadAside(const TPairRequest& request, TPairCandidate& next) {
    IEditorHost& host = FDm.Host();
    host.SetProgress(20, true);
    const QString monoFile = next.Setup.StartMonoBild();
    const QString tmapFile = next.Setup.StartTMapBild();
    const bool bothExist = !monoFile.isEmpty() && !tmapFile.isEmpty() &&
                           QFileInfo(monoFile).isFile() && QFileInfo(tmapFile).isFile();
    if (request.Route == TPairRoute::InPlace && !bothExist)
        return true; // the set-up names no pair: none is open
    // The folder window's own check: both files there, and not one file twice.
    if (!bothExist || monoFile == tmapFile)
        return next.Setup.CloseQuery(FDm.Dialogs());
    ShowOpening(tmapFile);
    // Every refusal (a file that cannot be decoded, pictures of different sizes) is decided
    // here, before anything of the new pair is shown.
    // The topographic map needs only the depth map: it is worked out on the depth map's thread
    // while the mono picture decodes, on the aside pool's one worker. A state read later that
    // changes its lines has it computed anew.
    const int divisor = FDm.FrameEbeneTopo().Divisor();
    const auto topoAside = [this, &next, divisor](const Bitmap32& depth) {
        MakeTopmap(depth, next.Topo, divisor, FAsidePool);
        next.TopoDivisor = divisor;
    };
    if (!LoadImagePair(monoFile, tmapFile, next.Mono, next.Depth, FDm.Dialogs(), topoAside))
        return false;
    host.SetProgress(30, true);
    // A 16-bit depth map keeps its samples for saving; only a plane that agrees with the 8-bit
    // picture is kept.
    if (!LoadGrey16Plane(tmapFile, next.Depth16) || !next.Depth16.MatchesDepth(next.Depth))
        next.Depth16.Clear();
    host.SetProgress(40, true);

    const QString own = next.Setup.ProjektFileName();
    const bool hasOwn = QFileInfo(own).isFile();
    if (request.Route != TPairRoute::InPlace) {
        const Bitmap32& depth = FDm.Tiefenmap();
        // Only the next frame of the same series takes the state over: a picture of another
        // size would get masks and points at places that mean nothing there.
        const bool sameSeries =
            request.Route == TPairRoute::Step || request.Route == TPairRoute::FolderDialog;
        next.Carried = request.SeriesMode && sameSeries && FHasOpenPair && !hasOwn &&
                       next.Depth.Width() == depth.Width() && next.Depth.Height() == depth.Height();
        if (!next.Carried)
            next.States.insert(next.States.begin(),
                               TStateSource{FDm.StateFiles().Defaults(), false});
        else if (request.FollowMotion)
            PlanMotion(next);
    }
    if (hasOwn && !SameFile(own, request.WorkStateFile) && !ReadState(own, false, next))
        return false;
    host.SetProgress(50, true);
    next.Exists = true;
    return true;
}

void TPairOpening::PlanMotion(TPairCandidate& next) {
    // The open pair's mono picture is still the frame being left. A motion that cannot be
    // worked out does not keep the person from the next frame: the state is carried unmoved,
    // and the status bar says why.
    try {
        TMotionFlow flow;
        flow.Compute(FDm.Monobild(), next.Mono, FDm.Pool());
        next.Motion = TMotionPlan::Make(FDm.MaskenList(), FDm.MesspunktList(), flow);
    } catch (const std::exception& e) {
        next.Motion = {};
        next.MotionFailure = QString::fromLocal8Bit(e.what()).simplified();
    }
}

void TPairOpening::FollowMotion(const TPairCandidate& next) {
    // The frame's first state in the history has the masks where the frame left had them; the
    // move is the one step after it, so one undo gives every mask and point back unmoved.
    TDatenHistEntryMaske& maskHistory = FDm.DatenHistEntryMaske();
    maskHistory.RecordAllMasks(true);
    Finish();
    const bool moved = FDm.RunGuarded([&] {
        next.Motion.Apply(FDm.MaskenList(), FDm.MesspunktList());
        FDm.StateFiles().ShowCurrentMask();
        FDm.MaskHost().RecordMaskChange();
    });
    // Half a move is no state of the work: the unmoved one comes back from the history.
    if (!moved)
        FDm.RunGuarded([&] { FDm.HistoryRecorder().RestoreHistoryState(hstact_ReadHist); });
    maskHistory.RecordAllMasks(false);
    FDm.UpdateActions();
    const TMotionSummary& sum = next.Motion.Summary;
    if (moved)
        FDm.Host().ShowStatusMessage(
            FormatText(t_StatusMasksMoved,
                       {QString::number(sum.Moved), QString::number(sum.Vertices),
                        QString::number(sum.Points), QString::number(sum.MaxShift, 'f', 1)}));
}

void TPairOpening::ShowOpening(const QString& tmapFile) {
    // A large pair takes a moment to decode: the caption names it from the start, with its
    // size from the file's header and its place in the folder list when it is there. A pair
    // that is refused gets the caption of the open pair back.
    int w = 0, h = 0;
    ReadPictureSize(tmapFile, w, h);
    const QStringList& list = FDm.DirectoryMonitorTMap().FileNameList();
    const qsizetype at = list.indexOf(tmapFile);
    FDm.Host().SetMainCaption(
        FormatText(t_FormMainCaption,
                   {QString::number(at < 0 ? 1 : at + 1), QString::number(at < 0 ? 1 : list.size()),
                    tmapFile, QString::number(w), QString::number(h)}),
        false);
}

void TPairOpening::KeepOpenPair(const TPairRequest& request, bool abandoned) {
    // The caller of an in-place opening named the refused pair in the set-up already: the set-up
    // goes back to the pair that is open, or names none.
    if (request.Route == TPairRoute::InPlace) {
        if (FHasOpenPair)
            FDm.Verzeichnis() = FOpenedSetup;
        else
            NoPair();
    }
    // The pair was not left after all: the depth-map change the person dropped on the way out
    // is still in the picture, and still unsaved.
    if (abandoned && FHasOpenPair)
        FDm.SetChangedTMap(chgst_TMap);
    FDm.AutoSave().UpdateTimer();
    FDm.UpdateMaskList();
    FDm.UpdateActions();
}

void TPairOpening::SwapPictures(TPairCandidate& next, bool& swapped) {
    SwapPixels(FDm.Tiefenmap(), next.Depth);
    SwapPixels(FDm.Monobild(), next.Mono);
    std::swap(FDm.Tiefenmap16(), next.Depth16);
    swapped = !swapped;
}

void TPairOpening::TakeIn(TPairCandidate& next, bool& swapped) {
    const TMaskRedrawBracket maskRedraw(FDm.OverlayMask());
    FDm.Verzeichnis() = next.Setup;
    PointMonitors();
    SwapPictures(next, swapped);
    for (const TStateSource& state : next.States)
        FDm.StateFiles().ApplyState(state.Ini, state.Full);
    FDm.Host().SetProgress(70, true);
    Present(&next);
}

void TPairOpening::PutBack(const TIniFile& state, const TVerzeichnisSetup& setup,
                           const QStringList& maskIds, TPairCandidate& next, bool& swapped) {
    const TMaskRedrawBracket maskRedraw(FDm.OverlayMask());
    FDm.Verzeichnis() = setup;
    PointMonitors();
    // After the swap the candidate holds the open pair's pictures.
    if (swapped)
        SwapPictures(next, swapped);
    FDm.StateFiles().ApplyState(state, true);
    // The history names each mask by its identity, and the state read back made new masks:
    // they take the identities of the ones they replace, so undo still finds them.
    TMaskenList& masks = FDm.MaskenList();
    if (masks.Count() == maskIds.size())
        for (int i = 0; i < masks.Count(); ++i)
            masks.Masks(i)->SetObjID(maskIds[i]);
    if (FHasOpenPair)
        Present();
}

void TPairOpening::PointMonitors() {
    // First thing with the new set-up: every refresh from here on names the pair and its
    // place in the lists together.
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    TDirectoryMonitor& monT = FDm.DirectoryMonitorTMap();
    TDirectoryMonitor& monM = FDm.DirectoryMonitorMono();
    monT.SetDirectory(FolderOf(v.StartTMapBild()));
    monM.SetDirectory(FolderOf(v.StartMonoBild()));
    monT.SetFileNameListIdx(int(monT.FileNameList().indexOf(v.StartTMapBild())));
    monM.SetFileNameListIdx(int(monM.FileNameList().indexOf(v.StartMonoBild())));
}

void TPairOpening::Present(TPairCandidate* prepared) {
    IEditorHost& host = FDm.Host();
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    const QString monoFile = v.StartMonoBild();
    const QString tmapFile = v.StartTMapBild();
    Bitmap32& depth = FDm.Tiefenmap();
    Bitmap32& mono = FDm.Monobild();
    const int w = depth.Width(), h = depth.Height();
    FDm.SetBoundPolys({{TFloatPoint{0, 0}, TFloatPoint{float(w), 0},
                        TFloatPoint{float(w), float(h)}, TFloatPoint{0, float(h)}}});
    FDm.FrameEbeneTMap().SetThumbnailVisible(true);
    ProcessSobelEdgeDetection(mono, FDm.SobelBitmap(), FDm.MaskSettings().SobelThreshold(),
                              FDm.Pool());
    FDm.FrameEbeneMono().SetThumbnailVisible(true);
    host.SetProgress(80, true);

    Bitmap32& status = FDm.StatusBitmap();
    status.SetSize(w, h, 0);
    status.SetDrawMode(TDrawMode::dmBlend);
    status.SetMasterAlpha(127);
    FDm.MaskOperations().SetBitMap(depth);
    FDm.OverlayMask().SetPolys(FDm.MaskenList().Item()->Polys());

    Bitmap32& topo = FDm.Topomap();
    const int divisor = FDm.FrameEbeneTopo().Divisor();
    const bool topoReady = prepared && prepared->TopoDivisor == divisor &&
                           prepared->Topo.Width() == w && prepared->Topo.Height() == h;
    if (topoReady)
        SwapPixels(topo, prepared->Topo);
    else
        topo.SetSize(w, h, 0);
    FDm.FrameEbeneTopo().SetThumbnailVisible(true);
    FDm.PinselDraw().AddTopoMapLines(divisor, topoReady);
    FDm.SetViewVisible(true);
    host.SetProgress(90, true);

    // The whole preview is made here, before anything is painted, instead of first showing a
    // copy of the mono picture that the queued update would overwrite at once.
    FDm.PreviewMaker().SetBitmaps(&mono, &depth, &FDm.Anaglyphe(), false);
    FDm.PreviewMaker().GenerateStereoscopicImages();
    FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
    host.SetProgress(100, true);
    ShowLayerCaptions(monoFile, tmapFile);
    FDm.FrameEbeneAnag().SetThumbnailVisible(true);
    depth.Changed();
    mono.Changed();
}

void TPairOpening::Release(TPairCandidate& next) {
    // Handing a few hundred megabytes of pages back to the system takes longer than anything
    // after the new pair shows, so a thread of its own does it at the lowest priority: it takes
    // a processor only when the preview and the next decode leave one idle. Replacing the future
    // waits for the one before: never more than one pair's pictures are waiting to be freed.
    struct TPictures {
        Bitmap32 Mono, Depth, Topo;
        TGrey16Plane Depth16;
    };
    auto pictures =
        std::make_unique<TPictures>(TPictures{std::move(next.Mono), std::move(next.Depth),
                                              std::move(next.Topo), std::move(next.Depth16)});
    try {
        FRelease = std::async(std::launch::async, [p = std::move(pictures)]() mutable {
            // On Linux a nice value set with the thread's own id holds for that thread alone.
            setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
            p.reset();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the pictures went with the task that could not start.
    }
}

void TPairOpening::Complete(const TPairRequest& request, const TPairCandidate& next) {
    FOpenedSetup = FDm.Verzeichnis();
    FHasOpenPair = true;
    FDm.SetSaveStatus(savst_None);
    FDm.ClearChangedTMap();
    FDm.SetToolEditView(tev_Tool);
    if (IsPlanePointPipette(FDm.MouseUsageTiefe()))
        FDm.SetMouseUsageTiefeField(museti_None);
    for (const QString& file : next.ReadFiles)
        FDm.ProgramSettings().RecentFiles().Add(file);
    // The folders the person chose are remembered; nothing else of the settings file changes.
    if (request.Route == TPairRoute::FolderDialog)
        FDm.StateFiles().SaveProgramPart();
    FDm.AutoSave().Resume(); // a pause held for the pair before
    if (next.Carried)
        FDm.SetChangedTMap(chstt_Maske);
    FDm.UpdateMaskList();
    if (!next.Motion.Empty()) {
        FollowMotion(next);
        return;
    }
    Finish();
    if (!next.MotionFailure.isEmpty())
        FDm.Host().ShowStatusMessage(FormatText(t_StatusMasksNotMoved, {next.MotionFailure}));
}

void TPairOpening::NoPair() {
    // Nothing of another pair may stay editable or be saved under names no pair is open for;
    // the next start does not try them again either.
    ClearPair();
    TVerzeichnisSetup& v = FDm.Verzeichnis();
    v.SetStartMonoBild({});
    v.SetStartTMapBild({});
    for (TVerzeichnisFeld field : {vzf_Mono, vzf_TMap, vzf_TSNP})
        v.SetEditText(field, {});
    FDm.ClearChangedTMap();
    FDm.AutoSave().Stop();
    FDm.UpdateMaskList();
    Finish();
}

void TPairOpening::ClearPair() {
    FDm.SetViewVisible(false);
    FDm.Tiefenmap().Delete();
    FDm.Tiefenmap16().Clear();
    FDm.Monobild().Delete();
    FDm.Topomap().Clear(0);
    FDm.StatusBitmap().Clear(0);
    for (TLayerPanelState* p : {&FDm.FrameEbeneTMap(), &FDm.FrameEbeneMono(), &FDm.FrameEbeneAnag(),
                                &FDm.FrameEbeneTopo()})
        p->SetThumbnailVisible(false);
    FHasOpenPair = false;
    FOpenedSetup = TVerzeichnisSetup(FDm.Verzeichnis().BaseDir());
}

void TPairOpening::Finish() {
    // Nothing of the previous pair can be undone after a pair was opened.
    FDm.History().Clear();
    FDm.UpdateActions();
}

void TPairOpening::OpenMonoTMap() {
    Switch(TPairRequest(TPairRoute::InPlace));
}

// ---- the close query -----------------------------------------------------------------------

bool TPairOpening::CanClosePicture(bool canClose, bool vetoed, bool* abandoned) {
    if (FDm.Terminated())
        return false;
    if (FDm.ChangedTMap().Contains(chgst_TMap)) {
        const TMsgButton answer = FDm.Dialogs().Ask(
            TMsgKind::mkConfirmation, Txt(t_TiefenMapSaveQuest),
            {TMsgButton::mbYes, TMsgButton::mbNo, TMsgButton::mbCancel}, TMsgButton::mbYes);
        if (answer == TMsgButton::mbYes) {
            FDm.ActionFileSaveExecute();
            canClose = FDm.ChangedTMap().Empty();
        } else if (answer == TMsgButton::mbNo) {
            FDm.ExcludeChangedTMap(chgst_TMap);
            if (abandoned)
                *abandoned = true;
            canClose = FDm.ChangedTMap().Empty();
        } else {
            canClose = false;
        }
    }
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    const QString projekt = FHasOpenPair ? v.ProjektFileName() : QString();
    const TChangedStatusSet& changed = FDm.ChangedTMap();
    if ((!projekt.isEmpty() && QFileInfo(projekt).isFile()) || changed.Contains(chstt_Maske) ||
        changed.Contains(chstt_Tool)) {
        // Mask and tool changes never block leaving a pair: they are written silently (a file
        // that cannot be written says so in its message).
        if (!projekt.isEmpty())
            FDm.SaveIniFile(projekt, true);
        FDm.ExcludeChangedTMap(chstt_Maske);
        FDm.ExcludeChangedTMap(chstt_Tool);
        canClose = FDm.ChangedTMap().Empty();
    }
    canClose = canClose && !vetoed;
    if (canClose && !FDm.Terminated())
        FDm.AutoSave().Stop();
    FDm.UpdateMaskList();
    FDm.UpdateActions();
    return canClose && !FDm.Terminated();
}

bool TPairOpening::CloseQuery(bool programClose, bool* abandoned) {
    // The strokes still queued belong to this pair: painted onto it before the question, so
    // that saving writes them and declining drops them with its other changes.
    FDm.WorkOffQueue();
    const bool canClose = programClose || FDm.ChangedTMap().Empty();
    const bool panelsAllow = FDm.CloseQueryPanels();
    return CanClosePicture(canClose, !panelsAllow, abandoned);
}

// ---- the ways to another pair ----------------------------------------------------------------

void TPairOpening::EinzelOpen() {
    TPairRequest request(TPairRoute::FolderDialog);
    request.SeriesMode = FDm.ProgramSettings().SeriesMode();
    request.FollowMotion = FDm.ProgramSettings().FollowMotion();
    Switch(request);
}

void TPairOpening::StepBild(int delta) {
    TPairRequest request(TPairRoute::Step);
    request.Delta = delta;
    request.SeriesMode = FDm.ProgramSettings().SeriesMode();
    request.FollowMotion = FDm.ProgramSettings().FollowMotion();
    Switch(request);
}

bool TPairOpening::LoadDMap(const QString& fileName) {
    TPairRequest request(TPairRoute::WorkState);
    request.WorkStateFile = fileName;
    return Switch(request);
}

bool TPairOpening::OpenPair(const TVerzeichnisSetup& setup) {
    TPairRequest request(TPairRoute::Setup);
    request.Setup = setup;
    return Switch(request);
}

void TPairOpening::OpenRecentFile(const QString& fileName) {
    if (QFileInfo(fileName).isFile()) {
        LoadDMap(fileName);
        return;
    }
    FDm.ProgramSettings().RecentFiles().Remove(fileName);
    FDm.Dialogs().ShowMessage(TMsgKind::mkWarning, FormatText(t_RecentFileMissing, {fileName}));
    FDm.UpdateActions();
}

void TPairOpening::FileOpenDMap() {
    const QString file = FDm.Dialogs().ChooseOpenFile(
        FDm.Action(QStringLiteral("ActionFileOpenDMap"))->text().remove(QStringLiteral("...")),
        FDm.Verzeichnis().EditTSNP(),
        QStringLiteral("*.dmap ") + Txt(t_FilterDmap) + QStringLiteral("|*.dmap"));
    if (!file.isEmpty())
        LoadDMap(file);
}

// ---- folder lists and captions ---------------------------------------------------------------

bool TPairOpening::PrevEnabled() const {
    return TSeriesStatus(FDm.DirectoryMonitorMono(), FDm.DirectoryMonitorTMap()).CanStep(-1);
}

bool TPairOpening::NextEnabled() const {
    return TSeriesStatus(FDm.DirectoryMonitorMono(), FDm.DirectoryMonitorTMap()).CanStep(+1);
}

void TPairOpening::ShowLayerCaptions() {
    if (FHasOpenPair)
        ShowLayerCaptions(FOpenedSetup.StartMonoBild(), FOpenedSetup.StartTMapBild());
}

void TPairOpening::ShowLayerCaptions(const QString& monoFile, const QString& tmapFile) {
    const QString blank = QStringLiteral(" ");
    FDm.FrameEbeneTMap().SetCaption(Txt(t_TiefenmapCaption) + blank + FileNameOf(tmapFile));
    FDm.FrameEbeneMono().SetCaption(Txt(t_MonobildCaption) + blank + FileNameOf(monoFile));
    FDm.FrameEbeneTopo().SetCaption(Txt(t_TopomapCaption));
    FDm.FrameEbeneAnag().SetCaption(Txt(t_AnaglypheCaption) + blank + FileNameOf(monoFile));
}
