/*
 * Connects the controller's command actions to the data module's methods and refreshes the window
 * captions, the enabled states of the file and history commands, and the check marks of the tools,
 * size modes and overlay layers. AttachHandlers registers one lambda per action name in the shared
 * action table. Each lambda captures the data module by reference, so the module must outlive the
 * table's handlers. UpdateActions runs the caption, enabled-state and check-mark passes in that
 * order and finishes with the auto-save status. Every pass reads its state from the data module
 * and writes to the host or the action table.
 */
#include "editor/ControllerActions.h"

#include "editor/AutoSave.h"
#include "editor/DataModuleMain.h"
#include "editor/SeriesStatus.h"
#include "editor/StereoModeText.h"
#include "files/DirectoryMonitor.h"
#include "texts/Text.h"

#include <QAction>
#include <QFileInfo>

void TControllerActions::AttachHandlers() {
    TDataModuleMain& dm = FDm;
    TActionTable& a = dm.Actions();
    // The helper turns each Latin-1 name into a QString and moves the handler into the table, so
    // each handler is registered under exactly the text written here.
    const auto on = [&a](const char* name, std::function<void()> handler) {
        a.SetHandler(QString::fromLatin1(name), std::move(handler));
    };
    // Window-level commands go to the host; the rest call the data module's execute methods, which
    // do their own queue flushing and refreshing.
    on("ActionClose", [&dm] { dm.Host().CloseMainWindow(); });
    on("ActionPrevBild", [&dm] { dm.ActionPrevBildExecute(); });
    on("ActionEinzelOpen", [&dm] { dm.ActionEinzelOpenExecute(); });
    on("ActionNextBild", [&dm] { dm.ActionNextBildExecute(); });
    on("ActionFileOpenDMap", [&dm] { dm.ActionFileOpenDMapExecute(); });
    on("ActionAutoSave", [&dm] { dm.ActionAutoSaveExecute(); });
    on("ActionFileSave", [&dm] { dm.ActionFileSaveExecute(); });
    on("ActionFileSaveAs", [&dm] { dm.ActionFileSaveAsExecute(); });
    on("ActionRestoreTiefenmap", [&dm] { dm.ActionRestoreTiefenmapExecute(); });
    on("ActionToolSaveDefault", [&dm] { dm.ActionToolSaveDefaultExecute(); });
    on("ActionUndo", [&dm] { dm.ActionUndoExecute(); });
    on("ActionRedo", [&dm] { dm.ActionRedoExecute(); });
    on("ActionClearHistory", [&dm] {
        dm.History().Clear();
        // The state kept is not the file's while the depth map has unsaved changes.
        if (dm.ChangedTMap().Contains(chgst_TMap))
            dm.History().ResetClean();
        // Refreshes after the history change so that undo, redo and the captions show the emptied
        // history.
        dm.UpdateActions();
    });
    on("ActionShowOverflow", [&dm] { dm.UpdateActions(); });
    on("ActionPreview", [&dm] { dm.Host().ShowPreviewWindow(); });
    // Marks the whole depth map's bounds as modified, so the preview job queued next recomputes
    // the entire preview rather than only recently painted areas.
    on("ActionPreviewRefresh", [&dm] {
        dm.PreviewMaker().AddModifiedArea(dm.Tiefenmap().BoundsRect());
        dm.PinselDraw().AddPreview(&dm.PreviewMaker(), true, false);
    });
    on("ActionAbout", [&dm] { dm.Host().ShowAbout(); });
    on("ActionBatchAdjust", [&dm] { dm.ActionBatchAdjustExecute(); });
    on("ActionBatchRun", [&dm] { dm.ActionBatchRunExecute(); });
    // Each view command advances the overlay status of its own layer panel; the panel's
    // status-change callback then triggers the refresh.
    on("ActionEbeneMono_View", [&dm] { dm.FrameEbeneMono().NextOverlayStatus(); });
    on("ActionEbeneAnag_View", [&dm] { dm.FrameEbeneAnag().NextOverlayStatus(); });
    on("ActionEbeneTopo_View", [&dm] { dm.FrameEbeneTopo().NextOverlayStatus(); });
}

