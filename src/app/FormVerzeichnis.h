#pragma once

#include "editor/VerzeichnisDialog.h"
#include "editor/VerzeichnisSetup.h"

#include <QDialog>

class IUserDialogs;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The folder window "Monobild und Tiefenmap öffnen": the three folder fields with their
// buttons, the file labels (red when a file is missing or both are the same file), the status
// line of the working folder and the confirm button "Öffnen". Every rule lives in the folder
// set-up; the window shows its state and hands the person's edits to it.
class TFormVerzeichnis : public QDialog, public IVerzeichnisDialog {
    Q_OBJECT
public:
    explicit TFormVerzeichnis(IUserDialogs& dialogs, QWidget* parent = nullptr);

    bool ShowModal(TVerzeichnisSetup& setup) override;

    // Shows setup's state and sends edits to it (null detaches). ShowModal does this itself.
    void Bind(TVerzeichnisSetup* setup);
    QLineEdit* Edit(TVerzeichnisFeld field) const { return FEdits[field]; }

private:
    QLineEdit* AddFolderRow(QGridLayout* grid, TVerzeichnisFeld field, const char* name,
                            const QString& caption, const char* buttonName,
                            const QString& buttonText, QLabel* status);
    void FieldEdited(TVerzeichnisFeld field);
    void ButtonClicked(TVerzeichnisFeld field);
    void OpenClicked();
    void ShowFields();
    void ShowStatus();

    IUserDialogs& FDialogs;
    TVerzeichnisSetup* FSetup = nullptr;
    QLineEdit* FEdits[3] = {};
    QLabel* FLabelMonobild;
    QLabel* FLabelTMapBild;
    QLabel* FPanelTSNStatus;
};
