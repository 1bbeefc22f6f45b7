#pragma once

class TVerzeichnisSetup;

// The folder window "Monobild und Tiefenmap öffnen" as the folder set-up sees it. The set-up
// holds every value and rule; the window only shows them and forwards the person's edits, so the
// whole opening dialogue runs headless in tests with a scripted window.
class IVerzeichnisDialog {
public:
    virtual ~IVerzeichnisDialog() = default;

    // Shows the window modally over setup (its fields, labels, red flags and status line, as
    // setup.Status() gives them after setup.UpdateStatus()). Typing in a folder field goes to
    // setup.LabeledEditChange, the three buttons to setup.ButtonOpen...Click; the confirm button
    // "Öffnen" closes only when setup.CloseQuery allows it. True when the window closed with OK.
    virtual bool ShowModal(TVerzeichnisSetup& setup) = 0;
};
