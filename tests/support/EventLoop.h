#pragma once

#include <QEventLoop>
#include <QTimer>

// Runs the event loop for ms milliseconds, as a message box does while it waits for the person:
// the program's real timers fire meanwhile.
inline void SpinEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
