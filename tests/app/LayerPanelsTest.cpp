/*
 * Checks two panel widgets on their own, without the running program. The layer panel takes a
 * TLayerPanelState through ShowState and turns it into its view button's picture, its opacity and
 * line bar values, its labels and its thumbnail. It reports through signals only the changes a
 * person makes on its own controls. The depth scale draws a grey strip into ScaleImage and carries
 * a legend bitmap and a pointer depth that can be set and hidden. Each test sets up state, shows
 * it, checks the widgets and signal spies, and saves a window shot.
 */
#include "app/FrameEbene.h"
#include "app/FrameTiefe.h"
#include "base/Bitmap32.h"
#include "editor/LayerPanelState.h"
#include "widgets/ActionIcons.h"

#include "WindowShots.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

// The state starts at ovs_On, and each NextOverlayStatus moves one step on, so five calls pass
// through Adj, Off, Adj2, On and back to Adj. Adj and Adj2 are different statuses that share the
// "view_adj" picture, which is why the expected pictures repeat while the statuses do not.
TEST(FrameEbene, ViewButtonShowsThePictureOfEachStatusOfTheCycle) {
    TLayerPanelState state(QStringLiteral("FrameEbeneMono"), ovs_On, true);
    TFrameEbene panel(QStringLiteral("FrameEbeneMono"), true, false);
    const char* expected[] = {"view_adj", "view_off", "view_adj", "view_on", "view_adj"};
    const TOverlayViewStatus statuses[] = {ovs_Adj, ovs_Off, ovs_Adj2, ovs_On, ovs_Adj};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        state.NextOverlayStatus(); // what F2 does
        panel.ShowState(state);
        EXPECT_EQ(state.OverlayViewStatus(), statuses[i]);
        EXPECT_EQ(TFrameEbene::StatusPicture(state.OverlayViewStatus()),
                  QString::fromLatin1(expected[i]));
        // Comparing cache keys checks that the button carries the icon ActionIcon gives for that
        // name. The test relies on ActionIcon handing out an icon with the same cache key for the
        // same name.
        EXPECT_EQ(panel.ViewButton()->icon().cacheKey(),
                  ActionIcon(QString::fromLatin1(expected[i])).cacheKey());
    }

    // Bound to the view action, the button triggers it instead of reporting a click.
    QAction action(QStringLiteral("Monobild"));
    action.setObjectName(QStringLiteral("ActionEbeneMono_View"));
    QSignalSpy triggered(&action, &QAction::triggered);
    QSignalSpy clicked(&panel, &TFrameEbene::ViewButtonClicked);
    // With no action bound, a click emits ViewButtonClicked. After SetViewAction the next click
    // fires the action's triggered signal and leaves the clicked count at 1.
    panel.ViewButton()->click();
    EXPECT_EQ(clicked.size(), 1);
    panel.SetViewAction(&action);
    panel.ViewButton()->click();
    EXPECT_EQ(triggered.size(), 1);
    EXPECT_EQ(clicked.size(), 1);
}

