#pragma once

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

    // A message box with the given buttons; returns the button chosen (the default button when
    // the box is dismissed otherwise).
    virtual TMsgButton Ask(TMsgKind kind, const QString& text,
                           const std::vector<TMsgButton>& buttons, TMsgButton defaultButton) = 0;
    // An input box; false when the person cancels. value holds the default on entry.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    // File and folder choice; an empty result means cancelled.
    virtual QString ChooseOpenFile(const QString& caption, const QString& folder,
                                   const QString& filter) = 0;
    // Several files at once, in the order the dialog gives them; empty means cancelled.
    virtual QStringList ChooseOpenFiles(const QString& caption, const QString& folder,
                                        const QString& filter) = 0;
    virtual QString ChooseSaveFile(const QString& caption, const QString& fileName,
                                   const QString& filter) = 0;
    virtual QString ChooseFolder(const QString& caption, const QString& folder) = 0;

    // A message with an OK button only.
    void ShowMessage(TMsgKind kind, const QString& text) {
        Ask(kind, text, {TMsgButton::mbOK}, TMsgButton::mbOK);
    }
};
