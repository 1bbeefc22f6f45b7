/*
 * Maps the image view's tool and mouse state to a pointer shape, and draws each shape as a 32 x 32
 * pixmap with a hot spot. PointerShapeOf tests the mouse usage first and falls back to the tool
 * only when no usage case matches. Mask shapes go through MaskShape, which depends on each
 * subtract shape directly following its add shape in TPointerShape. DesignOf turns a shape into a
 * base figure, an optional icon, an optional add or subtract badge, and a hot spot; Draw paints
 * these three layers in that order. PointerPixmap draws each shape once and caches it, and
 * PointerCursor joins pixmap and hot spot, or gives the system arrow for ps_Default.
 */
#include "layers/PointerShapes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// The badge in the top right corner: none, a green plus, or a red minus.
enum TBadge { bdNone, bdAdd, bdSub };
// The small figure that marks the tool; every icon except icRing sits in the lower right box.
enum TIcon {
    icNone,
    icRing,
    icLine,
    icTriangle,
    icRect,
    icPolygon,
    icDisc,
    icMagnet,
    icStar,
    icSearch,
    icHalfDisc
};

// The default hot spot is the pixel that holds the cross's centre (15.5, 15.5). The cross's arms
// leave a gap around that point, from 11.5 to 19.5.
const QPoint kCentre(15, 15);