TEST(FrameEbene, TrackBarsShowTheirValuesAndForwardOnlyThePersonsChanges) {
    TLayerPanelState state(QStringLiteral("FrameEbeneTopo"), ovs_Adj, true, true);
    TFrameEbene panel(QStringLiteral("FrameEbeneTopo"), true, true);
    QSignalSpy opacity(&panel, &TFrameEbene::OpacityChanged);
    QSignalSpy lines(&panel, &TFrameEbene::LinesChanged);

    // An opacity of 128 out of 255 is 50.2 percent, which shows as "50%". The full 255 later shows
    // as "100%".
    state.SetOpacity(128);
    state.SetLines(51);
    state.SetCaption(QStringLiteral("Topographie"));
    panel.ShowState(state);
    // ShowState moves the bars to the state's values without emitting, so only a person's changes
    // reach the listeners.
    EXPECT_TRUE(opacity.isEmpty());
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(panel.OpacityText(), QStringLiteral("Opazität: 50%"));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("LabelOpazitaet"))->text(),
              QStringLiteral("Opazität: 50%"));
    EXPECT_EQ(panel.LinesText(), QStringLiteral("Linien: 51"));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("LabelBez"))->toolTip(),
              QStringLiteral("Topographie"));

    panel.OpacityTrackBar()->setValue(255);
    // The bar holds the value at its minimum, so the one LinesChanged signal carries 3, not the 2
    // that was set.
    panel.LinesTrackBar()->setValue(2); // below the minimum of 3
    ASSERT_EQ(opacity.size(), 1);
    EXPECT_EQ(opacity[0][0].toInt(), 255);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][0].toInt(), 3);
    EXPECT_EQ(panel.OpacityText(), QStringLiteral("Opazität: 100%"));

    // The depth-map panel has no view button and no track bars.
    TFrameEbene depth(QStringLiteral("FrameEbeneTMap"), false, false);
    EXPECT_EQ(depth.ViewButton(), nullptr);
    EXPECT_EQ(depth.OpacityTrackBar(), nullptr);
    // The search covers every child, so no slider exists even hidden inside the depth panel.
    EXPECT_EQ(depth.findChild<QSlider*>(), nullptr);

    Bitmap32 picture(300, 200, 0xFF3070C0);
    // Filling only the top-left quarter gives the shot a picture whose orientation can be seen.
    picture.FillRect(TRect{0, 0, 150, 100}, 0xFFFFC000);
    panel.SetThumbnailBitmap(&picture);
    state.SetThumbnailVisible(true);
    panel.ShowState(state);
    // A fixed width and the hint's height keep the saved shot's size the same from run to run.
    panel.resize(260, panel.sizeHint().height());
    EXPECT_TRUE(SaveWindowShot(panel, QStringLiteral("layer-panel"), true));
}

TEST(FrameTiefe, ScaleRunsFromBlackAtTheTopToWhiteAtTheBottomTwoRowsPerValue) {
    TFrameTiefe scale;
    const QImage& image = scale.ScaleImage();
    // There are 510 rows because each of the 255 steps takes two rows. Row 0 holds 0, rows 2v-1
    // and 2v hold v, and row 509 holds 255. For example, v = 37 fills rows 73 and 74.
    ASSERT_EQ(image.height(), 510);
    auto grey = [&](int y) { return qRed(image.pixel(90, y)); };
    EXPECT_EQ(grey(0), 0);
    for (const int v : {1, 37, 128, 254}) {
        EXPECT_EQ(grey(2 * v - 1), v);
        EXPECT_EQ(grey(2 * v), v);
    }
    EXPECT_EQ(grey(509), 255);
    // Columns 40 and 139 match and column 140 differs, which marks the strip's right edge. Column
    // 90, read above, lies inside the strip.
    EXPECT_EQ(image.pixel(40, 300), image.pixel(139, 300));
    EXPECT_NE(image.pixel(140, 300), image.pixel(139, 300));
    // Ticks every 20 values, left of the strip, on row 2v - 1.
    EXPECT_EQ(image.pixel(36, 2 * 100 - 1), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(36, 2 * 100 + 3), qRgb(0, 0, 0));

    Bitmap32 legend(100, 510, 0);
    // i runs 0, 26, ..., 234, which gives ten two-row bands whose colour changes with i.
    for (int i = 0; i < 256; i += 26)
        legend.FillRect(TRect{1, 2 * i, 99, 2 * i + 1}, 0xFFFF0000 | (i << 8));
    scale.SetLegend(&legend);
    scale.SetPointerDepth(180);
    EXPECT_EQ(scale.PointerDepth(), 180);
    EXPECT_TRUE(SaveWindowShot(scale, QStringLiteral("depth-scale")));
    scale.HidePointerDepth();
    // Once the pointer is hidden, PointerDepth reports -1.
    EXPECT_EQ(scale.PointerDepth(), -1);
}
