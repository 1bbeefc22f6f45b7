/*
 * Tests the canvas handles for measuring points and plane corners. They cover hit testing in view
 * pixels at several zooms, mouse-over notification, following the data objects through their
 * events, the depth label, and painting with its repaint areas. MakePlane builds a plane with
 * three known corners, and kViews gives viewports with different scales and offsets. Tests render
 * the handles to pictures and compare them before and after a change against the areas TRepaints
 * collects.
 */
#include "layers/LayerAnfasserMesspunkt.h"
#include "layers/LayerEbeneAnfasser.h"

#include "LayerTestUtil.h"
#include "model/MesspunktData.h"
#include "texts/Text.h"

#include <functional>

namespace {

// Bounds of the painted pixels of a picture (empty when none).
QRect PaintedBounds(const QImage& image) {
    // The QRect starts null and grows by each painted pixel. For example, pixels (2,3) and (5,4)
    // give QRect(2, 3, 4, 2).
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

void MakePlane(TEbeneData& e) {
    // Corners 0, 1 and 2 sit where the A, B and C tests look: (40,30), (120,30) and (80,90).
    const float pts[3][2] = {{40, 30}, {120, 30}, {80, 90}};
    for (int i = 0; i < 3; ++i) {
        e.SetPunktValueSrc(TEbenenPunkt(i), eps_Konst);
        e.SetPunktPosition(TEbenenPunkt(i), TFloatPoint{pts[i][0], pts[i][1]});
    }
}

struct TViewCase {
    double Scale;
    QPointF Offset;
};
// The three views shrink, keep and enlarge the image, one of them with a negative offset. A hit
// size that held only at scale 1 would fail.
const TViewCase kViews[] = {{0.25, {3, 2}}, {1, {0, 0}}, {4, {-100, -50}}};

} // namespace

// The handle answers in a square of 8 view pixels round the point at every zoom: the left and top
// edge belong to it, the right and bottom edge not. A hit turns MouseOver on, a miss off.
TEST(LayerAnfasserMesspunkt, HitSquareKeepsItsScreenSize) {
    TLayerAnfasserMesspunkt handle(QStringLiteral("MP 3"), muse_MP3_Move);
    handle.SetPosition(TFloatPoint{50, 40});
    int told = 0;
    handle.OnMouseOver = [&](TLayerAnfasserMesspunkt& sender) {
        EXPECT_EQ(&sender, &handle);
        ++told;
    };
    struct TProbe {
        QPointF Offset;
        bool Hit;
    };
    for (const TViewCase& v : kViews) {
        const TViewport viewport{v.Scale, v.Offset};
        const QPointF centre = viewport.ToWidget(QPointF(50, 40));
        // The probes mark a half-open square around the centre: -8 and 7.9 hit, 8 and -8.1 miss.
        // The probe at y -8.5 misses even though its x is inside.
        for (const TProbe& p :
             {TProbe{{0, 0}, true}, TProbe{{-8, -8}, true}, TProbe{{7.9, 7.9}, true},
              TProbe{{8, 0}, false}, TProbe{{0, 8}, false}, TProbe{{-8.1, 0}, false},
              TProbe{{3, -8.5}, false}}) {
            EXPECT_EQ(handle.HitTest(centre + p.Offset, viewport), p.Hit)
                << "scale " << v.Scale << " offset " << p.Offset.x() << "," << p.Offset.y();
            // MouseOver follows the result of the latest hit test.
            EXPECT_EQ(handle.MouseOver(), p.Hit);
        }
    }
    // Told of each change only: on, on again, off.
    handle.SetMouseOver(false);
    // (50,40) switches mouse-over on, which counts once. (51,41) keeps it on without a call.
    // (70,40) is 20 pixels away and switches it off, which counts again.
    told = 0;
    handle.HitTest(QPointF(50, 40), TViewport{1, QPointF()});
    handle.HitTest(QPointF(51, 41), TViewport{1, QPointF()});
    handle.HitTest(QPointF(70, 40), TViewport{1, QPointF()});
    EXPECT_EQ(told, 2);
}

TEST(LayerAnfasserMesspunkt, LockedDisabledOrHiddenPointsAreNeverHit) {
    TMesspunktData mp(QStringLiteral("MP_3"), tmp_MP3);
    TLayerAnfasserMesspunkt handle(QStringLiteral("MP 3"), muse_MP3_Move);
    // These handlers let the handle follow the point's lock, enabled, visible and position events.
    mp.OnEditLockedList().Add(
        TNotifyEvent(&handle, &TLayerAnfasserMesspunkt::HandlerNewEditLocked));
    mp.OnEnabledChangeList().Add(
        TNotifyEvent(&handle, &TLayerAnfasserMesspunkt::HandlerNewEnabled));
    mp.OnVisibleChangeList().Add(
        TNotifyEvent(&handle, &TLayerAnfasserMesspunkt::HandlerNewVisible));
    mp.SetOnChangePosition(TNotifyEvent(&handle, &TLayerAnfasserMesspunkt::HandlerNewPosition));
    mp.SetVisible(true);
    mp.SetPosition(TFloatPoint{60, 60});
    EXPECT_EQ(handle.Position(), (TFloatPoint{60, 60}));
    const TViewport viewport{1, QPointF()};
    const QPointF at(60, 60);
    EXPECT_TRUE(handle.HitTest(at, viewport));
    struct TCase {
        const char* Name;
        std::function<void(bool)> Set;
    };
    // Each case switches on one blocking state and expects a miss with mouse-over cleared, then
    // switches it off and expects a hit again. "Disabled" and "hidden" therefore pass the inverted
    // flag.
    for (const TCase& c : {TCase{"locked", [&](bool on) { mp.SetEditLocked(on); }},
                           TCase{"disabled", [&](bool on) { mp.SetEnabled(!on); }},
                           TCase{"hidden", [&](bool on) { mp.SetVisible(!on); }}}) {
        c.Set(true);
        EXPECT_FALSE(handle.HitTest(at, viewport)) << c.Name;
        EXPECT_FALSE(handle.MouseOver()) << c.Name;
        c.Set(false);
        EXPECT_TRUE(handle.HitTest(at, viewport)) << c.Name;
    }
    // Events of other senders are not the point's.
    TObject stranger;
    // A position event from another sender must leave the handle where the point put it.
    handle.HandlerNewPosition(&stranger);
    EXPECT_EQ(handle.Position(), (TFloatPoint{60, 60}));
}

TEST(LayerAnfasserMesspunkt, LabelReadsTheDepthUnderThePoint) {
    Bitmap32 depth(20, 10, DepthGrey(7));
    depth.SetPixel(12, 4, DepthGrey(200));
    depth.SetPixel(19, 9, DepthGrey(99));
    TLayerAnfasserMesspunkt handle(QStringLiteral("MP 1"), muse_MP1_Move);
    EXPECT_EQ(handle.GetTiefe(), -1) << "no depth map";
    handle.SetTiefenmap(&depth);
    struct TCase {
        TFloatPoint At;
        int Tiefe;
    };
    // Positions round to the nearest pixel: (11.6, 3.5) and (12.4, 4.4) both read pixel (12, 4).
    // Positions outside the map read the nearest edge pixel: (19, 9) gives 99, and (0, 0) gives
    // the background 7.
    for (const TCase& c : {TCase{{11.6f, 3.5f}, 200}, TCase{{12.4f, 4.4f}, 200},
                           TCase{{300, 400}, 99}, TCase{{-5, -5}, 7}}) {
        handle.SetPosition(c.At);
        EXPECT_EQ(handle.GetTiefe(), c.Tiefe) << c.At.X << "," << c.At.Y;
        handle.SetMouseOver(true);
        EXPECT_EQ(handle.HotText(), QStringLiteral("Tiefe: %1").arg(c.Tiefe));
    }
}

// The icon keeps its 17 x 17 (19 x 19 under the mouse) view pixels at every zoom, and every
// change of position, colour or mouse-over repaints where the handle was and is.
TEST(LayerAnfasserMesspunkt, ScreenSizeAndRepaints) {
    TLayerAnfasserMesspunkt handle(QStringLiteral("MP 2"), muse_MP2_Move);
    handle.SetPosition(TFloatPoint{30, 20});
    for (const TViewCase& v : kViews) {
        // The extra offset of 60 keeps the icon inside the 260 x 200 picture at every scale.
        const TViewport viewport{v.Scale, v.Offset + QPointF(60, 60)};
        const QRect painted = PaintedBounds(Render(handle, viewport, QSize(260, 200)));
        EXPECT_LE(painted.width(), 17) << v.Scale;
        EXPECT_GE(painted.width(), 15) << v.Scale;
        EXPECT_LE(painted.height(), 17) << v.Scale;
    }
    const TViewport viewport{2, QPointF(5, 5)};
    struct TCase {
        const char* Name;
        std::function<void()> Change;
    };
    for (const TCase& c : {TCase{"move",
                                 [&] {
                                     handle.SetPosition(TFloatPoint{40, 25});
                                 }},
                           TCase{"colour", [&] { handle.SetColor(0xFFFF0000u); }},
                           TCase{"mouse over", [&] { handle.SetMouseOver(true); }},
                           TCase{"move with label",
                                 [&] {
                                     handle.SetPosition(TFloatPoint{20, 30});
                                 }},
                           TCase{"mouse off", [&] { handle.SetMouseOver(false); }}}) {
        // A fresh recorder for each case means only the repaints of that one change are collected.
        TRepaints repaints;
        repaints.Attach(handle);
        const QImage before = Render(handle, viewport, QSize(260, 200));
        c.Change();
        const QImage after = Render(handle, viewport, QSize(260, 200));
        SCOPED_TRACE(c.Name);
        // Every pixel that differs must lie inside the reported repaint areas. A positive result
        // is also required, so each change must actually show.
        EXPECT_GT(ExpectChangesInside(before, after, repaints.Widget(viewport)), 0);
    }
}

// The plane corner answers less than 6 view pixels away in x and in y at every zoom: 5 is a hit,
// 6 is not.
TEST(LayerEbeneAnfasser, HitDistanceInViewPixels) {
    TEbeneData plane(QStringLiteral("E"));
    MakePlane(plane);
    TLayerEbeneAnfasser_B handle;
    // Without a plane the handle is invisible and never hit.
    EXPECT_FALSE(handle.Visible());
    EXPECT_FALSE(handle.HitTest(QPointF(120, 30), TViewport{1, QPointF()})) << "no plane";
    handle.SetEbeneData(&plane);
    EXPECT_TRUE(handle.Visible());
    EXPECT_EQ(handle.MouseUsage(), muse_Punkt_B);
    int told = 0;
    handle.OnMouseOver = [&](TLayerEbeneAnfasser& sender) {
        EXPECT_EQ(&sender, &handle);
        ++told;
    };
    for (const TViewCase& v : kViews) {
        const TViewport viewport{v.Scale, v.Offset};
        const QPointF corner = viewport.ToWidget(QPointF(120, 30));
        struct TProbe {
            QPointF Offset;
            bool Hit;
        };
        // A hit needs less than 6 view pixels in each axis: 5 and 5.9 hit, 6 misses.
        for (const TProbe& p : {TProbe{{5, 5}, true}, TProbe{{-5, 0}, true}, TProbe{{6, 0}, false},
                                TProbe{{0, -6}, false}, TProbe{{5.9, -5.9}, true}})
            EXPECT_EQ(handle.HitTest(corner + p.Offset, viewport), p.Hit)
                << "scale " << v.Scale << " offset " << p.Offset.x() << "," << p.Offset.y();
    }
    // OnMouseOver tells each change of the answer once.
    const TViewport one{1, QPointF()};
    // Missing first leaves mouse-over off, so the two hits below count once and the miss counts
    // again.
    handle.HitTest(QPointF(0, 0), one);
    told = 0;
    EXPECT_TRUE(handle.HitTest(QPointF(121, 31), one));
    EXPECT_TRUE(handle.HitTest(QPointF(119, 29), one));
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(handle.HitTest(QPointF(130, 30), one));
    EXPECT_EQ(told, 2);
}

// The handle follows its corner through the plane's position event and repaints where the corner
// was and is; without a plane it hides and stops listening.
TEST(LayerEbeneAnfasser, FollowsTheCornerAndLetsGo) {
    TEbeneData plane(QStringLiteral("E"));
    MakePlane(plane);
    plane.SetPunktColor(ebp_A, 0xFFFFFF80u); // light: black frame
    TLayerEbeneAnfasser_A handle;
    handle.SetEbeneData(&plane);
    const TViewport viewport{2, QPointF(4, 4)};
    const QImage first = Render(handle, viewport, QSize(360, 260));
    const QPointF corner = viewport.ToWidget(QPointF(40, 30));
    // A light corner colour gets a black frame, checked 4 pixels left of the corner. The fill
    // colour sits at the corner itself.
    EXPECT_EQ(first.pixel(int(corner.x()) - 4, int(corner.y())), 0xFF000000u) << "frame";
    EXPECT_EQ(first.pixel(int(corner.x()), int(corner.y())), 0xFFFFFF80u) << "fill";

    TRepaints repaints;
    repaints.Attach(handle);
    plane.SetPunktPosition(ebp_A, TFloatPoint{60, 70});
    const QImage moved = Render(handle, viewport, QSize(360, 260));
    EXPECT_GT(ExpectChangesInside(first, moved, repaints.Widget(viewport)), 0);

    // MoveTo writes the position and the move value back into the plane rather than only into the
    // handle.
    handle.MoveTo(TFloatPoint{10, 12}, 77);
    EXPECT_EQ(plane.PunktPosition(ebp_A), (TFloatPoint{10, 12}));
    EXPECT_EQ(plane.PunktTMapValMove(ebp_A), 77);

    handle.SetEbeneData(nullptr);
    EXPECT_FALSE(handle.Visible());
    // After detaching, the plane's position event for corner A is unassigned, so later plane
    // changes cannot reach the handle.
    EXPECT_FALSE(plane.OnPktPosChange(ebp_A).Assigned());
    EXPECT_EQ(PaintedPixels(Render(handle, viewport, QSize(360, 260))), 0);
}

TEST(LayerEbeneAnfasser, FrameContrastsWithTheCornerColour) {
    TEbeneData plane(QStringLiteral("E"));
    MakePlane(plane);
    TLayerEbeneAnfasser_C handle;
    handle.SetEbeneData(&plane);
    const TViewport viewport{1, QPointF()};
    struct TCase {
        TColor32 Colour;
        QRgb Frame;
    };
    // Luminance 0.299 R + 0.587 G + 0.114 B above 128 is light.
    for (const TCase& c : {TCase{0xFF818181u, 0xFF000000u}, TCase{0xFF7F7F7Fu, 0xFFFFFFFFu},
                           TCase{0xFF00FF00u, 0xFF000000u}, TCase{0xFF0000FFu, 0xFFFFFFFFu}}) {
        plane.SetPunktColor(ebp_C, c.Colour);
        const QImage image = Render(handle, viewport, QSize(200, 150));
        // At scale 1 with no offset, corner C is drawn at (80, 90) and its frame shows 4 pixels to
        // the left.
        EXPECT_EQ(image.pixel(80 - 4, 90), c.Frame) << std::hex << c.Colour;
        EXPECT_EQ(image.pixel(80, 90), QRgb(c.Colour)) << std::hex << c.Colour;
    }
    EXPECT_EQ(Txt(t_ebp_C), QStringLiteral("Punkt C"));
}
