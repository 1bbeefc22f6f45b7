#pragma once

#include "texts/CommandHelp.h"
#include "views/PairViews.h"
#include "views/StereoMode.h"

#include <QStringList>

// The options render and render-folder share: which picture of a pair is written and how fast
// PNG files are compressed.
struct TViewOptions {
    TStereoMode Mode = stm_DuboisRedCyan; // --mode, by its command-line word
    bool HalfWidth = false;               // --half-width: side by side within the pair's width
    // --png-level 0..9: previews are checked and thrown away, so the fastest compression is the
    // default (depth maps saved by the editor keep their own setting).
    int PngLevel = 1;
};

// Takes --mode, --half-width and --png-level out of args. False (after printing the reason,
// prefixed by the command's name) when a value is missing or wrong.
bool TakeViewOptions(QStringList& args, const QString& command, TViewOptions& options);

// A flag (an option without value) out of args: true when it was there.
bool TakeFlag(QStringList& args, const QString& name);

// --mode, --half-width and --png-level for the commands' help.
QList<THelpOption> ViewHelpOptions();

// Display time of each wiggle frame in hundredths of a second (the preview's default rate).
constexpr int kWiggleDelayCs = 100 / kWiggleRateDefault;
