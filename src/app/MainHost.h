#pragma once

#include "editor/EditorHost.h"

class TAboutBox;
class TFormEditBatch;
class TFormMain;
class TFormPreview;
class TFormVerzeichnis;

// The desktop program's side of the controller: progress bar, captions, auto-save status and
// view visibility go to the main window; the folder window, the batch editor, the about window
// and the preview window are the program's own. Windows made after the controller are handed
// in as they are made.
class TMainHost : public IEditorHost {
public:
    explicit TMainHost(TFormMain& main) : FMain(main) {}

    void SetWindows(TFormVerzeichnis* verzeichnis, TAboutBox* about, TFormPreview* preview,
                    TFormEditBatch* editBatch);

    void SetProgress(int value, bool visible) override;
    void EndProgram(int exitCode) override;
    void CloseMainWindow() override;
    void SetMainCaption(const QString& text, bool modified) override;
    void SetPreviewCaption(const QString& text) override;
    void SetAutoSaveStatus(const QString& text) override;
    void SetSeriesStatus(const QString& text) override;
    void ShowStatusMessage(const QString& text) override;
    void SetViewVisible(bool visible) override;
    IVerzeichnisDialog& VerzeichnisDialog() override;
    bool EditBatch(TBatchData& workingCopy) override;
    void ShowAbout() override;
    void ShowPreviewWindow() override;
    void ScrollView(const QPointF& delta) override;
    void SetPointerPos(const QPointF& viewPos) override;
    void SetViewCursor(TMouseUsage usage, TMaskEditModus mode) override;
    void SetMouseStatus(const TMouseStatus& status) override;

    // The exit code the program was ended with (EndProgram), -1 while it runs on.
    int ExitCode() const { return FExitCode; }

private:
    TFormMain& FMain;
    TFormVerzeichnis* FVerzeichnis = nullptr;
    TAboutBox* FAbout = nullptr;
    TFormPreview* FPreview = nullptr;
    TFormEditBatch* FEditBatch = nullptr;
    int FExitCode = -1;
};
