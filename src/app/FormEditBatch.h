#pragma once

#include "editor/BatchData.h"

#include <QDialog>

#include <functional>

class IUserDialogs;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The batch editor "Batch-Datei bearbeiten": the command template in a monospaced editor,
// buttons that insert the placeholders, a chosen file's name or the example, the option to run
// without a terminal window, and a test run with the current pair. A file dropped on the window
// inserts its full name at the caret. Below the editor it warns at each placeholder that only an
// inner interpreter expands (TBatchRun::TemplateWarnings). The window edits a working copy; only
// "Übernehmen" hands it back.
class TFormEditBatch : public QDialog {
    Q_OBJECT
public:
    explicit TFormEditBatch(IUserDialogs& dialogs, QWidget* parent = nullptr);

    // Shows workingCopy modally; on "Übernehmen" the copy takes the editor's lines and option
    // and UseBatch becomes true. True when confirmed.
    bool Execute(TBatchData& workingCopy);
    // The editor shows data's template and option.
    void Load(const TBatchData& data);
    // data takes the editor's lines and option.
    void Store(TBatchData& data) const;

    // Inserts text at the caret, replacing the selection.
    void InsertText(const QString& text);
    QPlainTextEdit* Memo() const { return FMemo; }

    // Runs a template on the current pair (the main window's batch run); the test run button is
    // offered only while it is set.
    void SetTestRun(std::function<void(const TBatchData&)> run);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const QString& text);
    void InsertFileClicked();
    void TestRunClicked();
    void UpdateWarning();

    IUserDialogs& FDialogs;
    TBatchData FWorking{QStringLiteral("BatchEditor")};
    QPlainTextEdit* FMemo;
    QCheckBox* FCheckBoxCmdShowHide;
    QLabel* FLabelWarning;
    QPushButton* FButtonStartTestRun = nullptr;
    std::function<void(const TBatchData&)> FTestRun;
};
