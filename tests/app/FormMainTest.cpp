/*
 * Tests the main window against the sample pair the program fixture opens. It covers the fitted
 * display and mono overlay, wheel zoom about the pointer, and the refusal of a pair of unequal
 * sizes. It also covers option panels per tool, stepping through pairs in a folder with its status
 * messages, the F2 overlay cycle, and the mask tool flyout. Each test calls Start first; Dm()
 * reaches the program state and Main() the window.
 */
#include "ProgramFixture.h"
#include "WindowShots.h"

#include "app/FrameEbene.h"
#include "app/ImageView.h"
#include "app/SidePages.h"
#include "app/StatusBarMain.h"
#include "app/ToolsBar.h"
#include "editor/ControllerMaskHost.h"
#include "files/DirectoryMonitor.h"
#include "texts/Text.h"
#include "widgets/FlyoutButton.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

QImage GrabView(TFormMain& window) {
    // Pending updates are processed first so the grab shows the state just set.
    QCoreApplication::processEvents();
    // Converted to one format so pixels and whole images compare alike.
    return window.View()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage IconImage(const QIcon& icon) {
    // Icons are compared through their 24×24 pixel images.
    return icon.pixmap(24, 24).toImage();
}

class FormMain : public TProgramTest {};

} // namespace

TEST_F(FormMain, ShowsTheSamplePairFittedWithTheSwitchableMonoOverlay) {
    Start();
    ASSERT_EQ(Dm().Tiefenmap().Width(), 1282);
    EXPECT_EQ(Dm().Tiefenmap().Height(), 1110);
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join(QLatin1Char('\n')).toStdString();
    QCoreApplication::processEvents(); // the side column takes the width its panels need

    // Fitted: the whole picture fits and touches two opposite edges of the view.
    TImageView* view = Main().View();
    // The whole picture, 1282 × 1110, mapped into widget coordinates.
    const QRectF shown = view->Viewport().ToWidget(QRectF(0, 0, 1282, 1110));
    // Half a pixel of slack allows for rounding at the edges.
    EXPECT_TRUE(QRectF(view->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown));
    // Fitted means the picture fills the view in at least one direction to within a pixel.
    EXPECT_TRUE(std::abs(shown.width() - view->width()) < 1 ||
                std::abs(shown.height() - view->height()) < 1);

    // With the mono overlay on the view shows the photograph; switched off, the grey depth map.
    const QPointF centreImage(641, 555);
    const QPoint centre = view->Viewport().ToWidget(centreImage).toPoint();
    // The sample opens with the photograph half-transparent (its work-state file), so that the
    // first stroke shows.
    ASSERT_EQ(Dm().FrameEbeneMono().OverlayViewStatus(), ovs_Adj);
    EXPECT_EQ(Dm().Layers().Mono.Opacity(), 128);
    // Mono fully on and the topo layer off, so the grabbed pixel comes from the photograph alone.
    Dm().FrameEbeneMono().SetOverlayViewStatus(ovs_On);
    Dm().FrameEbeneTopo().SetOverlayViewStatus(ovs_Off);
    const QImage monoShot = GrabView(Main());
    // The picture pixel the view shows there (nearest neighbour at the fitted scale).
    const QPointF shownPoint = view->Viewport().ToImage(QPointF(centre) + QPointF(0.5, 0.5));
    const QRgb expected = Dm().Monobild().Pixel(int(shownPoint.x()), int(shownPoint.y()));
    // Only the red channel is compared, within 40, to allow for how the view draws the scaled
    // picture.
    EXPECT_NEAR(qRed(monoShot.pixel(centre)), qRed(expected), 40);

    Dm().FrameEbeneMono().SetOverlayViewStatus(ovs_Off);
    const QImage depthShot = GrabView(Main());
    const QRgb depthPixel = depthShot.pixel(centre);
    // Equal red, green and blue: the depth map is drawn as grey.
    EXPECT_EQ(qRed(depthPixel), qGreen(depthPixel));
    EXPECT_EQ(qRed(depthPixel), qBlue(depthPixel));
    EXPECT_NE(monoShot, depthShot);
    Dm().FrameEbeneMono().SetOverlayViewStatus(ovs_On);
    // Saves an extra screenshot only when the variable names a file.
    if (const QByteArray out = qgetenv("TSN_SCREENSHOT"); !out.isEmpty())
        Main().grab().save(QString::fromLocal8Bit(out));
    EXPECT_TRUE(SaveWindowShot(Main(), QStringLiteral("main-window"), true));
}

