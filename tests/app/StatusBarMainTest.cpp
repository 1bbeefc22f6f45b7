/*
 * Checks the main status bar against a pointer status taken from a depth bitmap and a colour
 * bitmap. It covers the texts and swatches shown over the picture, the mask text, and the dashes
 * and zero colours shown when the pointer is off the picture.
 */
#include "app/StatusBarMain.h"
#include "base/Bitmap32.h"
#include "editor/PointerStatus.h"
#include "texts/Text.h"
#include "widgets/ColorSwatch.h"

#include "WindowShots.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(StatusBarMain, ShowsThePointerTextsAndSwatchesOverAndOffThePicture) {
    Bitmap32 depth(10, 10, DepthGrey(200));
    Bitmap32 mono(10, 10, Color32(12, 34, 56));
    TStatusBarMain bar;
    // At (6.5, 3.2) the label reads 6/3, the whole pixel. Both bitmaps are uniform, so that pixel
    // gives grey 200 and colour 12/34/56.
    bar.ShowPointer(PointerStatusAt(depth, mono, QPointF(6.5, 3.2)));
    EXPECT_EQ(bar.LabelMaus()->text(), QStringLiteral("Maus: 6/3 Tiefe: 200 "));
    EXPECT_EQ(bar.LabelFarbe()->text(), QStringLiteral("Farbe (R: 12 G: 34 B: 56 )"));
    EXPECT_EQ(bar.ColorSwatchTiefe()->Colour(), DepthGrey(200));
    EXPECT_EQ(bar.ColorSwatchBild()->Colour(), Color32(12, 34, 56));
    bar.SetMaskText(Txt(t_MaskStatus_Aktiv));
    EXPECT_EQ(bar.LabelMaske()->text(), QStringLiteral("Maske: Aktiv"));
    // Keeps the bar's own height at a width of 900, and passes keepSize so SaveWindowShot grabs it
    // at that size.
    bar.resize(900, bar.sizeHint().height());
    EXPECT_TRUE(SaveWindowShot(bar, QStringLiteral("status-bar"), true));

    // x = -1 lies left of the 10 x 10 picture, so every field shows dashes and both swatches fall
    // to 0.
    bar.ShowPointer(PointerStatusAt(depth, mono, QPointF(-1, 4)));
    EXPECT_EQ(bar.LabelMaus()->text(), QStringLiteral("Maus: ---/--- Tiefe: --- "));
    EXPECT_EQ(bar.ColorSwatchTiefe()->Colour(), 0u);
    EXPECT_EQ(bar.ColorSwatchBild()->Colour(), 0u);
}
