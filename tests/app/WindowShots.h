#pragma once

#include <QDir>
#include <QWidget>

// Saves a picture of a window under the temporary folder ("tessarin-<name>.png"), laid out at
// its own size (or as it is, when keepSize), so that each window can be looked at after a test
// run.
inline bool SaveWindowShot(QWidget& window, const QString& name, bool keepSize = false) {
    if (!keepSize)
        window.adjustSize();
    window.ensurePolished();
    return window.grab().save(QDir::tempPath() + QStringLiteral("/tessarin-") + name +
                              QStringLiteral(".png"));
}
