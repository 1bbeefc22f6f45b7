#pragma once

// Targets that need a Qt application (actions, the controller) start one on the offscreen
// platform before the first input. It lives until the process ends and is never destroyed:
// its destructor would run among the exit handlers, after objects it depends on are gone.

#include <QGuiApplication>

inline void StartFuzzApp() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}
