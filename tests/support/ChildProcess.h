#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Starting programs from tests with a plain fork and exec. QProcess (Qt 6.4) starts them with a
// vfork-like clone whose child runs in the test's memory until exec; ThreadSanitizer cannot
// follow that clone and afterwards reports races between correctly locked threads of the test
// (or "new threads after multi-threaded fork"). A fork it follows.

struct TChildRun {
    int ExitCode = -1; // -1 when it crashed, could not start or did not finish in time
    QByteArray Out;
    QByteArray Err;
};

// Runs program with args in env to its end, at most timeoutMs (then it is killed); its standard
// input is empty.
TChildRun RunChild(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                   int timeoutMs);

// The id of a process that has ended and been reaped.
qint64 EndedProcessId();
