/*
 * Test double for the editor host and the folder window at once. Each host call is recorded in a
 * public field: appended for events, overwritten for states. A test drives the controller and then
 * reads these fields. VerzeichnisDialog returns the object itself, so every folder window the
 * controller opens goes through ShowModal and the FolderWindow script.
 */
#pragma once

#include "editor/BatchData.h"
#include "editor/DataModulTypes.h"
#include "editor/EditorHost.h"
#include "editor/VerzeichnisDialog.h"
#include "editor/VerzeichnisSetup.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

// The main window as the controller sees it, recording every call. The folder window answers
// from a script: each entry may edit the set-up and says whether the window closed with OK.
class TRecordingHost : public IEditorHost, public IVerzeichnisDialog {
public:
    // One (value, visible) pair per SetProgress call, in call order.
    std::vector<std::pair<int, bool>> Progress;
    std::vector<int> ExitCodes;
    int CloseRequests = 0;
    QString MainCaption, PreviewCaption, AutoSaveStatus, SeriesStatus;
    QStringList StatusMessages;
    // It holds the flag of the most recent SetMainCaption call.
    bool MainModified = false; // the caption's mark of an unsaved depth-map change
    bool ViewVisible = false;
    // Answers are used front first, one per ShowModal; each may edit the set-up and returns
    // whether the window closed with OK.
    std::deque<std::function<bool(TVerzeichnisSetup&)>> FolderWindow;
    int FolderWindowShown = 0;
    // While this is unset, EditBatch reports a cancel and leaves the copy untouched.
    std::function<bool(TBatchData&)> OnEditBatch;

    void SetProgress(int value, bool visible) override { Progress.emplace_back(value, visible); }
    void EndProgram(int exitCode) override { ExitCodes.push_back(exitCode); }
    void CloseMainWindow() override { ++CloseRequests; }
    void SetMainCaption(const QString& text, bool modified) override {
        MainCaption = text;
        MainModified = modified;
    }
    void SetPreviewCaption(const QString& text) override { PreviewCaption = text; }
    void SetAutoSaveStatus(const QString& text) override { AutoSaveStatus = text; }
    void SetSeriesStatus(const QString& text) override { SeriesStatus = text; }
    void ShowStatusMessage(const QString& text) override { StatusMessages << text; }
    void SetViewVisible(bool visible) override { ViewVisible = visible; }
    IVerzeichnisDialog& VerzeichnisDialog() override { return *this; }
    bool EditBatch(TBatchData& copy) override { return OnEditBatch && OnEditBatch(copy); }
    void ShowAbout() override {}
    void ShowPreviewWindow() override {}

    // The image view as the tool dispatch drives it.
    std::vector<QPointF> Scrolls;
    std::vector<QPointF> PointerPositions;
    // These defaults stay until the first SetViewCursor call.
    TMouseUsage CursorUsage = muse_Unknown;
    TMaskEditModus CursorMode = medmo_View;
    TMouseStatus MouseStatus;
    void ScrollView(const QPointF& delta) override { Scrolls.push_back(delta); }
    void SetPointerPos(const QPointF& viewPos) override { PointerPositions.push_back(viewPos); }
    void SetViewCursor(TMouseUsage usage, TMaskEditModus mode) override {
        CursorUsage = usage;
        CursorMode = mode;
    }
    void SetMouseStatus(const TMouseStatus& status) override { MouseStatus = status; }

    // Every showing is counted, including those without a scripted answer, which count as
    // cancelled.
    bool ShowModal(TVerzeichnisSetup& setup) override {
        ++FolderWindowShown;
        if (FolderWindow.empty())
            return false;
        // The answer is moved out and popped before it runs, so an answer that opens the window
        // again gets the next entry.
        auto answer = std::move(FolderWindow.front());
        FolderWindow.pop_front();
        return answer(setup);
    }
};
