#pragma once

#include "base/Colour.h"

#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <array>
#include <vector>

// The dash patterns of the line layer: cyclic lists of colours, one colour per pixel of line.
enum TGridStipplePattern : int {
    gstpat_Linie,  // 4 white, 4 magenta, 4 black: depth line, mask shape being drawn
    gstpat_Ebene,  // 4 yellow, 4 black: plane triangles
    gstpat_EbAna,  // 10 yellow, 10 black: plane triangles in the preview images
    gstpat_Maske,  // 4 white, 4 green, 4 black: outline of the current mask
    gstpat_Bereich // 6 red, 6 yellow: search area of the same-colour selection
};

// Draws dashed polylines, one pattern colour per pixel of length (stipple step 1), as runs of
// equal colour. The dashes of every colour are collected and drawn with one call per colour
// (Flush), so an outline of thousands of vertices costs three painter calls.
//
// The dash counter starts at 0 with every polyline and runs on along it, closing edge included;
// it also runs through the parts that lie outside the clip rectangle, where nothing is collected.
// So a polyline's dashes do not depend on other figures or on which part of the view is
// repainted, and a segment far off the view costs no more than one inside it.
class TStipplePen {
public:
    explicit TStipplePen(TGridStipplePattern pattern);

    // The colours of a pattern, one per pixel of line.
    static std::vector<TColor32> Colours(TGridStipplePattern pattern);

    // Collects the dashes of a polyline given in the painter's coordinates (closed: the last
    // point joins the first). A polyline needs two points; segments with coordinates that are
    // not finite are left out.
    void Polyline(const QPointF* points, std::size_t count, bool closed, const QRectF& clip);
    // Draws and forgets the collected dashes: 1-pixel lines, flat ends, no anti-aliasing.
    void Flush(QPainter& painter);

private:
    void Segment(QPointF a, QPointF b, double counter, const QRectF& clip);

    struct TRun {
        int Colour; // index into FColours
        double End; // where the run ends within the period
    };
    std::vector<TRun> FRuns;
    double FPeriod = 0;
    std::vector<TColor32> FColours;
    std::vector<std::vector<QLineF>> FDashes; // per colour
};