TEST_F(FormMain, WheelZoomCentresTheImagePointUnderThePointer) {
    Start();
    TImageView* view = Main().View();
    EXPECT_EQ(view->ViewStatus(), vst_Fit);
    const QPointF at(300, 250);
    const QPointF under = view->Viewport().ToImage(at);
    const double scale = view->Scale();
    QTest::mouseMove(view, at.toPoint());
    // A delta of 120 is one wheel notch.
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    // One notch zooms by exactly 1.1.
    EXPECT_NEAR(view->Scale(), scale * 1.1, 1e-9);
    // Leaving the fitted view unchecks both size actions and sets the program's view state to the
    // scaled one.
    EXPECT_EQ(view->ViewStatus(), vst_Scl);
    EXPECT_EQ(Dm().ViewStatus(), vst_Scl);
    EXPECT_FALSE(Action("ActionSizeFit")->isChecked());
    EXPECT_FALSE(Action("ActionSizeOrg")->isChecked());
    const QPointF centre = view->CentreImagePoint();
    // The new centre is the whole-pixel picture point that lay under the pointer before the zoom.
    EXPECT_NEAR(centre.x(), std::floor(under.x()), 1e-6);
    EXPECT_NEAR(centre.y(), std::floor(under.y()), 1e-6);

    // Ctrl+F fits again.
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(view->ViewStatus(), vst_Fit);
    EXPECT_TRUE(Action("ActionSizeFit")->isChecked());
}

TEST_F(FormMain, PairOfUnequalSizesIsRefusedAndThePairBeforeStays) {
    Start();
    ASSERT_FALSE(Dm().IsGlobalLock()) << "the sample pair is open";
    const QString before = Dm().Verzeichnis().StartTMapBild();
    const QSize shown = Main().View()->ImageSize();
    const QString root = Project(QStringLiteral("p"), {QStringLiteral("a")});
    QImage small(10, 8, QImage::Format_ARGB32);
    // A 10 × 8 mono picture that cannot match the depth map's size.
    small.fill(0xFF404040);
    ASSERT_TRUE(small.save(root + QStringLiteral("mono/a.png")));
    Dialogs.Asked.clear();
    OpenPair(root, QStringLiteral("a"));
    // The refusal is a single message that must contain 10 and 48; the pair, view size and title
    // stay those of the pair before.
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_TRUE(Dialogs.Asked[0].contains(QStringLiteral("10")));
    EXPECT_TRUE(Dialogs.Asked[0].contains(QStringLiteral("48")));
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), before);
    EXPECT_EQ(Main().View()->ImageSize(), shown);
    EXPECT_FALSE(Main().windowTitle().contains(QStringLiteral("a.png")));
}

