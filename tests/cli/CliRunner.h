#pragma once

#include "support/ChildProcess.h"

#include <QString>
#include <QStringList>

// Runs the built tessarin-cli and collects what it said.
struct TCliRun {
    int ExitCode = -1; // -1 when it crashed or did not finish
    QString Out;
    QString Err;
};

// Runs one of the built programs without a display.
inline TCliRun RunProgram(const QString& program, const QStringList& args) {
    // The command line speaks the locale's language; tests expect its default, English.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const TChildRun child = RunChild(program, args, env, 120000);
    TCliRun r;
    r.ExitCode = child.ExitCode;
    if (r.ExitCode < 0)
        return r;
    r.Out = QString::fromLocal8Bit(child.Out);
    r.Err = QString::fromLocal8Bit(child.Err);
    return r;
}

inline TCliRun RunCli(const QStringList& args) {
    return RunProgram(QStringLiteral(TSN_CLI_PATH), args);
}

// The desktop program: its information options and refusals need no display.
inline TCliRun RunApp(const QStringList& args) {
    return RunProgram(QStringLiteral(TSN_APP_PATH), args);
}

// A file of the bundled sample pair.
inline QString Sample(const char* name) {
    return QStringLiteral(TSN_SAMPLES "/") + QLatin1String(name);
}
