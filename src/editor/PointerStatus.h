#pragma once

#include "base/Colour.h"

#include <QPointF>
#include <QString>

class Bitmap32;

// The status-bar texts and swatches for the pointer over the image view: the pixel under it,
// its depth and the colour of the mono image there; "---" everywhere when the pointer is off
// the picture.
struct TPointerStatus {
    bool OnImage = false;
    int X = 0, Y = 0;
    int Depth = 0;            // the red byte of the depth pixel
    TColor32 DepthColour = 0; // the depth pixel, 0 off the picture
    TColor32 MonoColour = 0;  // the mono pixel, 0 off the picture or without a mono image
    QString LabelMaus;        // "Maus: x/y Tiefe: d "
    QString LabelFarbe;       // "Farbe (R: r G: g B: b )"
};

// The status at a position in depth-map pixels (fractions belong to the pixel they lie in).
TPointerStatus PointerStatusAt(const Bitmap32& depth, const Bitmap32& mono,
                               const QPointF& imagePos);