TEST_F(FormMain, OptionPanelsFollowTheTool) {
    Start();
    // The edge fillers need an active mask.
    Dm().MaskHost().SetMaskPoly({{10, 10}, {400, 10}, {400, 400}, {10, 400}});
    Dm().MaskOperations().ApplyMaskShape(medmo_Add, true, 0);
    ASSERT_TRUE(Dm().MaskeAktiv());

    const char* const panels[] = {"PanelSize",
                                  "PanelPinsel",
                                  "PanelMaskMagnetParameter",
                                  "PanelMaskWizardParameter",
                                  "PanelMaskSobelParameter",
                                  "PanelMaskEdit",
                                  "PanelEdgefillers"};
    // Size, Pinsel, Magnet, Wizard, Sobel, MaskEdit, Edgefillers; the detection mode is RGB.
    const struct {
        TToolTypes Tool;
        const char* Shown;
    } cases[] = {
        {ttool_Unknown, "0000000"},         {ttool_Hand, "0000000"},
        {ttool_Messen, "0000000"},          {ttool_Pinsel, "1100000"},
        {ttool_Linie, "1100000"},           {ttool_Ebene, "0000000"},
        {ttool_Pipette, "0000000"},         {ttool_MaskiereRahmen, "0000010"},
        {ttool_MaskierePolygon, "0000010"}, {ttool_MaskierePinsel, "1000010"},
        {ttool_MaskiereLinie, "1000010"},   {ttool_MaskiereMagnet, "0010110"},
        {ttool_MaskiereWizard, "0001010"},  {ttool_MaskiereFill, "0001010"},
        {ttool_EdgefillersL_, "0000001"},   {ttool_EdgefillersLR, "0000001"},
        {ttool_Edgefillers_R, "0000001"},
    };
    // Wand detection on RGB, so the Sobel panel shows for the magnet only.
    Dm().MaskSettings().SetWizardFillMode(wizfm_RGB);
    for (const auto& c : cases) {
        // Passing through Hand first makes every case start from the same state.
        Dm().SetAktTool(ttool_Hand);
        Dm().SetAktTool(c.Tool);
        Dm().UpdateActions();
        ASSERT_EQ(Dm().AktTool(), c.Tool);
        // Character i of Shown stands for panel i: for the magnet, "0010110" shows Magnet, Sobel
        // and MaskEdit.
        for (int i = 0; i < 7; ++i) {
            QWidget* panel = Child(panels[i]);
            ASSERT_NE(panel, nullptr) << panels[i];
            EXPECT_EQ(panel->isVisible(), c.Shown[i] == '1')
                << TToolTypesToText(c.Tool).toStdString() << " " << panels[i];
        }
        // The fill area action is visible for the fill tool alone.
        EXPECT_EQ(Action("ActionMaskeFillBereich")->isVisible(), c.Tool == ttool_MaskiereFill);
    }
    // Detecting on Sobel edges adds the threshold to the wand.
    Dm().SetAktTool(ttool_MaskiereWizard);
    // Switching detection to Sobel edges shows the Sobel panel beside the wand's own panel.
    Dm().MaskSettings().SetWizardFillMode(wizfm_Sobel);
    Dm().UpdateActions();
    EXPECT_TRUE(Child("PanelMaskSobelParameter")->isVisible());
    EXPECT_TRUE(Child("PanelMaskWizardParameter")->isVisible());
}

TEST_F(FormMain, NextAndPreviousPairFollowThePositionInTheFolder) {
    Start();
    // Three pairs with b in the middle, so both directions are open and the title reads 2/3.
    const QString root = Project(QStringLiteral("p"), {"a", "b", "c"});
    OpenPair(root, QStringLiteral("b"));
    EXPECT_TRUE(Action("ActionPrevBild")->isEnabled());
    EXPECT_TRUE(Action("ActionNextBild")->isEnabled());
    EXPECT_TRUE(Main().windowTitle().contains(QStringLiteral("(Bild 2/3)")))
        << Main().windowTitle().toStdString();

    QTest::keyClick(Main().View(), Qt::Key_PageDown);
    // Opening the next pair is queued, so the queue is worked off before checking.
    Dm().WorkOffQueue();
    EXPECT_TRUE(Dm().Verzeichnis().StartTMapBild().endsWith(QStringLiteral("TM/c.png")));
    EXPECT_TRUE(Action("ActionPrevBild")->isEnabled());
    EXPECT_FALSE(Action("ActionNextBild")->isEnabled());

    QTest::keyClick(Main().View(), Qt::Key_PageUp);
    // Two Page Ups from c lead to a, the first pair.
    QTest::keyClick(Main().View(), Qt::Key_PageUp);
    Dm().WorkOffQueue();
    EXPECT_TRUE(Dm().Verzeichnis().StartTMapBild().endsWith(QStringLiteral("TM/a.png")));
    EXPECT_FALSE(Action("ActionPrevBild")->isEnabled());
    EXPECT_TRUE(Action("ActionNextBild")->isEnabled());
}

