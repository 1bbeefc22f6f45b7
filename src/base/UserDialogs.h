#pragma once

#include "base/DialogHold.h"

#include <QString>
#include <QStringList>

#include <vector>

enum class TMsgKind { mkInformation, mkWarning, mkError, mkConfirmation };
enum class TMsgButton { mbOK, mbCancel, mbYes, mbNo, mbAbort, mbRetry, mbIgnore, mbAll };

// Everything the core asks of or tells the person at the desk goes through this interface:
// the desktop program implements it with Qt dialogs, tests with scripted answers. No core
// class opens a window itself.
class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;

    // Every dialog holds the program's timers while it is open (see TDialogHold); the
    // implementations only show it.

    // A message box with the given buttons; returns the button chosen (the default button when
    // the box is dismissed otherwise).
    TMsgButton Ask(TMsgKind kind, const QString& text, const std::vector<TMsgButton>& buttons,
                   TMsgButton defaultButton) {
        const TDialogHold hold;
        return DoAsk(kind, text, buttons, defaultButton);
    }
    // An input box; false when the person cancels. value holds the default on entry.
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
        const TDialogHold hold;
        return DoInputQuery(caption, prompt, value);
    }
    // File and folder choice; an empty result means cancelled.
    QString ChooseOpenFile(const QString& caption, const QString& folder, const QString& filter) {
        const TDialogHold hold;
        return DoChooseOpenFile(caption, folder, filter);
    }
    // Several files at once, in the order the dialog gives them; empty means cancelled.
    QStringList ChooseOpenFiles(const QString& caption, const QString& folder,
                                const QString& filter) {
        const TDialogHold hold;
        return DoChooseOpenFiles(caption, folder, filter);
    }
    QString ChooseSaveFile(const QString& caption, const QString& fileName, const QString& filter) {
        const TDialogHold hold;
        return DoChooseSaveFile(caption, fileName, filter);
    }
    QString ChooseFolder(const QString& caption, const QString& folder) {
        const TDialogHold hold;
        return DoChooseFolder(caption, folder);
    }

    // A message with an OK button only.
    void ShowMessage(TMsgKind kind, const QString& text) {
        Ask(kind, text, {TMsgButton::mbOK}, TMsgButton::mbOK);
    }

protected:
    virtual TMsgButton DoAsk(TMsgKind kind, const QString& text,
                             const std::vector<TMsgButton>& buttons, TMsgButton defaultButton) = 0;
    virtual bool DoInputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    virtual QString DoChooseOpenFile(const QString& caption, const QString& folder,
                                     const QString& filter) = 0;
    virtual QStringList DoChooseOpenFiles(const QString& caption, const QString& folder,
                                          const QString& filter) = 0;
    virtual QString DoChooseSaveFile(const QString& caption, const QString& fileName,
                                     const QString& filter) = 0;
    virtual QString DoChooseFolder(const QString& caption, const QString& folder) = 0;
};
