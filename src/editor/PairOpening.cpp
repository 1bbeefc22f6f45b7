#include "editor/PairOpening.h"

#include "base/FilePath.h"
#include "editor/AutoSave.h"
#include "editor/DataModuleMain.h"
#include "editor/PairLoader.h"
#include "editor/ProgramSettings.h"
#include "files/DirectoryMonitor.h"
#include "files/PictureFile.h"
#include "masks/SobelFilter.h"
#include "texts/Text.h"

#include <QAction>
#include <QFileInfo>

#include <utility>

namespace {

// Hands decoded pixels to one of the controller's bitmaps; what belongs to the bitmap object
// (its change handler, master alpha and draw mode) stays.
void TakeBitmap(Bitmap32& target, Bitmap32&& picture) {
    auto handler = std::move(target.OnChange);
    const int alpha = target.MasterAlpha();
    const TDrawMode mode = target.DrawMode();
    target = std::move(picture);
    target.OnChange = std::move(handler);
    target.SetMasterAlpha(alpha);
    target.SetDrawMode(mode);
    target.ResetClipRect();
}

// Holds back the mask raster's redraws while a pair opens: reading the work-state file and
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

} // namespace

TPairOpening::TPairOpening(TDataModuleMain& dm) : FDm(dm) {}

void TPairOpening::ClearPair() {
    FDm.Tiefenmap().Delete();
    FDm.Tiefenmap16().Clear();
    FDm.Monobild().Delete();
    FDm.Topomap().Clear(0);
    FDm.StatusBitmap().Clear(0);
    FDm.FrameEbeneTMap().SetThumbnailVisible(false);
    FHasOpenPair = false;
}

void TPairOpening::RefusePair() {
    // Nothing of the refused pair stays: its work-state file was not read, and the state read
    // for it by a work-state file it was opened from goes back to the defaults (a state carried
    // over in series mode too).
    FCarriedState = false;
    FRefused = true;
    FDm.LoadIniFile(FDm.SettingsFileName(), false);
    if (FHasOpenPair && !FReopening) {
        // The previous pair comes back from its files with its own folders and work-state file.
        FReopening = true;
        FDm.Verzeichnis() = FOpenedSetup;
        OpenMonoTMap();
        FReopening = false;
        return;
    }
    // No pair: the set-up forgets the refused files and their folders, so nothing is saved under
    // their names (nor a work-state file named after no picture) and the next start does not
    // refuse them again.
    ClearPair();
    TVerzeichnisSetup& v = FDm.Verzeichnis();
    v.SetStartMonoBild({});
    v.SetStartTMapBild({});
    for (TVerzeichnisFeld field : {vzf_Mono, vzf_TMap, vzf_TSNP})
        v.SetEditText(field, {});
    Finish();
}

