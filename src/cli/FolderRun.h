#pragma once

#include "cli/FolderPlan.h"
#include "cli/Progress.h"

#include <QStringList>

#include <vector>

struct TFolderResult {
    qsizetype Rendered = 0;
    QStringList Failures; // "mono + depth: reason", in position order
};

// Renders the planned pairs in order and writes their outputs. Three things run at once so that
// both cores stay busy: the next pair is read and decoded on a thread of its own, the current one
// is computed, and the one before it is encoded on a thread of its own (the outputs of one pair
// side by side). Pairs are reported in order.
// Every file is written under a temporary name and renamed into place when complete, so an
// interrupted run leaves no half-written output and a new run continues where it stopped.
TFolderResult RunFolderPlan(const TFolderRequest& request, const std::vector<TFolderPair>& pairs,
                            TProgress& progress);
