#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "views/StereoMode.h"

#include <QString>

// The images the editor derives from a pair right after opening it: the full-image preview
// (left and right view, Dubois anaglyph, or the picture of another stereo mode) and the
// topographic map drawn over transparent. Used by the headless renderer to check pairs without
// opening them.
struct TPairViews {
    Bitmap32 Anaglyph; // the picture of the asked mode (the red-cyan anaglyph by default)
    Bitmap32 Left;     // empty unless asked for
    Bitmap32 Right;    // empty unless asked for
    Bitmap32 Topo;     // empty unless asked for
};

// What to derive from a pair.
struct TPairViewsRequest {
    TStereoMode Mode = stm_DuboisRedCyan; // the picture in Anaglyph; stm_Wiggle gives none
    bool HalfWidth = false;               // side-by-side pictures squeezed to the pair's width
    bool Views = false;                   // the left and right view as well
    int TopoLines = 0;                    // a topographic map with that many lines (0: none)
};

// Mono image and depth map must have the same size.
void RenderPairViews(const Bitmap32& mono, const Bitmap32& depth, const TPairViewsRequest& request,
                     TPairViews& out, TBandPool& pool = TBandPool::Shared());
// The red-cyan anaglyph; withViews asks for the left and right view, topoLines for a
// topographic map with that many contour lines (0: none).
void RenderPairViews(const Bitmap32& mono, const Bitmap32& depth, bool withViews, int topoLines,
                     TPairViews& out, TBandPool& pool = TBandPool::Shared());

// The number of contour lines as given on a command line: an integer within the range of the
// topographic layer panel (3 to 255). False (lines unchanged, the reason in error) otherwise.
bool TopoLinesFromText(const QString& text, int& lines, QString& error);
