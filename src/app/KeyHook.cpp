#include "app/KeyHook.h"

#include "editor/DataModuleMain.h"
#include "editor/ToolDispatch.h"

#include <QKeyEvent>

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
        break;
    case QEvent::ApplicationDeactivate:
        ReleaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