void TPairOpening::OpenMonoTMap() {
    if (FDm.Terminated())
        return;
    IEditorHost& host = FDm.Host();
    TVerzeichnisSetup& v = FDm.Verzeichnis();
    const TMaskRedrawBracket maskRedraw(FDm.OverlayMask());
    host.SetProgress(0, true);
    for (TLayerPanelState* p : {&FDm.FrameEbeneTMap(), &FDm.FrameEbeneMono(), &FDm.FrameEbeneAnag(),
                                &FDm.FrameEbeneTopo()})
        p->SetThumbnailVisible(false);
    FDm.SetViewVisible(false);
    host.SetProgress(20, true);

    const QString monoFile = v.StartMonoBild();
    const QString tmapFile = v.StartTMapBild();
    const bool bothExist = !monoFile.isEmpty() && !tmapFile.isEmpty() &&
                           QFileInfo(monoFile).isFile() && QFileInfo(tmapFile).isFile();
    Bitmap32 newMono;
    Bitmap32 newTMap;
    // Every refusal (a file that cannot be decoded, pictures of different sizes) is decided
    // here, before anything of the new pair is read or shown.
    if (bothExist && !LoadImagePair(monoFile, tmapFile, newMono, newTMap, FDm.Dialogs())) {
        RefusePair();
        return;
    }

    const QString projekt = v.ProjektFileName();
    // A pair without a file of its own that took over the state of the pair just left holds
    // work not yet in any of its files: it is pending, so saving or leaving the pair writes it.
    const bool carried = std::exchange(FCarriedState, false) && !QFileInfo(projekt).isFile();
    if (!tmapFile.isEmpty() && QFileInfo(projekt).isFile() && !FDm.LoadIniFile(projekt, false))
        return; // the person declined a newer format: the program ends
    host.SetProgress(30, true);

    if (!bothExist) {
        // No pair: nothing of another pair may stay editable under these file names.
        ClearPair();
        Finish();
        return;
    }

    FDm.SetSaveStatus(savst_None);
    TDirectoryMonitor& monT = FDm.DirectoryMonitorTMap();
    TDirectoryMonitor& monM = FDm.DirectoryMonitorMono();
    monT.SetDirectory(FolderOf(tmapFile));
    monM.SetDirectory(FolderOf(monoFile));
    monT.SetFileNameListIdx(int(monT.FileNameList().indexOf(tmapFile)));
    monM.SetFileNameListIdx(int(monM.FileNameList().indexOf(monoFile)));

    Bitmap32& depth = FDm.Tiefenmap();
    TakeBitmap(depth, std::move(newTMap));
    // A 16-bit depth map keeps its samples for saving; only a plane that agrees with the 8-bit
    // picture is kept.
    TGrey16Plane& plane = FDm.Tiefenmap16();
    if (!LoadGrey16Plane(tmapFile, plane) || !plane.MatchesDepth(depth))
        plane.Clear();
    host.SetProgress(40, true);
    FDm.FrameEbeneTMap().SetThumbnailVisible(true);
    FDm.ClearChangedTMap();
    host.SetProgress(50, true);

    const int w = depth.Width(), h = depth.Height();
    FDm.SetBoundPolys({{TFloatPoint{0, 0}, TFloatPoint{float(w), 0},
                        TFloatPoint{float(w), float(h)}, TFloatPoint{0, float(h)}}});

    Bitmap32& mono = FDm.Monobild();
    TakeBitmap(mono, std::move(newMono));
    host.SetProgress(70, true);

    ProcessSobelEdgeDetection(mono, FDm.SobelBitmap(), FDm.MaskSettings().SobelThreshold(),
                              FDm.Pool());
    FDm.FrameEbeneMono().SetThumbnailVisible(true);

    Bitmap32& status = FDm.StatusBitmap();
    status.SetSize(w, h, 0);
    status.SetDrawMode(TDrawMode::dmBlend);
    status.SetMasterAlpha(127);
    FDm.MaskOperations().SetBitMap(depth);
    FDm.OverlayMask().SetPolys(FDm.MaskenList().Item()->Polys());

    Bitmap32& topo = FDm.Topomap();
    topo.SetSize(w, h, 0);
    FDm.FrameEbeneTopo().SetThumbnailVisible(true);
    host.SetProgress(80, true);
    FDm.PinselDraw().AddTopoMapLines(FDm.FrameEbeneTopo().Divisor());

    FDm.SetViewVisible(true);
    host.SetProgress(90, true);

    FDm.PreviewMaker().SetBitmaps(&mono, &depth, &FDm.Anaglyphe());
    FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
    host.SetProgress(100, true);

    ShowLayerCaptions(monoFile, tmapFile);
    FDm.FrameEbeneAnag().SetThumbnailVisible(true);
    FOpenedSetup = v;
    FHasOpenPair = true;
    FDm.AutoSave().Resume(); // a pause held for the pair before
    if (carried)
        FDm.SetChangedTMap(chstt_Maske);
    FDm.UpdateMaskList();
    FDm.UpdateActions();
    depth.Changed();
    mono.Changed();
    Finish();
}

void TPairOpening::Finish() {
    // Nothing of the previous pair can be undone after a pair was opened.
    FDm.History().Clear();
    FDm.Host().SetProgress(0, false);
    FDm.UpdateActions();
}