// Black strokes on a white halo, visible on dark and light pictures alike.
void Outlined(QPainter& p, const QPainterPath& path, double width = 1.5) {
    // The white pen is 2 pixels wider than the black one and is drawn first, so a 1-pixel halo
    // shows on each side of the black stroke.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Fills the path, then draws a 1.5-pixel white outline and a 1-pixel black outline over it. A thin
// white rim stays visible outside the black line.
void Filled(QPainter& p, const QPainterPath& path, const QColor& fill) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Cross(QPainter& p) {
    QPainterPath cross;
    // Half-pixel coordinates put the 1-pixel strokes on pixel centres, so anti-aliasing keeps them
    // sharp. Each arm stops 4 pixels short of the centre.
    cross.moveTo(15.5, 3.5);
    cross.lineTo(15.5, 11.5);
    cross.moveTo(15.5, 19.5);
    cross.lineTo(15.5, 27.5);
    cross.moveTo(3.5, 15.5);
    cross.lineTo(11.5, 15.5);
    cross.moveTo(19.5, 15.5);
    cross.lineTo(27.5, 15.5);
    Outlined(p, cross, 1);
}

void Hand(QPainter& p, bool closed) {
    QPainterPath hand;
    if (!closed) {
        // Four fingers up, the thumb to the left, the palm below.
        for (int f = 0; f < 4; ++f) {
            // The fingers sit at x 10.5, 14.5, 18.5 and 22.5. The middle two start at y 2 and the
            // outer two at y 4, so the tips form an arch; the hot spot (14, 2) lies on the second
            // fingertip.
            const double x = 10.5 + 4 * f;
            hand.addRoundedRect(QRectF(x, f == 1 || f == 2 ? 2 : 4, 3.5, 13), 1.7, 1.7);
        }
        hand.addRoundedRect(QRectF(4, 12, 8, 3.5), 1.7, 1.7);
    } else {
        // Knuckles of the bent fingers.
        for (int f = 0; f < 4; ++f)
            hand.addRoundedRect(QRectF(10.5 + 4 * f, 5, 3.5, 7), 1.7, 1.7);
    }
    // The palm (x 9.5 to 26.5, y 10 to 24) overlaps the finger bottoms: y 15 or 17 when open, 12
    // when closed. simplified() merges all the rectangles into one outline, so no inner edges are
    // stroked.
    hand.addRoundedRect(QRectF(9.5, 10, 17, 14), 4, 4);
    Filled(p, hand.simplified(), Qt::white);
}

void Arrows(QPainter& p, bool fourWays) {
    QPainterPath path;
    // Adds an open arrowhead from back + side through tip to back - side. For example, tip (15.5,
    // 3.5), back (15.5, 8.5) and side (4, 0) give a V from (19.5, 8.5) through the tip to (11.5,
    // 8.5).
    const auto arrow = [&path](QPointF tip, QPointF back, QPointF side) {
        path.moveTo(back + side);
        path.lineTo(tip);
        path.lineTo(back - side);
    };
    path.moveTo(15.5, 3.5);
    path.lineTo(15.5, 27.5);
    arrow({15.5, 3.5}, {15.5, 8.5}, {4, 0});
    arrow({15.5, 27.5}, {15.5, 22.5}, {4, 0});
    // Without the horizontal shaft this is the vertical double arrow used for size dragging.
    if (fourWays) {
        path.moveTo(3.5, 15.5);
        path.lineTo(27.5, 15.5);
        arrow({3.5, 15.5}, {8.5, 15.5}, {0, 4});
        arrow({27.5, 15.5}, {22.5, 15.5}, {0, 4});
    }
    Outlined(p, path);
}

void Pipette(QPainter& p) {
    QPainterPath stem;
    // The stem starts at the lower-left tip, (2.5, 29.5), which is where the hot spot (2, 29)
    // lies.
    stem.moveTo(2.5, 29.5);
    stem.lineTo(17, 15);
    Outlined(p, stem, 2);
    QPainterPath bulb;
    bulb.addEllipse(QRectF(15, 5, 11, 11));
    Filled(p, bulb, Qt::black);
}

void Icon(QPainter& p, TIcon icon) {
    // Icons sit in the lower right, clear of the hot spot.
    const QRectF box(19.5, 19.5, 10, 10);
    QPainterPath path;
    switch (icon) {
    case icNone:
        return;
    case icRing:
        // The ring ignores the box. It is centred in the cross's gap, from 12.5 to 18.5, around
        // the hot spot.
        path.addEllipse(QRectF(12.5, 12.5, 6, 6));
        Outlined(p, path, 1);
        return;
    case icLine:
        path.moveTo(box.bottomLeft());
        path.lineTo(box.topRight());
        Outlined(p, path, 2);
        return;
    case icTriangle:
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.right(), box.bottom());
        path.lineTo(box.center().x(), box.top());
        path.closeSubpath();
        Filled(p, path, QColor(0xFF, 0xFF, 0x00));
        return;
    case icRect:
        path.addRect(box);
        Outlined(p, path, 1);
        return;
    case icPolygon:
        path.moveTo(box.left(), box.top() + 4);
        path.lineTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.top() + 3);
        path.lineTo(box.right() - 2, box.bottom());
        path.lineTo(box.left() + 2, box.bottom());
        path.closeSubpath();
        Outlined(p, path, 1);
        return;
    case icDisc:
        path.addEllipse(box);
        Filled(p, path, Qt::black);
        return;
    case icMagnet:
        path.moveTo(box.left(), box.top());
        path.lineTo(box.left(), box.bottom() - 4);
        // The left leg ends at (left, bottom - 4), which is the left middle of the 8-high arc
        // rectangle, so the U stays joined. Sweeping 180 degrees from 180 draws the lower half.
        path.arcTo(QRectF(box.left(), box.bottom() - 8, box.width(), 8), 180, 180);
        path.lineTo(box.right(), box.top());
        Outlined(p, path, 2.5);
        return;
    case icStar:
        // The star has ten points, 36 degrees apart, alternating between outer radius 5.5 and
        // inner radius 2.2. It starts straight up at a = pi/2; sin is negated because screen y
        // points down.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 5.5 : 2.2;
            const double a = M_PI / 2 + i * M_PI / 5;
            const QPointF q = box.center() + QPointF(r * std::cos(a), -r * std::sin(a));
            i == 0 ? path.moveTo(q) : path.lineTo(q);
        }
        path.closeSubpath();
        Filled(p, path, QColor(0xFF, 0xD7, 0x00));
        return;
    case icSearch: {
        // The same rectangle is dashed twice, first red and then yellow with a dash offset of 2.
        // The yellow pass falls out of step with the red one, so the two colours alternate round
        // the border.
        p.setPen(QPen(QColor(0xFF, 0, 0), 2, Qt::DashLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        QPen yellow(QColor(0xFF, 0xFF, 0), 2, Qt::DashLine, Qt::FlatCap);
        yellow.setDashOffset(2);
        p.setPen(yellow);
        p.drawRect(box);
        return;
    }
    case icHalfDisc:
        path.addEllipse(box);
        Outlined(p, path, 1);
        QPainterPath half;
        half.moveTo(box.center());
        // The arc runs from the centre, starting at 90 degrees and sweeping 180, which closes off
        // the left half of the disc. That half is filled over the outlined circle.
        half.arcTo(box, 90, 180);
        half.closeSubpath();
        Filled(p, half, QColor(0x00, 0xC0, 0xC0));
        return;
    }
}

