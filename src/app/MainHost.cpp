/*
 * Implements the controller's host interface for the desktop program by passing each call on to
 * the main window, its status bar or one of the program's own windows. SetWindows stores the
 * windows made after the controller. Until it has run, the preview caption and the about, preview
 * and batch windows do nothing, and EditBatch returns false; asking for the folder dialog throws
 * instead.
 */
#include "app/MainHost.h"

#include "app/AboutBox.h"
#include "app/FormEditBatch.h"
#include "app/FormMain.h"
#include "app/FormPreview.h"
#include "app/FormVerzeichnis.h"
#include "app/StatusBarMain.h"
#include "base/DialogHold.h"

#include <QCoreApplication>

#include <stdexcept>

void TMainHost::SetWindows(TFormVerzeichnis* verzeichnis, TAboutBox* about, TFormPreview* preview,
                           TFormEditBatch* editBatch) {
    FVerzeichnis = verzeichnis;
    FAbout = about;
    FPreview = preview;
    FEditBatch = editBatch;
}

void TMainHost::SetProgress(int value, bool visible) {
    FMain.SetProgress(value, visible);
}

void TMainHost::EndProgram(int exitCode) {
    FExitCode = exitCode;
    // Leaves the message loop when it runs; before it runs, the start-up sees ExitCode.
    QCoreApplication::exit(exitCode);
}

void TMainHost::CloseMainWindow() {
    FMain.close();
}

void TMainHost::SetMainCaption(const QString& text, bool modified) {
    // The toolkit's mark of a document with unsaved changes: "*" in place of "[*]".
    FMain.setWindowTitle(QStringLiteral("[*]") + text);
    FMain.setWindowModified(modified);
}

void TMainHost::SetPreviewCaption(const QString& text) {
    if (FPreview)
        FPreview->setWindowTitle(text);
}

void TMainHost::SetAutoSaveStatus(const QString& text) {
    FMain.SetAutoSaveStatus(text);
}

void TMainHost::SetSeriesStatus(const QString& text) {
    FMain.StatusBarMain()->SetSeriesText(text);
}

void TMainHost::ShowStatusMessage(const QString& text) {
    FMain.StatusBarMain()->ShowRemark(text);
}

void TMainHost::SetViewVisible(bool visible) {
    FMain.SetViewVisible(visible);
}

IVerzeichnisDialog& TMainHost::VerzeichnisDialog() {
    // The call returns a reference, so callers have no way to see that the window is missing; its
    // absence is treated as a programming error.
    if (!FVerzeichnis)
        throw std::logic_error("the folder window is made at start-up");
    return *FVerzeichnis;
}

bool TMainHost::EditBatch(TBatchData& workingCopy) {
    // False when there is no batch editor; otherwise the result of the editor's Execute on the
    // working copy.
    return FEditBatch && FEditBatch->Execute(workingCopy);
}

void TMainHost::ShowAbout() {
    if (FAbout) {
        // The hold object lives exactly as long as the modal exec call and ends when the about box
        // closes.
        const TDialogHold hold;
        FAbout->exec();
    }
}

void TMainHost::ShowPreviewWindow() {
    if (!FPreview)
        return;
    // Raising and activating bring an already open preview to the front and give it focus, instead
    // of only showing a hidden one.
    FPreview->show();
    FPreview->raise();
    FPreview->activateWindow();
}

void TMainHost::ScrollView(const QPointF& delta) {
    FMain.ScrollView(delta);
}

void TMainHost::SetPointerPos(const QPointF& viewPos) {
    FMain.SetPointerPos(viewPos);
}

void TMainHost::SetViewCursor(TMouseUsage usage, TMaskEditModus mode) {
    FMain.SetViewCursor(usage, mode);
}

void TMainHost::SetMouseStatus(const TMouseStatus& status) {
    FMain.ShowMouseStatus(status);
}