bool TPairOpening::CanClosePicture(bool canClose, bool vetoed) {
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
            canClose = FDm.ChangedTMap().Empty();
        } else {
            canClose = false;
        }
    }
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    const QString projekt = v.StartTMapBild().isEmpty() ? QString() : v.ProjektFileName();
    const TChangedStatusSet& changed = FDm.ChangedTMap();
    if ((!projekt.isEmpty() && QFileInfo(projekt).isFile()) || changed.Contains(chstt_Maske) ||
        changed.Contains(chstt_Tool)) {
        // Mask and tool changes never block leaving a pair: they are written silently.
        if (!projekt.isEmpty())
            FDm.SaveIniFile(projekt, true);
        FDm.ExcludeChangedTMap(chstt_Maske);
        FDm.ExcludeChangedTMap(chstt_Tool);
        canClose = FDm.ChangedTMap().Empty();
    }
    canClose = canClose && !vetoed;
    if (canClose && !FDm.Terminated()) {
        FDm.SetToolEditView(tev_Tool);
        FDm.AutoSave().Stop();
        if (IsPlanePointPipette(FDm.MouseUsageTiefe()))
            FDm.SetMouseUsageTiefeField(museti_None);
        // The next pair starts from the defaults (or in series mode from the state in place)
        // unless it has its own work-state file.
        FCarriedState = FCarryWorkState && FHasOpenPair;
        if (!FCarriedState)
            FDm.LoadIniFile(FDm.SettingsFileName(), false);
    }
    FDm.UpdateMaskList();
    FDm.UpdateActions();
    return canClose && !FDm.Terminated();
}

bool TPairOpening::CloseQuery(bool programClose) {
    const bool canClose = programClose || FDm.ChangedTMap().Empty();
    const bool panelsAllow = FDm.CloseQueryPanels();
    return CanClosePicture(canClose, !panelsAllow);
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

void TPairOpening::EinzelOpen() {
    if (!CloseQueryForNextPair())
        return;
    if (FDm.Verzeichnis().Execute(FDm.Dialogs(), FDm.Host().VerzeichnisDialog())) {
        FDm.SaveIniFile(FDm.SettingsFileName(), false);
        OpenMonoTMap();
    } else if (FHasOpenPair) {
        // The close query has put the defaults in place of the open pair's state; the pair
        // comes back with its own, so later edits are not written over its work-state file.
        OpenMonoTMap();
    }
}

bool TPairOpening::CloseQueryForNextPair() {
    FCarryWorkState = FDm.ProgramSettings().SeriesMode();
    const bool closed = CloseQuery(false);
    FCarryWorkState = false;
    return closed;
}

void TPairOpening::StepBild(int delta) {
    if (!CloseQueryForNextPair())
        return;
    TDirectoryMonitor& monT = FDm.DirectoryMonitorTMap();
    TDirectoryMonitor& monM = FDm.DirectoryMonitorMono();
    monT.SetFileNameListIdx(monT.FileNameListIdx() + delta);
    monM.SetFileNameListIdx(monM.FileNameListIdx() + delta);
    FDm.Verzeichnis().SetStartTMapBild(monT.FileName());
    FDm.Verzeichnis().SetStartMonoBild(monM.FileName());
    OpenMonoTMap();
}

bool TPairOpening::PrevEnabled() const {
    const TDirectoryMonitor& monT = FDm.DirectoryMonitorTMap();
    const TDirectoryMonitor& monM = FDm.DirectoryMonitorMono();
    const int nT = int(monT.FileNameList().size()), nM = int(monM.FileNameList().size());
    const int iT = monT.FileNameListIdx(), iM = monM.FileNameListIdx();
    return nM >= nT && iT == iM && iT >= 1;
}

bool TPairOpening::NextEnabled() const {
    const TDirectoryMonitor& monT = FDm.DirectoryMonitorTMap();
    const TDirectoryMonitor& monM = FDm.DirectoryMonitorMono();
    const int nT = int(monT.FileNameList().size()), nM = int(monM.FileNameList().size());
    const int iT = monT.FileNameListIdx(), iM = monM.FileNameListIdx();
    return nM >= nT && iT == iM && iT < nT - 1;
}

bool TPairOpening::LoadDMap(const QString& fileName) {
    if (!CloseQuery(false))
        return false;
    // The file's batch settings come with its pair only: a refused pair takes them back.
    TBatchData batch(QStringLiteral("Batch"));
    batch.Assign(&FDm.BatchData());
    FRefused = false;
    FDm.LoadIniFile(fileName, true);
    if (FRefused)
        FDm.BatchData().Assign(&batch);
    return true;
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
