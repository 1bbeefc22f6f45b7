/*
 * Builds and places the markers on the depth scale. The constructor renders the marker picture
 * once from the icon, width and icon position, then sets the depth to -2; because this differs
 * from the initial -1, SetTiefe runs fully and hides the marker. SetTiefe and SetColor keep the
 * picture and the repaint requests in step, and Paint stretches the picture into the marker's
 * place. The mouse marker and the measurement-point markers differ only in icon, width and icon
 * position, and each measurement-point marker takes only the depth events of its own point.
 */
#include "layers/LayerToolCustom.h"

#include "model/MesspunktData.h"

#include <QPainterPath>

namespace {

QImage BlankIcon() {
    // A transparent 16 x 16 base, so only the drawn arrow or disc covers the scale.
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    return icon;
}

// A small arrow pointing left at the scale, as the pointer marker's icon.
QImage PointerIcon() {
    QImage icon = BlankIcon();
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath arrow;
    arrow.moveTo(1, 8);
    arrow.lineTo(9, 2);
    arrow.lineTo(9, 6);
    arrow.lineTo(15, 6);
    arrow.lineTo(15, 10);
    arrow.lineTo(9, 10);
    arrow.lineTo(9, 14);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    return icon;
}

// A grey disc with the point's number.
QImage NumberIcon(int number) {
    QImage icon = BlankIcon();
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::number(number));
    return icon;
}

} // namespace

TLayerToolCustom::TLayerToolCustom(const QImage& icon, int width, int iconPos)
    : FWidth(width), FIconPos(iconPos), FIcon(icon) {
    DrawBitmap();
    SetTiefe(-2);
}

void TLayerToolCustom::DrawBitmap() {
    FBitmap = QImage(FWidth, 2 * FHalfHeight, QImage::Format_ARGB32_Premultiplied);
    FBitmap.fill(Qt::transparent);
    // Columns 0 to 100 (101 pixels) of the middle row take the marker colour, cut off at the
    // width.
    for (int x = 0; x <= 100 && x < FWidth; ++x)
        FBitmap.setPixel(x, FHalfHeight, FColor);
    for (int x = 101; x < FIconPos && x < FWidth; ++x)
        FBitmap.setPixel(x, FHalfHeight, 0xFF000000u);
    // The icon is drawn after the line, so it covers any line pixels beneath it.
    QPainter p(&FBitmap);
    p.drawImage(QPointF(FIconPos, 0), FIcon);
}

QRectF TLayerToolCustom::Location() const {
    // For example, depth 10 gives y from 12 to 28; the mouse marker, 124 wide, spans x from 40 to
    // 164.
    return QRectF(QPointF(40, 2.0 * FTiefe - FHalfHeight),
                  QPointF(FWidth + 40.0, 2.0 * FTiefe + FHalfHeight));
}

std::optional<TLayerArea> TLayerToolCustom::Extent() const {
    if (FTiefe < 0)
        return std::nullopt;
    return TLayerArea{Location(), QMarginsF(1, 1, 1, 1)};
}

void TLayerToolCustom::SetTiefe(int value) {
    if (value == FTiefe)
        return;
    // The extent is taken before the depth changes so that the old place is repainted too.
    const std::optional<TLayerArea> before = Extent();
    FTiefe = value;
    // The depth is stored before SetVisible, so any repaint request it makes uses the new place.
    SetVisible(FTiefe >= 0);
    Invalidate(before);
    Invalidate(Extent());
}

void TLayerToolCustom::SetColor(TColor32 value) {
    if (value == FColor)
        return;
    FColor = value;
    // Only the coloured columns are rewritten; the black line and the icon stay as drawn.
    for (int x = 0; x <= 100 && x < FWidth; ++x)
        FBitmap.setPixel(x, FHalfHeight, FColor);
    Invalidate(Extent());
}

void TLayerToolCustom::HandleOnTiefeChanged(TObject*, int tiefe) {
    SetTiefe(tiefe);
}

void TLayerToolCustom::Paint(QPainter& painter, const TViewport& viewport,
                             const QRectF& /*widgetArea*/) {
    if (!Visible() || FTiefe < 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The picture is stretched to the widget rectangle without smoothing, so its pixels stay sharp
    // when zoomed.
    painter.drawImage(viewport.ToWidget(Location()), FBitmap);
    painter.restore();
}

TLayerToolMouse::TLayerToolMouse() : TLayerToolCustom(PointerIcon(), 124, 108) {}

// Point i gets the number i + 1 and is 16 pixels wider per index; point 2, for example, shows "3"
// at 156 in a picture 172 wide.
TLayerToolMesspunkt::TLayerToolMesspunkt(TMessPunkt messpunkt)
    : TLayerToolCustom(NumberIcon(int(messpunkt) + 1), 140 + 16 * int(messpunkt),
                       124 + 16 * int(messpunkt)),
      FMesspunkt(messpunkt) {}

void TLayerToolMesspunkt::HandlerNewColor(TObject* sender) {
    // The colour is taken only from a sender that is a TMesspunktData; any other sender is
    // ignored.
    if (const auto* mp = dynamic_cast<const TMesspunktData*>(sender))
        SetColor(mp->Color());
}

void TLayerToolMesspunkt::HandlerNewTiefe(TObject*, TMessPunkt messpunkt, int tiefe) {
    // The event carries the point it concerns, and each marker takes only its own.
    if (messpunkt == FMesspunkt)
        SetTiefe(tiefe);
}