// The badge is a 10-pixel disc from (20.5, 1.5) with a white horizontal bar. bdAdd also gets a
// vertical bar, which turns the bar into a plus.
void Badge(QPainter& p, TBadge badge) {
    if (badge == bdNone)
        return;
    // Top right, away from the icon and the hot spot.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(badge == bdAdd ? QColor(0x2E, 0x9E, 0x4F) : QColor(0xC8, 0x3A, 0x3A));
    p.drawEllipse(QRectF(20.5, 1.5, 10, 10));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(22.5, 6.5), QPointF(28.5, 6.5));
    if (badge == bdAdd)
        p.drawLine(QPointF(25.5, 3.5), QPointF(25.5, 9.5));
}

// Base has no default, but every return in DesignOf sets it. The other members default to no icon,
// no badge and the centred hot spot, so a short brace list such as {bsCross, icRing} takes those
// defaults.
struct TDesign {
    enum TBase { bsCross, bsHandOpen, bsHandClosed, bsMove, bsSize, bsPipette } Base;
    TIcon Icon = icNone;
    TBadge Badge = bdNone;
    QPoint HotSpot = kCentre;
};

// ps_Pen, ps_Default, and any value that no case lists all get the plain cross.
TDesign DesignOf(TPointerShape shape) {
    using B = TDesign;
    switch (shape) {
    case ps_HandOpen:
        return {B::bsHandOpen, icNone, bdNone, QPoint(14, 2)};
    case ps_HandClosed:
        return {B::bsHandClosed, icNone, bdNone, QPoint(14, 5)};
    case ps_Measure:
        return {B::bsCross, icRing};
    case ps_MovePoint:
        return {B::bsMove};
    case ps_SizeVertical:
        return {B::bsSize};
    case ps_Line:
        return {B::bsCross, icLine};
    case ps_PlanePoint:
        return {B::bsCross, icTriangle};
    case ps_Pipette:
        return {B::bsPipette, icNone, bdNone, QPoint(2, 29)};
    case ps_PipettePlane:
        return {B::bsPipette, icTriangle, bdNone, QPoint(2, 29)};
    case ps_RectAdd:
    case ps_RectSub:
        // Paired cases share one design, and the badge is chosen by which member of the pair came
        // in.
        return {B::bsCross, icRect, shape == ps_RectAdd ? bdAdd : bdSub};
    case ps_PolygonAdd:
    case ps_PolygonSub:
        return {B::bsCross, icPolygon, shape == ps_PolygonAdd ? bdAdd : bdSub};
    case ps_MaskBrushAdd:
    case ps_MaskBrushSub:
        return {B::bsCross, icDisc, shape == ps_MaskBrushAdd ? bdAdd : bdSub};
    case ps_MaskLineAdd:
    case ps_MaskLineSub:
        return {B::bsCross, icLine, shape == ps_MaskLineAdd ? bdAdd : bdSub};
    case ps_MagnetAdd:
    case ps_MagnetSub:
        return {B::bsCross, icMagnet, shape == ps_MagnetAdd ? bdAdd : bdSub};
    case ps_SelectAdd:
    case ps_SelectSub:
        return {B::bsCross, icStar, shape == ps_SelectAdd ? bdAdd : bdSub};
    case ps_SearchArea:
        return {B::bsCross, icSearch};
    case ps_Edgefiller:
        return {B::bsCross, icHalfDisc};
    case ps_Pen:
    case ps_Default:
        break;
    }
    return {B::bsCross};
}

QPixmap Draw(const TDesign& d) {
    QPixmap pixmap(32, 32);
    // The new pixmap's contents are undefined until filled, so it is cleared to transparent before
    // any drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The order is base, then icon, then badge, so later layers paint over earlier ones.
    switch (d.Base) {
    case TDesign::bsCross:
        Cross(p);
        break;
    case TDesign::bsHandOpen:
        Hand(p, false);
        break;
    case TDesign::bsHandClosed:
        Hand(p, true);
        break;
    case TDesign::bsMove:
        Arrows(p, true);
        break;
    case TDesign::bsSize:
        Arrows(p, false);
        break;
    case TDesign::bsPipette:
        Pipette(p);
        break;
    }
    Icon(p, d.Icon);
    Badge(p, d.Badge);
    // The painter is ended before the pixmap is returned, so drawing on it is finished.
    p.end();
    return pixmap;
}

