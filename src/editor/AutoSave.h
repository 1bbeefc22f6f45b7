#pragma once

#include "paint/MouseUsage.h"

#include <QString>
#include <QTimer>

class TDataModuleMain;

// The auto-save countdown. A one-second timer runs while changes are pending and
// "Tiefenmap automatisch speichern" is checked; each tick counts down, and once the countdown
// is below zero the save command runs at the next tick with an idle mouse (never in the middle
// of a stroke or drag; the status then shows negative seconds until the mouse is released).
// Marking the first change of a kind restarts the countdown; further changes of a kind already
// pending do not push it back.
//
// A save the auto-save could not complete (a depth map in a format the program cannot write, a
// write error, a work-state file that cannot be written, a declined backup) pauses it after that
// one refusal: no countdown, no message and no Save As at every turn; the status text names what
// was refused until the depth map or a copy of it is saved, or a pair is opened.
//
// The countdown holds while a dialog is open (TDialogHold). A tick that throws is reported and
// leaves the changes pending (TDataModuleMain::RunGuarded).
//
// The timer only fires with an event loop; tests call Tick directly.
class TAutoSave {
public:
    static constexpr int kDefaultSeconds = 120;

    explicit TAutoSave(TDataModuleMain& dm);

    int AutoSaveTime() const { return FAutoSaveTime; }
    // Sets the delay and the countdown, then refreshes the status text.
    void SetAutoSaveTime(int seconds);
    int Countdown() const { return FCountdown; }
    void RestartCountdown() { FCountdown = FAutoSaveTime; }
    bool TimerRunning() const { return FTimer.isActive(); }
    // The timer runs exactly while changes are pending and auto-save is checked.
    void UpdateTimer();
    void Stop() { FTimer.stop(); }
    bool Paused() const { return FPaused; }
    // Ends a pause (a saved depth map or copy, a pair opened): the countdown starts again.
    void Resume();

    // ActionAutoSave after its check mark toggled: full countdown, timer rule, actions.
    void ActionAutoSaveExecute();
    // One second.
    void Tick();

    // "Kein Autosp.", "Sichern in %s s" with the countdown, or "Autospeichern".
    QString StatusText() const;
    // Hands the status text to the window.
    void UpdateAutoSaveStatus();

    // The usages in which the mouse is idle (no stroke, drag or size change in progress).
    static bool IsIdleMouseUsage(TMouseUsage usage);

private:
    bool Checked() const;

    TDataModuleMain& FDm;
    QTimer FTimer;
    int FAutoSaveTime = kDefaultSeconds;
    int FCountdown = kDefaultSeconds;
    bool FPaused = false;
    QString FPauseReason; // the status text while paused: what could not be written
    // Set while the auto-save's own save runs: a refusal then pauses, unless that save's Save As
    // wrote a copy (which resumes).
    bool FSaving = false;
};
