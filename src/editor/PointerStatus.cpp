/*
 * Computes the status-bar state for one pointer position. The position is floored to a depth-map
 * pixel; off the picture the labels show "---" and the values stay at zero. On the picture it
 * reads the depth pixel, and reads the mono pixel only when the mono image has the same size.
 */
#include "editor/PointerStatus.h"

#include "base/Bitmap32.h"
#include "texts/Text.h"

#include <cmath>

TPointerStatus PointerStatusAt(const Bitmap32& depth, const Bitmap32& mono,
                               const QPointF& imagePos) {
    TPointerStatus s;
    // floor rather than truncation: x = -0.5 becomes -1 and counts as off the picture, where
    // truncation would give pixel 0.
    const double fx = std::floor(imagePos.x());
    const double fy = std::floor(imagePos.y());
    s.OnImage = !depth.Empty() && fx >= 0 && fy >= 0 && fx < depth.Width() && fy < depth.Height();
    if (!s.OnImage) {
        const QString none = QStringLiteral("---");
        s.LabelMaus = FormatText(t_StatusMaus, {none, none, none});
        s.LabelFarbe = FormatText(t_StatusColor, {none, none, none});
        return s;
    }
    s.X = int(fx);
    s.Y = int(fy);
    s.DepthColour = depth.Pixel(s.X, s.Y);
    s.Depth = RedOf(s.DepthColour);
    // A mono image of another size leaves MonoColour at 0, and the colour label is built from
    // that.
    if (mono.Width() == depth.Width() && mono.Height() == depth.Height())
        s.MonoColour = mono.Pixel(s.X, s.Y);
    s.LabelMaus = FormatText(
        t_StatusMaus, {QString::number(s.X), QString::number(s.Y), QString::number(s.Depth)});
    s.LabelFarbe = FormatText(t_StatusColor, {QString::number(RedOf(s.MonoColour)),
                                              QString::number(GreenOf(s.MonoColour)),
                                              QString::number(BlueOf(s.MonoColour))});
    return s;
}
