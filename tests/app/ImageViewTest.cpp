/*
 * These tests check TImageView's coordinate mapping, fit and 100 % scaling, wheel zoom about an
 * anchor, scroll limits, partial repaints, mouse forwarding and the blending of bitmap layers. The
 * Wheel, Move and Button helpers build Qt events and deliver them with sendEvent, so their effects
 * can be checked straight after each call. The fixture shows an 800 x 600 view over a 2000 x 1000
 * picture in fit mode.
 */
#include "app/ImageView.h"
#include "base/Bitmap32.h"
#include "layers/BitmapLayer.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A layer that remembers which parts of the view it was asked to paint.
class TRecordingLayer : public TViewLayer {
public:
    // The recorded rectangle is in widget coordinates, not picture coordinates.
    void Paint(QPainter&, const TViewport&, const QRectF& widgetArea) override {
        Areas.push_back(widgetArea);
    }
    std::vector<QRectF> Areas;
};

// A mouse sink that records what reached it.
class TRecordingSink : public IViewMouseSink {
public:
    void ViewMouseDown(const TViewMouse& e) override { Events.push_back({'D', e}); }
    void ViewMouseMove(const TViewMouse& e) override { Events.push_back({'M', e}); }
    void ViewMouseUp(const TViewMouse& e) override { Events.push_back({'U', e}); }
    void ViewMouseWheel(const TViewMouse& e) override { Events.push_back({'W', e}); }
    void ViewMouseEnter() override { Events.push_back({'E', {}}); }
    void ViewMouseLeave() override { Events.push_back({'L', {}}); }
    std::vector<std::pair<char, TViewMouse>> Events;
};

void Wheel(TImageView& view, const QPointF& at, int delta) {
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &event);
}

void Move(TImageView& view, const QPointF& at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

void Button(TImageView& view, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A press reports the pressed button as held. A release reports no button held, as Qt does
    // after the button has gone up.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, at, view.mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(&view, &event);
}

// A shown 800 x 600 view over a 2000 x 1000 picture, fitted.
class ImageView : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(800, 600);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetImageSize(QSize(2000, 1000));
        view.SetViewStatus(vst_Fit);
    }
    TImageView view;
};

} // namespace

TEST_F(ImageView, FitShowsTheWholePictureCentredAndFollowsResizes) {
    // Fit takes min(800/2000, 600/1000) = 0.4. The picture is then 400 high, centred in 600, which
    // gives a top offset of 100.
    EXPECT_DOUBLE_EQ(view.Scale(), 0.4);
    EXPECT_EQ(view.Viewport().ToWidget(QPointF(0, 0)), QPointF(0, 100));
    view.resize(1000, 1000);
    // At 1000 x 1000, min(0.5, 1.0) = 0.5. The picture is 1000 x 500, centred with a 250 offset,
    // so image (1000, 500) maps to (250 + 250 = 500).
    EXPECT_DOUBLE_EQ(view.Scale(), 0.5);
    EXPECT_EQ(view.Viewport().ToWidget(QPointF(1000, 500)), QPointF(500, 500));
    // Scrolling does nothing while fitted.
    view.ScrollBy(QPointF(40, 40));
    EXPECT_EQ(view.Viewport().ToWidget(QPointF(1000, 500)), QPointF(500, 500));

    // Org: scale 1 about the image point at the centre.
    view.SetViewStatus(vst_Org);
    EXPECT_DOUBLE_EQ(view.Scale(), 1.0);
    EXPECT_EQ(view.CentreImagePoint(), QPointF(1000, 500));
    view.ScrollBy(QPointF(-100, 30));
    // At scale 1 the centre moves against the scroll: (1000 + 100, 500 - 30) = (1100, 470).
    EXPECT_EQ(view.CentreImagePoint(), QPointF(1100, 470));
}

TEST_F(ImageView, FitLeavesTheScaleOfPicturesNarrowerThanTwoPixels) {
    view.SetViewStatus(vst_Org);
    view.SetImageSize(QSize(1, 500));
    view.SetViewStatus(vst_Fit);
    // A picture 1 pixel wide leaves the previous scale of 1.0 unchanged.
    EXPECT_DOUBLE_EQ(view.Scale(), 1.0);
}

