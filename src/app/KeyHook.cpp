#include "app/KeyHook.h"

#include "editor/DataModuleMain.h"
#include "editor/SeriesStatus.h"
#include "editor/ToolDispatch.h"

#include <QAction>
#include <QKeyEvent>

#include <utility>

TKeyHook::TKeyHook(TDataModuleMain& dm, QObject* parent) : QObject(parent), FDm(dm) {}

int TKeyHook::DigitOf(int key) {
    return key >= Qt::Key_1 && key <= Qt::Key_8 ? key - Qt::Key_0 : 0;
}

void TKeyHook::SetAlt(bool pressed) {
    if (FDm.KeyAltPressed() == pressed)
        return;
    TToolDispatch& dispatch = FDm.ToolDispatch();
    if (pressed)
        dispatch.KeyDown(Qt::Key_Alt);
    else
        dispatch.KeyUp(Qt::Key_Alt);
}

void TKeyHook::ReleaseAll() {
    SetAlt(false);
    for (int digit = 1; digit <= 8; ++digit)
        if (FDm.Key1_8Pressed(digit))
            FDm.ToolDispatch().KeyUp(Qt::Key_0 + digit);
}

QAction* TKeyHook::StepActionOf(const QKeyEvent& key, int& delta) const {
    const QKeySequence pressed(key.keyCombination());
    const std::pair<const char*, int> steps[] = {{"ActionNextBild", 1}, {"ActionPrevBild", -1}};
    for (const auto& [name, step] : steps) {
        QAction* action = FDm.Action(QString::fromLatin1(name));
        if (!action->shortcut().isEmpty() &&
            action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
            delta = step;
            return action;
        }
    }
    return nullptr;
}

void TKeyHook::NoteStepShortcut(const QKeyEvent& key) {
    // Offered as a short-cut first: an action enabled now runs, and the key press that may
    // follow is no refusal even when the step has switched the action off.
    int delta = 0;
    const QAction* action = StepActionOf(key, delta);
    FStepRan = action && action->isEnabled();
    FKeyOffered = true;
}

void TKeyHook::ExplainStep(const QKeyEvent& key) {
    // The short-cut of a switched-off next or previous pair reaches no action: the status bar
    // says why nothing happens. A key the focus widget does not take goes on to its parents as
    // the same event: it is looked at once (a new key is offered as a short-cut first).
    const bool fresh =
        std::exchange(FKeyOffered, false) || &key != FLastKey || key.timestamp() != FLastKeyTime;
    FLastKey = &key;
    FLastKeyTime = key.timestamp();
    if (!fresh)
        return;
    const bool ran = std::exchange(FStepRan, false);
    int delta = 0;
    const QAction* action = StepActionOf(key, delta);
    if (!action || action->isEnabled() || ran)
        return;
    const QString why =
        TSeriesStatus(FDm.DirectoryMonitorMono(), FDm.DirectoryMonitorTMap()).StepRefusal(delta);
    if (!why.isEmpty())
        FDm.Host().ShowStatusMessage(why);
}

bool TKeyHook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        if (key->key() == Qt::Key_Alt) {
            if (!key->isAutoRepeat())
                SetAlt(press);
            return true;
        }
        if (press)
            ExplainStep(*key);
        if (DigitOf(key->key()) != 0 && !key->isAutoRepeat()) {
            TToolDispatch& dispatch = FDm.ToolDispatch();
            if (press ? dispatch.KeyDown(key->key()) : dispatch.KeyUp(key->key()))
                return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
        // Alt alone would otherwise be offered to the menu bar as a short-cut.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
            return true;
        NoteStepShortcut(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::ApplicationDeactivate:
        ReleaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
