#include "app/FormMain.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAction>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

#include <gtest/gtest.h>

namespace {

const QString kMono = QStringLiteral(TSN_SAMPLES "/mono.jpg");
const QString kDepth = QStringLiteral(TSN_SAMPLES "/depth.png");

QImage GrabView(TFormMain& window) {
    QCoreApplication::processEvents();
    return window.View()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A shown main window with scripted dialogs.
class FormMain : public ::testing::Test {
protected:
    void ShowWindow(int width, int height) {
        window.SetDialogs(&dialogs);
        window.resize(width, height);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TFormMain window;
    TScriptedDialogs dialogs;
};

} // namespace

TEST_F(FormMain, ShowsSamplePairFittedWithSwitchableMonoOverlay) {
    ShowWindow(900, 700);
    ASSERT_TRUE(window.OpenPair(kMono, kDepth));
    EXPECT_TRUE(dialogs.Asked.isEmpty());
    EXPECT_EQ(window.Depth().Width(), 1282);
    EXPECT_EQ(window.Depth().Height(), 1110);

    // Fitted: the whole picture fits and touches two opposite edges of the view.
    TImageView* view = window.View();
    const QRectF shown = view->Viewport().ToWidget(QRectF(0, 0, 1282, 1110));
    EXPECT_TRUE(QRectF(view->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown));
    EXPECT_TRUE(std::abs(shown.width() - view->width()) < 1 ||
                std::abs(shown.height() - view->height()) < 1);

    // The view shows the depth map as grey; with the overlay on it shows the photograph.
    const QPointF centreImage(641, 555);
    const QPoint centre = view->Viewport().ToWidget(centreImage).toPoint();
    const QImage depthShot = GrabView(window);
    const QRgb depthPixel = depthShot.pixel(centre);
    EXPECT_EQ(qRed(depthPixel), qGreen(depthPixel));
    EXPECT_EQ(qRed(depthPixel), qBlue(depthPixel));

    window.ActionEbeneMonoView()->setChecked(true);
    const QImage monoShot = GrabView(window);
    const QRgb expected = window.Mono().Pixel(int(centreImage.x()), int(centreImage.y()));
    const QRgb monoPixel = monoShot.pixel(centre);
    EXPECT_NEAR(qRed(monoPixel), qRed(expected), 40);
    EXPECT_NE(monoShot, depthShot);
    if (const QByteArray out = qgetenv("TSN_SCREENSHOT"); !out.isEmpty())
        window.grab().save(QString::fromLocal8Bit(out));
}

TEST_F(FormMain, WheelZoomCentresTheImagePointUnderThePointer) {
    ShowWindow(800, 600);
    ASSERT_TRUE(window.OpenPair(kMono, kDepth));
    TImageView* view = window.View();
    EXPECT_EQ(view->ViewStatus(), vst_Fit);
    const QPointF at(300, 250);
    const QPointF under = view->Viewport().ToImage(at);
    const double scale = view->Scale();
    QTest::mouseMove(view, at.toPoint());
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    EXPECT_NEAR(view->Scale(), scale * 1.1, 1e-9);
    EXPECT_EQ(view->ViewStatus(), vst_Scl);
    EXPECT_FALSE(window.findChild<QAction*>("ActionSizeFit")->isChecked());
    const QPointF centre = view->CentreImagePoint();
    EXPECT_NEAR(centre.x(), std::floor(under.x()), 1e-6);
    EXPECT_NEAR(centre.y(), std::floor(under.y()), 1e-6);
}

TEST_F(FormMain, PairOfUnequalSizesShowsNothing) {
    TTestDir dir;
    QImage small(10, 8, QImage::Format_ARGB32);
    small.fill(0xFF404040);
    ASSERT_TRUE(small.save(dir.path("small.png")));
    window.SetDialogs(&dialogs);
    ASSERT_TRUE(window.OpenPair(kMono, kDepth));
    EXPECT_FALSE(window.OpenPair(kMono, dir.path("small.png")));
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_TRUE(dialogs.Asked[0].contains("1282x1110"));
    EXPECT_TRUE(dialogs.Asked[0].contains("10x8"));
    EXPECT_TRUE(window.Depth().Empty());
    EXPECT_TRUE(window.View()->ImageSize().isEmpty());
}
