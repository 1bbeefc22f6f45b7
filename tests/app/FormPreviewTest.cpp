#include "app/FormPreview.h"
#include "base/Bitmap32.h"

#include "WindowShots.h"
#include "support/EventLoop.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

void Send(QWidget& target, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

void Wheel(QWidget& target, const QPointF& at, int delta) {
    QWheelEvent event(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&target, &event);
}

// A shown preview of a 1200 x 900 picture beside a shown main view of the same picture.
class FormPreview : public ::testing::Test {
protected:
    void SetUp() override {
        picture.SetSize(1200, 900, 0xFF808080);
        picture.FillRect(TRect{0, 0, 600, 450}, 0xFFFF0000);
        picture.FillRect(TRect{600, 450, 1200, 900}, 0xFF00FFFF);
        main.resize(800, 600);
        main.SetImageSize(QSize(1200, 900));
        main.SetViewStatus(vst_Fit);
        preview.SetBitmap(&picture);
        preview.SetMainView(&main);
        preview.resize(400, 300);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }
    Bitmap32 picture;
    TImageView main;
    TFormPreview preview;
};

} // namespace

TEST_F(FormPreview, ABurstOfMainViewChangesEndsInOneSynchronisation) {
    QSignalSpy ticks(&preview, &TFormPreview::Synchronised);
    main.SetViewStatus(vst_Org);
    main.CentreOn(QPointF(300, 200));
    for (int i = 0; i < 5; ++i)
        preview.StartSynchronisation();
    EXPECT_EQ(ticks.size(), 0) << "the burst waits for the timer";
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_DOUBLE_EQ(preview.ImgView()->Scale(), 1.0);
    EXPECT_EQ(preview.ImgView()->CentreImagePoint(), QPointF(300, 200));
    // No second one follows. Had the burst left the timer armed again, its 2 ms would run out
    // before a timer of many times that started now, and due timers fire in the order they run
    // out, so the second tick would be in before this loop ends.
    SpinEventLoop(25 * TFormPreview::SynchronisationDelayMs);
    EXPECT_EQ(ticks.size(), 1);

    // The timer is free again: the next change of the main view is followed once more.
    main.CentreOn(QPointF(500, 400));
    preview.StartSynchronisation();
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_EQ(ticks.size(), 2);
    EXPECT_EQ(preview.ImgView()->CentreImagePoint(), QPointF(500, 400));
}

TEST_F(FormPreview, EachOptionSynchronisesItsOwnPart) {
    const struct {
        bool AutoZoom, Bereich;
        double Scale;
        QPointF Centre;
    } cases[] = {
        {true, true, 2.0, QPointF(900, 700)},
        {true, false, 2.0, QPointF(200, 150)},
        {false, true, 1.0, QPointF(900, 700)},
        {false, false, 1.0, QPointF(200, 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.AutoZoom) + std::to_string(c.Bereich));
        preview.ImgView()->SetScale(1.0);
        preview.ImgView()->CentreOn(QPointF(200, 150));
        main.SetScale(2.0);
        main.CentreOn(QPointF(900, 700));
        preview.SetAutoZoom(c.AutoZoom);
        preview.SetSynchrBereich(c.Bereich);
        preview.Synchronise();
        EXPECT_DOUBLE_EQ(preview.ImgView()->Scale(), c.Scale);
        EXPECT_EQ(preview.ImgView()->CentreImagePoint(), c.Centre);
    }
}

