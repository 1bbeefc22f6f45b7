#pragma once

#include <QString>

class TDataModuleMain;

// The commands the controller attaches to its actions, and the one refresh of their enabled and
// checked states and of the window texts (UpdateActions). Later parts attach their handlers and
// add their rules through the controller (AddUpdateActionsStep); an action without a handler
// stays disabled.
class TControllerActions {
public:
    explicit TControllerActions(TDataModuleMain& dm) : FDm(dm) {}

    // Attaches the handlers of the opening, saving, state-file, history, batch and view-cycle
    // commands and of the window commands the host carries out.
    void AttachHandlers();
    // The rules of those commands, the tool check marks, the overflow and mask layers, the size
    // actions, the auto-save status and the window captions.
    void UpdateActions();

    const QString& MainCaption() const { return FMainCaption; }
    const QString& PreviewCaption() const { return FPreviewCaption; }

private:
    void UpdateCaptions();
    void UpdateFileActions();
    void UpdateChecks();

    TDataModuleMain& FDm;
    QString FMainCaption;
    QString FPreviewCaption;
};
