#pragma once

#include "base/Colour.h"
#include "masks/MaskOperations.h"
#include "paint/MouseUsage.h"

#include <QPointF>
#include <QString>

class IVerzeichnisDialog;
class TBatchData;

// The status-bar texts for the pointer over the image: "Maus: x/y Tiefe: d " and the mono
// colour, the two swatches and the depth scale's pointer marker (-1 hides it). Off the image
// every value reads "---", both swatches are colour 0 and the marker is hidden.
struct TMouseStatus {
    QString Maus;
    QString Farbe;
    TColor32 TiefeColor = 0;
    TColor32 BildColor = 0;
    int Tiefe = -1;

    bool operator==(const TMouseStatus&) const = default;
};

// What only the main window can do for the controller. The desktop program implements it with
// its widgets; tests implement it with recording fakes. Questions and messages go through
// IUserDialogs, not through here.
class IEditorHost {
public:
    virtual ~IEditorHost() = default;

    // The progress bar: value 0 .. 100, shown or hidden. Long commands call it between their
    // steps; the window lets pending paint events run so the bar repaints.
    virtual void SetProgress(int value, bool visible) = 0;
    // Ends the program at once with that exit code, without saving anything (the person
    // declined to go on with a file of a newer format). The controller stops its command after
    // the call, so a host that does not end the process (a test) sees nothing written.
    virtual void EndProgram(int exitCode) = 0;
    // Closes the main window the way the person would (its close query runs first).
    virtual void CloseMainWindow() = 0;

    // Texts the controller computes after every command: the main window caption, the preview
    // window caption and the auto-save status panel. modified: the depth map holds a change not
    // yet saved, which the main window marks in its caption.
    virtual void SetMainCaption(const QString& text, bool modified) = 0;
    virtual void SetPreviewCaption(const QString& text) = 0;
    virtual void SetAutoSaveStatus(const QString& text) = 0;
    // Why next and previous pair are off, while they are (empty otherwise); the status bar
    // keeps it in view.
    virtual void SetSeriesStatus(const QString& text) = 0;
    // A passing remark in the status bar (a key that could not do its work).
    virtual void ShowStatusMessage(const QString& text) = 0;
    // The image view is shown only while a pair is open.
    virtual void SetViewVisible(bool visible) = 0;

    // The folder window "Monobild und Tiefenmap öffnen" (its rules live in TVerzeichnisSetup).
    virtual IVerzeichnisDialog& VerzeichnisDialog() = 0;
    // The batch editor window over a working copy of the batch settings; true when the person
    // confirmed with "Übernehmen" (the copy then holds the edited template and option).
    virtual bool EditBatch(TBatchData& workingCopy) = 0;
    // Shows the about window, and the preview window (which only hides when closed).
    virtual void ShowAbout() = 0;
    virtual void ShowPreviewWindow() = 0;

    // The image view as the tool dispatch drives it. ScrollView moves the picture by delta
    // view pixels (the hand tool pans also while the picture is fitted; the scale stays).
    // SetPointerPos puts the pointer at a position in view pixels (back where a size drag
    // began). SetViewCursor shows the pointer shape of a mouse usage in the effective mask edit
    // mode. SetMouseStatus writes the status bar for the pointer.
    virtual void ScrollView(const QPointF& delta) = 0;
    virtual void SetPointerPos(const QPointF& viewPos) = 0;
    virtual void SetViewCursor(TMouseUsage usage, TMaskEditModus mode) = 0;
    virtual void SetMouseStatus(const TMouseStatus& status) = 0;
};