// Side by side, the main view's place lies once in each half: the preview shows both halves
// across its width (no larger than the main view's zoom) and follows the main view's height.
TEST_F(FormPreview, SideBySideKeepsBothHalvesInSight) {
    Bitmap32 pair(2400, 900, 0xFF808080); // the 1200 x 900 views side by side
    preview.SetBitmap(&pair);
    preview.SetPairSideBySide(true);
    const double fit = preview.ImgView()->width() / 2400.0;
    const struct {
        double MainScale;
        QPointF MainCentre;
        double Scale;
    } cases[] = {
        {1.0, QPointF(900, 700), fit}, // zoomed in: both halves across the width
        {2.0, QPointF(200, 150), fit},
        {0.1, QPointF(600, 450), 0.1}, // zoomed out further: the main view's scale
    };
    for (const auto& c : cases) {
        main.SetScale(c.MainScale);
        main.CentreOn(c.MainCentre);
        preview.Synchronise();
        TImageView& view = *preview.ImgView();
        EXPECT_NEAR(view.Scale(), c.Scale, 1e-9) << c.MainScale;
        const QPointF y = main.CentreImagePoint();
        EXPECT_NEAR(view.CentreImagePoint().x(), 1200, 1) << c.MainScale;
        if (c.Scale * 900 > view.height()) { // the height scrolls: it follows the main view
            EXPECT_NEAR(view.CentreImagePoint().y(), y.y(), 1) << c.MainScale;
        }
        // The main view's place is in sight in both halves.
        for (const double x : {y.x(), y.x() + 1200})
            EXPECT_TRUE(QRectF(view.rect()).contains(view.Viewport().ToWidget(QPointF(x, y.y()))))
                << c.MainScale << " at " << x;
    }
    preview.SetPairSideBySide(false);
    main.SetScale(1.0);
    main.CentreOn(QPointF(900, 700));
    preview.Synchronise();
    EXPECT_DOUBLE_EQ(preview.ImgView()->Scale(), 1.0);
}

TEST_F(FormPreview, DraggingMovesThePictureWithThePointerAndTheWheelStopsAtItsLimits) {
    TImageView& view = *preview.ImgView();
    view.SetScale(1.0);
    view.CentreOn(QPointF(600, 450));
    Send(view, QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(preview.Dragging());
    EXPECT_EQ(view.cursor().shape(), Qt::ClosedHandCursor);
    Send(view, QEvent::MouseMove, QPointF(140, 90), Qt::NoButton, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, QPointF(140, 90), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(preview.Dragging());
    EXPECT_EQ(view.CentreImagePoint(), QPointF(560, 460));
    // The picture is larger than the window: an open hand offers dragging.
    EXPECT_EQ(view.cursor().shape(), Qt::OpenHandCursor);

    for (int i = 0; i < 40; ++i)
        Wheel(view, QPointF(200, 150), 120);
    EXPECT_DOUBLE_EQ(view.Scale(), 10.0);
    for (int i = 0; i < 60; ++i)
        Wheel(view, QPointF(200, 150), -120);
    EXPECT_DOUBLE_EQ(view.Scale(), 0.1);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);

    view.SetScale(0.3);
    view.CentreOn(QPointF(600, 450));
    EXPECT_TRUE(SaveWindowShot(preview, QStringLiteral("preview"), true));
}

// The preview is synchronised when it opens, often before its window has its final size. What
// lies at the centre of a view stays there when the view is resized: the preview that opens at
// its stored size shows the main view's centre in its middle, not in a corner with the rest of
// the window empty.
TEST(FormPreviewOpening, ThePointAtTheCentreStaysThereWhenTheWindowGetsItsSize) {
    Bitmap32 picture(1282, 1110);
    TImageView main;
    main.resize(906, 786);
    main.SetImageSize(QSize(1282, 1110));
    main.SetViewStatus(vst_Fit);
    TFormPreview preview;
    preview.SetBitmap(&picture);
    preview.SetMainView(&main);
    preview.resize(160, 120);
    preview.Synchronise();
    ASSERT_EQ(preview.ImgView()->CentreImagePoint(), main.CentreImagePoint());
    preview.resize(800, 600);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.ImgView()->size(), QSize(800, 600));
    EXPECT_EQ(preview.ImgView()->CentreImagePoint(), main.CentreImagePoint());
}
