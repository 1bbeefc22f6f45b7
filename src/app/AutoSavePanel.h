#pragma once

#include <QStackedWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TDataModuleMain;

// One place in the top bar with three faces: the auto-save status (PanelAutoSave; a click opens
// the delay setting), the delay setting (PanelAutoSaveAdjust: minutes 1 .. 30, "min" and the OK
// button BitBtnAutoSaveAdjustOK) and, while long work runs, the progress bar (PanelProgress).
class TAutoSavePanel : public QStackedWidget {
    Q_OBJECT
public:
    TAutoSavePanel(TDataModuleMain& dm, QWidget* parent = nullptr);

    void SetStatus(const QString& text);
    // Shows or hides the progress bar at value (0 .. 100). Shown, it covers the other faces.
    void SetProgress(int value, bool visible);

    // PanelAutoSaveAdjustClick: the minute field takes the delay in whole minutes.
    void OpenAdjust();
    // BitBtnAutoSaveAdjustOKClick: the delay becomes the field's minutes.
    void AcceptAdjust();

    QLabel* PanelAutoSave() const { return FStatus; }
    QWidget* PanelAutoSaveAdjust() const { return FAdjust; }
    QSpinBox* SpinEditAutoSaveTimeAdjust() const { return FMinutes; }
    QPushButton* BitBtnAutoSaveAdjustOK() const { return FOk; }
    QWidget* PanelProgress() const { return FProgressPanel; }
    QProgressBar* ProgressBar() const { return FProgressBar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDataModuleMain& FDm;
    QLabel* FStatus;
    QWidget* FAdjust;
    QSpinBox* FMinutes;
    QPushButton* FOk;
    QWidget* FProgressPanel;
    QProgressBar* FProgressBar;
    QWidget* FBeforeProgress = nullptr;
};
