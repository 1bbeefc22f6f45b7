#pragma once

#include <QProcess>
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
    QProcess process;
    // The command line speaks the locale's language; tests expect its default, English.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    TCliRun r;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.ExitCode = process.exitCode();
    r.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    r.Err = QString::fromLocal8Bit(process.readAllStandardError());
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
