#include "ProgramFixture.h"

#include "app/FrameTiefe.h"
#include "app/SidePages.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class SmallScreen : public TProgramTest {};

} // namespace

// On a 1280 x 720 screen the whole window fits, and the tool page scrolls far enough to show
// the depth scale down to 255; its panels are never cut at the side.
TEST_F(SmallScreen, TheDepthScaleReachesTwoHundredFiftyFive) {
    EXPECT_LE(TFormMain::MinWidth, 1280);
    EXPECT_LE(TFormMain::MinHeight, 720 - 100); // room for a desktop's panels and title bar
    Start();
    Main().resize(TFormMain::MinWidth, TFormMain::MinHeight);
    QApplication::processEvents();
    EXPECT_EQ(Main().size(), QSize(TFormMain::MinWidth, TFormMain::MinHeight));

    auto* page = Main().findChild<QScrollArea*>(QStringLiteral("TabSheetWerkzeug"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->widget(), nullptr);
    EXPECT_GE(page->viewport()->width(), page->widget()->minimumSizeHint().width());
    TFrameTiefe* scale = Main().SidePages()->FrameTiefe();
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QApplication::processEvents();
    // The scale's last row, 255, lies within the page's visible part.
    const QPoint bottom =
        scale->mapTo(page->viewport(), QPoint(TFrameTiefe::StripLeft, TFrameTiefe::RowOf(255)));
    EXPECT_TRUE(page->viewport()->rect().contains(bottom))
        << bottom.y() << " in " << page->viewport()->height();
}