// The mask shapes in pairs: add, then subtract.
TPointerShape MaskShape(TPointerShape add, TMaskEditModus mode) {
    if (mode == medmo_View)
        return ps_Pen;
    return mode == medmo_Sub ? TPointerShape(add + 1) : add;
}

} // namespace

// The two range tests treat muse_MP1 to muse_MP8, and their _Move counterparts, as unbroken runs
// of values. Usage takes precedence over tool, and only unmatched usages fall through to the tool
// switch.
TPointerShape PointerShapeOf(TPointerTool tool, TMouseUsage usage, TMaskEditModus mode) {
    if (usage >= muse_MP1 && usage <= muse_MP8)
        return ps_Measure;
    if (usage >= muse_MP1_Move && usage <= muse_MP8_Move)
        return ps_MovePoint;
    switch (usage) {
    case muse_ViewMove:
        return ps_HandClosed;
    case muse_MPMove:
        return ps_Measure;
    case muse_PinselMove:
    case muse_PinselDraw:
        return ps_Pen;
    case muse_PinselSize:
    case muse_EdgeFillersSize:
        return ps_SizeVertical;
    case muse_LineMove:
    case muse_LineDraw:
    case muse_LineMove2:
        return ps_Line;
    case muse_Punkt:
        return ps_PlanePoint;
    case muse_Punkt_A:
    case muse_Punkt_B:
    case muse_Punkt_C:
        return ps_MovePoint;
    case muse_Pipette_EinzT:
    case muse_Pipette_MinuT:
    case muse_Pipette_SubtT:
        return ps_Pipette;
    case muse_Pipette_Ebene:
        return ps_PipettePlane;
    case muse_MaskeRahmen:
        return MaskShape(ps_RectAdd, mode);
    case muse_MaskePolygon:
    case muse_MaskePolygonEnd:
        return MaskShape(ps_PolygonAdd, mode);
    case muse_MaskePinselMove:
    case muse_MaskePinsel:
        return MaskShape(ps_MaskBrushAdd, mode);
    case muse_MaskeLinieMove:
    case muse_MaskeLinie:
    case muse_MaskeLinieEnd:
        return MaskShape(ps_MaskLineAdd, mode);
    case muse_MaskeMagnetMove:
    case muse_MaskeMagnetAus:
    case muse_MaskeMagnetEin:
        return MaskShape(ps_MagnetAdd, mode);
    case muse_MaskeFillBereich:
        return ps_SearchArea;
    case muse_EdgefillersL_:
    case muse_EdgefillersLR:
    case muse_Edgefillers_R:
    case muse_EdgefillersL_Draw:
    case muse_EdgefillersLRDraw:
    case muse_Edgefillers_RDraw:
        return ps_Edgefiller;
    default:
        break;
    }
    // The idle usage muse_None (and the unknown ones) by tool.
    switch (tool) {
    case ptool_Hand:
        return ps_HandOpen;
    case ptool_Pipette:
        return ps_Pipette;
    case ptool_MaskRect:
        return MaskShape(ps_RectAdd, mode);
    case ptool_MaskPolygon:
        return MaskShape(ps_PolygonAdd, mode);
    case ptool_MaskSelect:
        return MaskShape(ps_SelectAdd, mode);
    case ptool_Other:
        return ps_Pen;
    case ptool_None:
        break;
    }
    return ps_Default;
}

const QPixmap& PointerPixmap(TPointerShape shape) {
    // The array has one slot for each value from 0 to 24. An empty optional means that shape has
    // not been drawn yet.
    static std::array<std::optional<QPixmap>, PointerShapeCount + 1> pixmaps;
    // Clamping keeps the index inside the array: values below 0 use slot 0, and values above 24
    // use slot 24.
    std::optional<QPixmap>& p = pixmaps[std::size_t(std::clamp(int(shape), 0, PointerShapeCount))];
    if (!p)
        p = Draw(DesignOf(shape));
    return *p;
}

QPoint PointerHotSpot(TPointerShape shape) {
    return DesignOf(shape).HotSpot;
}

QCursor PointerCursor(TPointerShape shape) {
    // ps_Default is never drawn for a cursor; it maps straight to Qt's arrow.
    if (shape == ps_Default)
        return QCursor(Qt::ArrowCursor);
    const QPoint hot = PointerHotSpot(shape);
    return QCursor(PointerPixmap(shape), hot.x(), hot.y());
}
