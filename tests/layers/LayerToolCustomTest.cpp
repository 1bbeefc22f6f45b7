/*
 * Tests two depth-scale markers. TLayerToolMouse places its 124 x 16 bitmap by depth and hides at
 * -1. TLayerToolMesspunkt follows colour and depth notifications only for its own measuring point,
 * and asks for repaints when it moves.
 */
#include "layers/LayerToolCustom.h"

#include "LayerTestUtil.h"
#include "model/MesspunktData.h"

TEST(LayerToolCustom, PlaceOnTheDepthScale) {
    TLayerToolMouse marker;
    EXPECT_FALSE(marker.Visible()) << "starts hidden";
    EXPECT_EQ(marker.Bitmap().size(), QSize(124, 16));
    struct TCase {
        int Tiefe;
        bool Shown;
        double Top;
    };
    // Top = 2 x depth - 8, which centres the 16-high bitmap on row 2 x depth: 255 gives 502, 0
    // gives -8, 100 gives 192.
    for (const TCase& c :
         {TCase{255, true, 502}, TCase{0, true, -8}, TCase{100, true, 192}, TCase{-1, false, 0}}) {
        marker.SetTiefe(c.Tiefe);
        EXPECT_EQ(marker.Visible(), c.Shown) << c.Tiefe;
        if (c.Shown) {
            EXPECT_EQ(marker.Location(), QRectF(QPointF(40, c.Top), QPointF(164, c.Top + 16)));
        }
    }
    // Shown at depth 255: the line lies on the scale's row 510, from x = 40 on.
    marker.SetTiefe(255);
    const QImage image = Render(marker, TViewport{1, QPointF()}, QSize(200, 530));
    EXPECT_EQ(image.pixel(40, 510), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(140, 510), 0xFF00FF00u);
    // The line is green up to x = 140; the bitmap's remaining columns are black.
    EXPECT_EQ(image.pixel(141, 510), 0xFF000000u);
    EXPECT_EQ(qAlpha(image.pixel(40, 509)), 0);
    EXPECT_EQ(qAlpha(image.pixel(39, 510)), 0);
}

TEST(LayerToolCustom, MeasurementPointMarkerHearsItsOwnPoint) {
    TLayerToolMesspunkt marker(tmp_MP3);
    EXPECT_EQ(marker.Bitmap().size(), QSize(140 + 32, 16));
    TMesspunktData mp(QStringLiteral("MP_3"), tmp_MP3);
    // Without these registrations the point's SetColor and SetTiefe would not reach the marker.
    mp.OnColorChangeList().Add(TNotifyEvent(&marker, &TLayerToolMesspunkt::HandlerNewColor));
    mp.OnTiefeChangeList().Add(
        TNotifyTiefeMPChanged(&marker, &TLayerToolMesspunkt::HandlerNewTiefe));
    mp.SetColor(0xFF123456u);
    EXPECT_EQ(marker.Color(), 0xFF123456u);
    EXPECT_EQ(marker.Bitmap().pixel(50, 8), 0xFF123456u);
    EXPECT_EQ(marker.Bitmap().pixel(120, 8), 0xFF000000u);
    mp.SetTiefe(30);
    EXPECT_EQ(marker.Tiefe(), 30);
    // The marker is for tmp_MP3, so a depth reported for tmp_MP4 is ignored.
    marker.HandlerNewTiefe(&mp, tmp_MP4, 99);
    EXPECT_EQ(marker.Tiefe(), 30) << "another point's depth";

    // A move repaints where the marker was and where it is.
    TRepaints repaints;
    repaints.Attach(marker);
    const TViewport scale{1, QPointF()};
    const QImage before = Render(marker, scale, QSize(220, 520));
    // A depth change from 30 to 200 moves the marker far down the scale, so the repainted area has
    // to cover both its old and new places.
    mp.SetTiefe(200);
    const QImage after = Render(marker, scale, QSize(220, 520));
    EXPECT_GT(ExpectChangesInside(before, after, repaints.Widget(scale)), 0);
}
