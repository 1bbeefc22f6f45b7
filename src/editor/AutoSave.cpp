#include "editor/AutoSave.h"

#include "base/DialogHold.h"
#include "editor/DataModuleMain.h"
#include "editor/DepthSaving.h"
#include "texts/Text.h"

#include <QAction>

TAutoSave::TAutoSave(TDataModuleMain& dm) : FDm(dm) {
    FTimer.setInterval(1000);
    QObject::connect(&FTimer, &QTimer::timeout, &FDm, [this] {
        // A failed tick keeps the changes pending and the countdown running for the next try.
        if (!FDm.RunGuarded([this] { Tick(); })) {
            FSaving = false;
            RestartCountdown();
            UpdateTimer();
        }
    });
}

bool TAutoSave::Checked() const {
    return FDm.Action(QStringLiteral("ActionAutoSave"))->isChecked();
}

void TAutoSave::SetAutoSaveTime(int seconds) {
    FAutoSaveTime = seconds;
    FCountdown = seconds;
    UpdateAutoSaveStatus();
}

void TAutoSave::UpdateTimer() {
    // The auto-save's own save (its message, its Save As) runs without the countdown.
    if (!FDm.ChangedTMap().Empty() && Checked() && !FPaused && !FSaving) {
        if (!FTimer.isActive())
            FTimer.start();
    } else {
        FTimer.stop();
    }
}

void TAutoSave::ActionAutoSaveExecute() {
    RestartCountdown();
    UpdateTimer();
    FDm.UpdateActions();
}

void TAutoSave::Tick() {
    // The countdown holds while the person is asked and while the auto-save is paused; the
    // change marks are checked again at the first tick after the dialog (an edit declined in it
    // is no longer pending then).
    if (TDialogHold::IsHeld() || FPaused)
        return;
    --FCountdown;
    UpdateAutoSaveStatus();
    if (FDm.ChangedTMap().Empty() || FCountdown >= 0)
        return;
    if (!IsIdleMouseUsage(FDm.MouseUsage()))
        return; // tried again at the next tick
    FTimer.stop();
    FSaving = true;
    FDm.ActionFileSaveExecute();
    // Still set unless a copy was saved meanwhile (Resume). Whatever is still pending was
    // refused (the depth map, the work-state file, a declined backup): one message is enough.
    const bool refused = FSaving && !FDm.ChangedTMap().Empty();
    FSaving = false;
    if (refused && !FPaused) {
        FPaused = true;
        FPauseReason = FDm.DepthSaving().LastRefusal();
    }
    UpdateTimer();
    UpdateAutoSaveStatus();
}

void TAutoSave::Resume() {
    FSaving = false;
    if (!FPaused)
        return;
    FPaused = false;
    RestartCountdown();
    UpdateTimer();
    UpdateAutoSaveStatus();
}

QString TAutoSave::StatusText() const {
    if (!Checked())
        return Txt(t_AutoSaveStatus_Off);
    if (FPaused)
        return FPauseReason.isEmpty() ? FormatText(t_AutoSaveStatus_Pause, {QString()})
                                      : FPauseReason;
    if (FTimer.isActive())
        return FormatText(t_AutoSaveStatus_Run, {QString::number(FCountdown)});
    return Txt(t_AutoSaveStatus_Akt);
}

void TAutoSave::UpdateAutoSaveStatus() {
    FDm.Host().SetAutoSaveStatus(StatusText());
}

bool TAutoSave::IsIdleMouseUsage(TMouseUsage usage) {
    switch (usage) {
    case muse_None:
    case muse_MPMove:
    case muse_MP1:
    case muse_MP2:
    case muse_MP3:
    case muse_MP4:
    case muse_MP5:
    case muse_MP6:
    case muse_MP7:
    case muse_MP8:
    case muse_PinselMove:
    case muse_LineMove:
    case muse_Punkt:
    case muse_Pipette_EinzT:
    case muse_Pipette_MinuT:
    case muse_Pipette_SubtT:
    case muse_Pipette_Ebene:
    case muse_MaskePinselMove:
    case muse_MaskeLinieMove:
    case muse_MaskeLinieEnd:
    case muse_MaskeMagnetMove:
    case muse_EdgefillersL_:
    case muse_EdgefillersLR:
    case muse_Edgefillers_R:
        return true;
    default:
        return false;
    }
}
