/*
 * Draws the side-panel pictures in code and caches them. Drawn runs a painter function on a
 * 24-unit grid into pixmaps of 24 and 48 pixels. Drawings maps names to such functions; PanelIcon
 * looks each name up once and caches the result. PipetteIcon lays a blue frame or an amber ground
 * over the shared pipette picture according to the state. ShowPipetteState sets that picture on an
 * action only when the action's PipetteState property differs from what it was last drawn for.
 */
#include "panels/PanelIcons.h"

#include "widgets/ActionIcons.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

using TDraw = std::function<void(QPainter&)>;

// Draws on a 24 x 24 grid at the two sizes tool buttons ask for.
QIcon Drawn(const TDraw& draw) {
    QIcon icon;
    for (int size : {24, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The scale makes 24 grid units fill the pixmap: a factor of 1 at 24 pixels and 2 at 48.
        p.scale(size / 24.0, size / 24.0);
        draw(p);
        // Both sizes go into one icon, and Qt picks the pixmap that suits the button's size and
        // pixel ratio.
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QColor kInk(0x26, 0x32, 0x38);

QPen Ink(double width = 1.8) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawLock(QPainter& p, bool locked) {
    p.setPen(Ink());
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(8, 11);
    shackle.lineTo(8, 7.5);
    // Starts at 180 degrees and sweeps -180, drawing the upper half of a circle of diameter 8
    // centred at (12, 7.5), from x 8 to x 16.
    shackle.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
    // When locked, the right leg comes back down to y 11 at the body; when open it stops at 8.5,
    // and the whole shackle moves 4 right and 1.5 up, clear of the body.
    shackle.lineTo(16, locked ? 11 : 8.5);
    if (!locked)
        shackle.translate(4, -1.5);
    p.drawPath(shackle);
    // The body is amber when locked and grey when open.
    p.setBrush(locked ? QColor(0xFF, 0xB3, 0x00) : QColor(0xCF, 0xD8, 0xDC));
    p.drawRoundedRect(QRectF(5.5, 11, 13, 9.5), 1.5, 1.5);
    p.drawLine(QPointF(12, 14.5), QPointF(12, 17));
}

void DrawPencil(QPainter& p) {
    p.setPen(Ink(1.6));
    p.setBrush(QColor(0xCF, 0xD8, 0xDC));
    QPainterPath body;
    body.moveTo(15, 5);
    body.lineTo(19, 9);
    body.lineTo(9, 19);
    body.lineTo(4.5, 19.5);
    body.lineTo(5, 15);
    body.closeSubpath();
    p.drawPath(body);
}

const std::map<QString, TDraw>& Drawings() {
    // A function-local static, built on the first call and shared by all later lookups.
    static const std::map<QString, TDraw> drawings = {
        {QStringLiteral("add"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 2.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(12, 5), QPointF(12, 19));
             p.drawLine(QPointF(5, 12), QPointF(19, 12));
         }},
        {QStringLiteral("del"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
             p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
         }},
        {QStringLiteral("edit"), DrawPencil},
        {QStringLiteral("rename"),
         [](QPainter& p) {
             p.setPen(Ink(1.6));
             p.drawLine(QPointF(4, 20), QPointF(20, 20));
             // Moves the pencil 1 right and 2 up, so it sits above the baseline drawn first.
             p.translate(1, -2);
             DrawPencil(p);
         }},
        {QStringLiteral("dup"),
         [](QPainter& p) {
             p.setPen(Ink(1.6));
             p.setBrush(QColor(0xCF, 0xD8, 0xDC));
             p.drawRoundedRect(QRectF(4, 4, 11, 11), 1.5, 1.5);
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(9, 9, 11, 11), 1.5, 1.5);
         }},
        {QStringLiteral("lock"), [](QPainter& p) { DrawLock(p, true); }},
        {QStringLiteral("unlock"), [](QPainter& p) { DrawLock(p, false); }},
        {QStringLiteral("source"),
         [](QPainter& p) {
             p.setPen(Ink(1.6));
             p.setBrush(QColor(0x42, 0xA5, 0xF5));
             p.drawEllipse(QPointF(7, 12), 3.5, 3.5);
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(11.5, 12), QPointF(19.5, 12));
             p.drawLine(QPointF(16, 8.5), QPointF(19.5, 12));
             p.drawLine(QPointF(16, 15.5), QPointF(19.5, 12));
         }},
    };
    return drawings;
}

} // namespace

QIcon PanelIcon(const QString& name) {
    // The cache lives for the whole program; each name is drawn at most once.
    static std::map<QString, QIcon> cache;
    const auto cached = cache.find(name);
    if (cached != cache.end())
        return cached->second;
    const auto drawing = Drawings().find(name);
    // An unknown name is cached as a null icon too, so later calls return it without searching
    // again.
    QIcon icon = drawing == Drawings().end() ? QIcon() : Drawn(drawing->second);
    cache[name] = icon;
    return icon;
}

QIcon PipetteIcon(int state) {
    static QIcon icons[3];
    // A state outside 0 to 2 falls back to 0, the plain picture.
    if (state < 0 || state > 2)
        state = 0;
    if (!icons[state].isNull())
        return icons[state];
    const QIcon base = ActionIcon(QStringLiteral("pipette"));
    // Drawn runs the lambda before it returns, so base, captured by reference, is still alive
    // while it is used.
    icons[state] = Drawn([&base, state](QPainter& p) {
        if (state == 2) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFF, 0xC1, 0x07));
            p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
        }
        // The pipette is painted 20 units square, 2 units in from each edge; in state 2 it sits on
        // top of the amber ground.
        base.paint(&p, QRect(2, 2, 20, 20));
        // States 1 and 2 both get the blue frame, drawn over the picture.
        if (state >= 1) {
            p.setPen(QPen(QColor(0x15, 0x65, 0xC0), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
        }
    });
    return icons[state];
}

void ShowPipetteState(QAction* action) {
    const int state = action->property("PipetteState").toInt();
    // PipetteIconState records the state last drawn; on the first call it is unset, never equals
    // QVariant(state), and so the icon is always set.
    if (action->property("PipetteIconState") == QVariant(state) && !action->icon().isNull())
        return;
    action->setProperty("PipetteIconState", state);
    action->setIcon(PipetteIcon(state));
}
