#pragma once

#include <QElapsedTimer>
#include <QString>

// Progress of a long command on standard error: after each item a line with the running count,
// items per second and the time left. On a terminal the line is redrawn in place and other
// messages are written above it; otherwise each item gets a plain line of its own, for logs.
class TProgress {
public:
    TProgress(qsizetype total, bool terminal);

    // An item is finished; outcome is a word or two ("written", "failed").
    void ItemDone(const QString& label, const QString& outcome);
    // A line of its own on standard error.
    void Message(const QString& text);
    // Ends the in-place line on a terminal.
    void Finish();

    static bool StandardErrorIsTerminal();
    // "0:42", "1:05:09" (hours only when needed).
    static QString Duration(double seconds);

private:
    void Write(const QString& text, bool endLine);

    qsizetype FTotal;
    qsizetype FDone = 0;
    bool FTerminal;
    bool FLineShown = false;
    QElapsedTimer FClock;
};
