/*
 * Shows progress on standard error. ItemDone counts an item and derives a rate from the running
 * clock and the time left from that rate. Write emits each line. FLineShown records whether an
 * open terminal line is showing, so that Finish can end it.
 */
#include "cli/Progress.h"

#include <cmath>
#include <cstdio>

#include <unistd.h>

TProgress::TProgress(qsizetype total, bool terminal) : FTotal(total), FTerminal(terminal) {
    FClock.start();
}

bool TProgress::StandardErrorIsTerminal() {
    return isatty(fileno(stderr)) != 0;
}

QString TProgress::Duration(double seconds) {
    // Negative input clamps to zero before rounding; 3909.4 rounds to 3909 and gives 1:05:09.
    const long long s = std::llround(std::max(0.0, seconds));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void TProgress::ItemDone(const QString& label, const QString& outcome) {
    ++FDone;
    // At least a millisecond, so the rate never divides by zero right after the start.
    const double seconds = std::max(1e-3, double(FClock.nsecsElapsed()) * 1e-9);
    const double rate = double(FDone) / seconds;
    Write(QStringLiteral("[%1/%2] %3: %4, %5 pairs/s, %6 left")
              .arg(FDone)
              .arg(FTotal)
              .arg(label, outcome)
              .arg(rate, 0, 'f', 2)
              .arg(Duration(double(FTotal - FDone) / rate)),
          !FTerminal);
    // Only on a terminal is the line left open; elsewhere Write already ended it with a newline.
    FLineShown = FTerminal;
}

void TProgress::Message(const QString& text) {
    Write(text, true);
    FLineShown = false;
}

void TProgress::Finish() {
    if (FLineShown)
        std::fputc('\n', stderr);
    FLineShown = false;
    std::fflush(stderr);
}

void TProgress::Write(const QString& text, bool endLine) {
    // On a terminal the line starts over at the left and the rest of the old one is erased.
    const char* start = FTerminal ? "\r\033[K" : "";
    std::fprintf(stderr, "%s%s%s", start, text.toLocal8Bit().constData(), endLine ? "\n" : "");
    std::fflush(stderr);
}