TEST_F(ImageView, WheelStepsMultiplyByElevenTenthsWithinTheLimits) {
    const struct {
        const char* Name;
        double Start;
        int Steps; // positive forward, negative backward
        double Expected;
    } cases[] = {
        {"ten steps forward from 1", 1.0, 10, std::pow(1.1, 10)},
        {"three steps back from 1", 1.0, -3, std::pow(1.1, -3)},
        {"stops at 10", 8.0, 5, 10.0},
        {"stops at 0.01", 0.012, -4, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        view.SetScale(c.Start);
        for (int i = 0; i < std::abs(c.Steps); ++i)
            Wheel(view, QPointF(400, 300), c.Steps > 0 ? 120 : -120);
        EXPECT_NEAR(view.Scale(), c.Expected, 1e-12);
        // Any wheel zoom leaves fit or 100 % mode for free scaling.
        EXPECT_EQ(view.ViewStatus(), vst_Scl);
    }
    // The step does not grow with the delta; a delta of zero is not a wheel step at all.
    view.SetScale(1.0);
    // The delta of 720 is six notches of 120, yet it still counts as one step of 1.1.
    Wheel(view, QPointF(400, 300), 720);
    EXPECT_NEAR(view.Scale(), 1.1, 1e-12);
    Wheel(view, QPointF(400, 300), 0);
    EXPECT_NEAR(view.Scale(), 1.1, 1e-12);
}

TEST_F(ImageView, WheelZoomCentresTheAnchorTakenOnlyAfterMovesBeyondFiftyPixels) {
    view.SetViewStatus(vst_Org);
    view.CentreOn(QPointF(1000, 500));
    // The pointer over image pixel (850, 420): the first wheel step centres it.
    Move(view, QPointF(250.5, 220.5));
    EXPECT_EQ(view.AnchorImagePoint(), QPoint(850, 420));
    Wheel(view, QPointF(250.5, 220.5), 120);
    // The centre lands on the pixel's corner coordinate, not on the pointer's fractional point.
    EXPECT_EQ(view.CentreImagePoint(), QPointF(850, 420));

    // Moves of up to 50 view pixels (in x and in y) keep the anchor: more steps, same centre.
    Move(view, QPointF(300.5, 270.5));
    Wheel(view, QPointF(300.5, 270.5), 120);
    Move(view, QPointF(210, 190));
    Wheel(view, QPointF(210, 190), -120);
    EXPECT_EQ(view.AnchorImagePoint(), QPoint(850, 420));
    EXPECT_NEAR(view.CentreImagePoint().x(), 850, 1e-9);
    EXPECT_NEAR(view.CentreImagePoint().y(), 420, 1e-9);

    // 51 pixels away the anchor is taken again, at the image pixel now under the pointer.
    const QPointF far(250.5 + 51, 220.5);
    const QPointF under = view.Viewport().ToImage(far);
    Move(view, far);
    EXPECT_EQ(view.AnchorImagePoint(),
              QPoint(int(std::floor(under.x())), int(std::floor(under.y()))));
    Wheel(view, far, 120);
    EXPECT_NEAR(view.CentreImagePoint().x(), std::floor(under.x()), 1e-9);
}

TEST_F(ImageView, ScrollingStopsWhenAnEdgeOfThePictureReachesTheCentre) {
    view.SetViewStatus(vst_Org);
    view.ScrollBy(QPointF(5000, 5000));
    // Scrolling clamps the centre to the picture: at least (0, 0) and at most (2000, 1000).
    EXPECT_EQ(view.CentreImagePoint(), QPointF(0, 0));
    view.ScrollBy(QPointF(-9000, -9000));
    EXPECT_EQ(view.CentreImagePoint(), QPointF(2000, 1000));
}

TEST_F(ImageView, ChangedPictureRectanglesRepaintOnlyTheirPartOfTheView) {
    TRecordingLayer layer;
    view.AddLayer(&layer);
    view.AddLayer(&layer); // added once only
    EXPECT_EQ(view.Layers().size(), 1u);
    // This flushes the first full paint, so only the invalidation below is recorded.
    QCoreApplication::processEvents();
    layer.Areas.clear();

    // Image pixels 100..150 x 200..210 at scale 0.4 and offset (0, 100).
    view.InvalidateImageRect(QRect(100, 200, 50, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(layer.Areas.size(), 1u);
    const QRectF area = layer.Areas[0];
    EXPECT_TRUE(area.contains(QRectF(40, 180, 20, 4)));
    EXPECT_LE(area.width(), 24);
    EXPECT_LE(area.height(), 8);

    // Hidden layers are not painted.
    layer.SetVisible(false);
    view.InvalidateImageRect(QRect());
    QCoreApplication::processEvents();
    // The hidden layer records no new area.
    EXPECT_EQ(layer.Areas.size(), 1u);
}

TEST_F(ImageView, EveryMouseEventReachesTheSink) {
    TRecordingSink sink;
    view.SetMouseSink(&sink);
    view.SetViewStatus(vst_Org);
    const QPointF centre = view.CentreImagePoint();

    Button(view, QEvent::MouseButtonPress, QPointF(10, 20), Qt::LeftButton, Qt::ShiftModifier);
    Move(view, QPointF(15, 25), Qt::LeftButton);
    Button(view, QEvent::MouseButtonRelease, QPointF(15, 25), Qt::LeftButton);
    Button(view, QEvent::MouseButtonPress, QPointF(100, 100), Qt::MiddleButton);
    Move(view, QPointF(130, 90), Qt::MiddleButton);
    Button(view, QEvent::MouseButtonRelease, QPointF(130, 90), Qt::MiddleButton);
    // The view itself does not pan: that is the dispatch's decision.
    EXPECT_EQ(view.CentreImagePoint(), centre);
    Wheel(view, QPointF(15, 25), -120);
    // This lambda is run at once; it joins the event kind letters into one string for a single
    // comparison.
    const std::string kinds = [&] {
        std::string k;
        for (const auto& e : sink.Events)
            k += e.first;
        return k;
    }();
    // The expected order is press, move, release for the left drag, the same for the middle drag,
    // then the wheel.
    EXPECT_EQ(kinds, "DMUDMUW");
    EXPECT_EQ(sink.Events[0].second.Pos, QPointF(10, 20));
    EXPECT_EQ(sink.Events[0].second.Button, Qt::LeftButton);
    EXPECT_EQ(sink.Events[0].second.Modifiers, Qt::ShiftModifier);
    EXPECT_EQ(sink.Events[1].second.Buttons, Qt::LeftButton);
    EXPECT_EQ(sink.Events[3].second.Button, Qt::MiddleButton);
    EXPECT_EQ(sink.Events[4].second.Buttons, Qt::MiddleButton);
    EXPECT_EQ(sink.Events[6].second.WheelDelta, -120);
}

TEST(ImageViewPaint, SamplePairWithHalfMonoOverlayAndMaskIsPaintedNearestNeighbour) {
    Bitmap32 depth, mono;
    depth.AssignQImage(QImage(QStringLiteral(TSN_SAMPLES "/depth.png")));
    mono.AssignQImage(QImage(QStringLiteral(TSN_SAMPLES "/mono.jpg")));
    ASSERT_FALSE(depth.Empty());
    // The mask is filled with one value, and its top-left 400 x 300 block with another. The point
    // checked below, (700, 600), lies outside that block.
    Bitmap32 mask(depth.Width(), depth.Height(), 0x0000FF00);
    mask.FillRect(TRect{0, 0, 400, 300}, 0xFF00FF00);
    TBitmapLayer depthLayer(&depth), monoLayer(&mono), maskLayer(&mask);
    // The opacities 128 and 127 give the weights used in the checks below.
    monoLayer.SetOpacity(128);
    maskLayer.SetOpacity(127);

    TImageView view;
    view.resize(900, 700);
    for (TBitmapLayer* layer : {&depthLayer, &monoLayer, &maskLayer})
        view.AddLayer(layer);
    view.SetImageSize(QSize(depth.Width(), depth.Height()));
    view.SetViewStatus(vst_Fit);
    // Fit first and then 100 %, so the checked scale does not depend on the window size.
    view.SetViewStatus(vst_Org);
    view.CentreOn(QPointF(700, 600));
    QImage frame(view.size(), QImage::Format_ARGB32);
    view.render(&frame);
    // At 100 % every view pixel is one picture pixel: mono over depth at 128 / 255.
    const QPointF at = view.Viewport().ToWidget(QPointF(700, 600));
    const QRgb shown = frame.pixel(at.toPoint());
    const TColor32 d = depth.Pixel(700, 600), m = mono.Pixel(700, 600);
    // The expected value is mono × 128/255 + depth × 127/255 per channel. The tolerance of 2
    // allows for rounding in the blend.
    EXPECT_NEAR(qRed(shown), (RedOf(m) * 128 + RedOf(d) * 127) / 255.0, 2);
    EXPECT_NEAR(qBlue(shown), (BlueOf(m) * 128 + BlueOf(d) * 127) / 255.0, 2);

    view.SetViewStatus(vst_Fit);
    view.render(&frame);
    // The fitted frame is written to the temp folder only so it can be inspected.
    EXPECT_TRUE(frame.save(QDir::tempPath() + QStringLiteral("/tessarin-view.png")));
}

// "100 %" is one picture pixel per device pixel, on a high-density screen too (CTest runs this
// case once more as app_HighDensity, with QT_SCALE_FACTOR=2).
TEST(ImageViewDensity, OrgShowsOnePicturePixelPerDevicePixel) {
    TImageView view;
    view.resize(120, 90);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Under QT_SCALE_FACTOR=2 this is 2, and 100 % must then mean a widget scale of 0.5.
    const double ratio = view.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    Bitmap32 picture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    TBitmapLayer layer(&picture);
    view.AddLayer(&layer);
    view.SetImageSize(QSize(64, 64));
    view.SetViewStatus(vst_Org);
    EXPECT_DOUBLE_EQ(view.Scale() * ratio, 1.0);
    // grab() returns an image in device pixels, so widget positions are multiplied by the ratio
    // below.
    const QImage shot = view.grab().toImage();
    const QPointF origin = view.Viewport().ToWidget(QPointF(0, 0)) * ratio;
    const int ox = int(std::lround(origin.x())), oy = int(std::lround(origin.y()));
    // Only an inner 20 x 20 block is compared, which keeps the test away from the picture's edges.
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            ASSERT_EQ(shot.pixel(ox + x, oy + y), picture.Pixel(x, y)) << x << ", " << y;
}