// The main caption uses the position in the depth-map folder list, which is 1-based: index 0 of a
// 5-file list gives "1" and "5". With no depth map loaded, the file name is empty while width and
// height still come from the empty bitmap.
void TControllerActions::UpdateCaptions() {
    const Bitmap32& depth = FDm.Tiefenmap();
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    const TDirectoryMonitor& monT = FDm.DirectoryMonitorTMap();
    const bool open = !depth.Empty();
    const QString depthFile = open ? v.StartTMapBild() : QString();
    const QString w = QString::number(depth.Width());
    const QString h = QString::number(depth.Height());
    FMainCaption = FormatText(t_FormMainCaption,
                              {QString::number(monT.FileNameListIdx() + 1),
                               QString::number(monT.FileNameList().size()), depthFile, w, h});
    // Holds the mono and depth file names without their folders, followed by width and height. The
    // mode caption places the mode's text in front of these four values.
    const QStringList pair = {open ? QFileInfo(v.StartMonoBild()).fileName() : QString(),
                              QFileInfo(depthFile).fileName(), w, h};
    // The caption names the mode shown; the red-cyan anaglyph keeps its own caption.
    const TStereoMode mode = FDm.PreviewMaker().StereoMode();
    FPreviewCaption = mode == stm_DuboisRedCyan
                          ? FormatText(t_FormPreviewCaption, pair)
                          : FormatText(t_FormPreviewCaptionMode,
                                       QStringList{Txt(StereoModeTextKey(mode))} + pair);
    // The main caption carries the changed mark only while a depth map is open and a depth-map
    // change is pending; pending mask or tool changes alone do not set it.
    FDm.Host().SetMainCaption(FMainCaption, open && FDm.ChangedTMap().Contains(chgst_TMap));
    FDm.Host().SetPreviewCaption(FPreviewCaption);
    // The series note is built from both the mono and the depth-map folder monitors; without an
    // open depth map the status text is cleared.
    FDm.Host().SetSeriesStatus(open ? TSeriesStatus(FDm.DirectoryMonitorMono(), monT).Note()
                                    : QString());
}

// Save needs any pending change, including mask-only or tool-only changes. Save As and Restore
// depend only on the absence of the global lock, which the local variable calls open.
void TControllerActions::UpdateFileActions() {
    TActionTable& a = FDm.Actions();
    const bool open = !FDm.IsGlobalLock();
    const auto enable = [&](const char* name, bool value) {
        a.SetEnabled(FDm.Action(QString::fromLatin1(name)), value);
    };
    enable("ActionPrevBild", FDm.PrevBildEnabled());
    enable("ActionNextBild", FDm.NextBildEnabled());
    enable("ActionFileSave", !FDm.ChangedTMap().Empty());
    enable("ActionFileSaveAs", open);
    enable("ActionRestoreTiefenmap", open);
    // Batch Run is enabled by the batch data alone; whether a pair is open is not checked here.
    enable("ActionBatchRun", FDm.BatchData().Enabled());
    enable("ActionUndo", FDm.History().UndoEnabled());
    enable("ActionRedo", FDm.History().RedoEnabled());
}

// Each table row pairs an action name with its wanted check state. The mask and edge-filler
// flyouts are checked whenever any tool in their range is active, for example ttool_MaskiereFill
// checks ActionFlyoutMaske.
void TControllerActions::UpdateChecks() {
    const TToolTypes tool = FDm.AktTool();
    const struct {
        const char* Name;
        bool Checked;
    } tools[] = {
        {"ActionToolHand", tool == ttool_Hand},
        {"ActionMessen", tool == ttool_Messen},
        {"ActionPinsel", tool == ttool_Pinsel},
        {"ActionLinie", tool == ttool_Linie},
        {"ActionEbene", tool == ttool_Ebene},
        {"ActionFlyoutMaske", IsMaskTool(tool)},
        {"ActionFlyoutEdgefillers", IsEdgefillerTool(tool)},
        {"ActionSizeFit", FDm.ViewStatus() == vst_Fit},
        {"ActionSizeOrg", FDm.ViewStatus() == vst_Org},
    };
    for (const auto& t : tools)
        FDm.Action(QString::fromLatin1(t.Name))->setChecked(t.Checked);

    // The overflow layer follows its action's check mark. The mask overlay and mask layer show
    // only when a mask exists and the overlay action is checked, so checking the overlay with an
    // empty mask shows nothing.
    TViewLayers& layers = FDm.Layers();
    layers.Overflow.SetVisible(FDm.Action(QStringLiteral("ActionShowOverflow"))->isChecked());
    const bool maskVisible = !FDm.OverlayMask().IsEmpty() &&
                             FDm.Action(QStringLiteral("ActionMaskeOverlay"))->isChecked();
    FDm.OverlayMask().SetVisible(maskVisible);
    layers.Maske.SetVisible(maskVisible);
}

// Order is captions, then enabled states, then check marks, then auto-save status. The data
// module's UpdateActions fires the added steps only after this returns.
void TControllerActions::UpdateActions() {
    UpdateCaptions();
    UpdateFileActions();
    UpdateChecks();
    FDm.AutoSave().UpdateAutoSaveStatus();
}