// Page Down on the last pair and Page Up on the first do nothing but say so; with fewer
// pictures than depth maps the status bar keeps the counts in view, and the keys repeat them.
TEST_F(FormMain, ASwitchedOffStepSaysWhyInTheStatusBar) {
    Start();
    const QString root = Project(QStringLiteral("p"), {"a", "b"});
    OpenPair(root, QStringLiteral("b"));
    TStatusBarMain* bar = Main().StatusBarMain();
    // With as many pictures as depth maps, the series label stays empty.
    EXPECT_TRUE(bar->LabelSerie()->text().isEmpty());
    QTest::keyClick(Main().View(), Qt::Key_PageDown);
    // On the last pair Page Down opens nothing and only shows this message.
    EXPECT_EQ(bar->currentMessage(), Txt(t_StatusSeriesLast));
    bar->clearMessage();
    QTest::keyClick(Main().View(), Qt::Key_PageUp); // enabled: opens a, says nothing
    Dm().WorkOffQueue();
    EXPECT_TRUE(Dm().Verzeichnis().StartTMapBild().endsWith(QStringLiteral("TM/a.png")));
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    QTest::keyClick(Main().View(), Qt::Key_PageUp);
    EXPECT_EQ(bar->currentMessage(), Txt(t_StatusSeriesFirst));

    // A copy of a depth map saved among the depth maps switches both directions off.
    ASSERT_TRUE(QFile::copy(root + QStringLiteral("TM/a.png"), root + QStringLiteral("TM/a2.png")));
    // Waits up to 5 s for the folder monitor to list the third depth map.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Dm().DirectoryMonitorTMap().FileNameList().size() == 3; }, 5000));
    Dm().UpdateActions();
    // Two pictures and three depth maps; the label keeps this in view.
    const QString counts = FormatText(t_StatusSeriesCounts, {"2", "3"});
    EXPECT_EQ(bar->LabelSerie()->text(), counts);
    bar->clearMessage();
    QTest::keyClick(Main().View(), Qt::Key_PageDown);
    // With the counts unequal, Page Down repeats them as its message.
    EXPECT_EQ(bar->currentMessage(), counts);
}

TEST_F(FormMain, F2CyclesTheMonoOverlayWithTheViewButtonPictures) {
    Start();
    QToolButton* button = Main().SidePages()->FrameEbeneMono()->ViewButton();
    ASSERT_NE(button, nullptr);
    // The sample starts half-transparent (its work-state file): the cycle goes round from there.
    const TOverlayViewStatus cycle[] = {ovs_Off, ovs_Adj2, ovs_On, ovs_Adj};
    ASSERT_EQ(Dm().FrameEbeneMono().OverlayViewStatus(), ovs_Adj);
    for (TOverlayViewStatus expected : cycle) {
        QTest::keyClick(Main().View(), Qt::Key_F2);
        EXPECT_EQ(Dm().FrameEbeneMono().OverlayViewStatus(), expected);
        const QImage picture = IconImage(TFrameEbene::StatusIcon(expected));
        // The action and the side page's button show the same picture for each state.
        EXPECT_EQ(IconImage(Action("ActionEbeneMono_View")->icon()), picture) << int(expected);
        EXPECT_EQ(IconImage(button->icon()), picture) << int(expected);
        // The layer is hidden only in the off state.
        EXPECT_EQ(Dm().Layers().Mono.Visible(), expected != ovs_Off);
    }
    // The opacity track bar sets the overlay's opacity while it is partly transparent.
    Main().SidePages()->FrameEbeneMono()->OpacityTrackBar()->setValue(100);
    EXPECT_EQ(Dm().Layers().Mono.Opacity(), 100);
}

TEST_F(FormMain, CornerOfTheMaskToolButtonOpensTheFlyout) {
    Start();
    TFlyoutButton* button = Main().ToolsBar()->FlyoutMaske();
    // A click at 8,8, away from the corner, selects the button's tool and leaves the panel shut.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(button->FlyoutPanel()->isVisible());
    EXPECT_TRUE(IsMaskTool(Dm().AktTool())) << "the button selects its tool";

    Dm().SetAktTool(ttool_Hand);
    // A press at 26,26 in the corner opens the panel and keeps the hand tool.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(26, 26));
    EXPECT_TRUE(button->FlyoutPanel()->isVisible());
    EXPECT_EQ(Dm().AktTool(), ttool_Hand) << "the corner only opens the flyout";

    // Choosing the wand there selects it and the button shows it from now on.
    auto* wand =
        button->FlyoutPanel()->findChild<QToolButton*>(QStringLiteral("ToolButtonMaskeWizard"));
    ASSERT_NE(wand, nullptr);
    wand->click();
    EXPECT_EQ(Dm().AktTool(), ttool_MaskiereWizard);
    EXPECT_FALSE(button->FlyoutPanel()->isVisible());
    // The flyout action takes the wand's text, so the button shows the wand from now on.
    EXPECT_EQ(Action("ActionFlyoutMaske")->text(), Action("ActionMaskeWizard")->text());
}
