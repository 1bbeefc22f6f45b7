/*
 * Checks the pointer shapes two ways. The first test renders every shape numbered 1 to
 * PointerShapeCount and checks each one: the image is 32x32, enough of it is painted, its bytes
 * differ from every other shape's, its hot spot lies on the image and its cursor carries that same
 * hot spot. The second test pins PointerShapeOf, which maps a tool, a mouse usage and a mask edit
 * mode to a shape, and then sweeps every combination to keep the result within the table's range.
 */
#include "layers/PointerShapes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

TEST(PointerShapes, TwentyFourDistinctShapesWithHotSpotsOnThem) {
    std::set<QByteArray> seen;
    // Drawing starts at 1, so shape 0 is never rendered here, although the range check at the end
    // of the next test accepts 0 as a result.
    for (int s = 1; s <= PointerShapeCount; ++s) {
        const QImage image = PointerPixmap(TPointerShape(s)).toImage();
        ASSERT_EQ(image.size(), QSize(32, 32)) << s;
        const QPoint hot = PointerHotSpot(TPointerShape(s));
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(hot)) << s;
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                painted += qAlpha(image.pixel(x, y)) != 0;
        // More than 30 opaque pixels out of 1024 rules out a blank or nearly blank image.
        EXPECT_GT(painted, 30) << s;
        // Converting to one fixed pixel format makes the raw bytes comparable, so equal byte
        // strings mean two shapes look the same.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        // std::set::insert reports false in .second when an equal byte string is already present,
        // so any repeated picture fails here.
        EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(argb.constBits()),
                                           int(argb.sizeInBytes())))
                        .second)
            << "shape " << s << " looks like another one";
        const QCursor cursor = PointerCursor(TPointerShape(s));
        // The cursor built for the shape must use the same hot spot that PointerHotSpot reports.
        EXPECT_EQ(cursor.hotSpot(), hot) << s;
    }
    EXPECT_EQ(PointerHotSpot(ps_HandOpen), QPoint(14, 2));
    EXPECT_EQ(PointerHotSpot(ps_HandClosed), QPoint(14, 5));
    // The default shape gives the standard arrow cursor rather than a drawn one.
    EXPECT_EQ(PointerCursor(ps_Default).shape(), Qt::ArrowCursor);
}

TEST(PointerShapes, ShapeByToolUsageAndMaskMode) {
    struct TCase {
        TPointerTool Tool;
        TMouseUsage Usage;
        TMaskEditModus Mode;
        TPointerShape Shape;
    };
    // Each row pins one rule. For example, ptool_Hand with no usage gives the open hand, while a
    // view move under ptool_Other gives the closed hand. The mode picks the Add or Sub variant,
    // and medmo_View with the select tool gives ps_Pen.
    for (const TCase& c : {
             TCase{ptool_Hand, muse_None, medmo_Add, ps_HandOpen},
             TCase{ptool_Other, muse_ViewMove, medmo_Add, ps_HandClosed},
             TCase{ptool_Other, muse_MPMove, medmo_Add, ps_Measure},
             TCase{ptool_Other, muse_MP4_Move, medmo_Add, ps_MovePoint},
             TCase{ptool_Other, muse_Punkt_B, medmo_Add, ps_MovePoint},
             TCase{ptool_Other, muse_PinselDraw, medmo_Sub, ps_Pen},
             TCase{ptool_Other, muse_PinselSize, medmo_Add, ps_SizeVertical},
             TCase{ptool_Other, muse_EdgeFillersSize, medmo_Add, ps_SizeVertical},
             TCase{ptool_Other, muse_LineMove2, medmo_Add, ps_Line},
             TCase{ptool_Other, muse_Punkt, medmo_Add, ps_PlanePoint},
             TCase{ptool_Pipette, muse_Pipette_MinuT, medmo_Add, ps_Pipette},
             TCase{ptool_Pipette, muse_Pipette_Ebene, medmo_Add, ps_PipettePlane},
             TCase{ptool_Pipette, muse_None, medmo_Add, ps_Pipette},
             TCase{ptool_MaskRect, muse_None, medmo_Add, ps_RectAdd},
             TCase{ptool_MaskRect, muse_MaskeRahmen, medmo_Sub, ps_RectSub},
             TCase{ptool_MaskPolygon, muse_MaskePolygon, medmo_Sub, ps_PolygonSub},
             TCase{ptool_Other, muse_MaskePinselMove, medmo_Add, ps_MaskBrushAdd},
             TCase{ptool_Other, muse_MaskeLinie, medmo_Sub, ps_MaskLineSub},
             TCase{ptool_Other, muse_MaskeMagnetEin, medmo_Add, ps_MagnetAdd},
             TCase{ptool_MaskSelect, muse_None, medmo_Sub, ps_SelectSub},
             TCase{ptool_MaskSelect, muse_None, medmo_View, ps_Pen},
             TCase{ptool_Other, muse_MaskeFillBereich, medmo_Add, ps_SearchArea},
             TCase{ptool_Other, muse_EdgefillersLRDraw, medmo_Add, ps_Edgefiller},
             TCase{ptool_None, muse_None, medmo_Add, ps_Default},
         })
        EXPECT_EQ(PointerShapeOf(c.Tool, c.Usage, c.Mode), c.Shape)
            << "tool " << c.Tool << " usage " << int(c.Usage) << " mode " << c.Mode;
    // Every usage of every tool gives a shape of the table.
    for (int tool = ptool_None; tool <= ptool_Other; ++tool)
        for (int usage = muse_Unknown; usage <= muse_End; ++usage)
            for (TMaskEditModus mode : {medmo_Add, medmo_Sub, medmo_View}) {
                // The loops run from ptool_None to ptool_Other and from muse_Unknown to muse_End
                // inclusive, so every value in between is fed in as a cast integer.
                const int s = PointerShapeOf(TPointerTool(tool), TMouseUsage(usage), mode);
                EXPECT_TRUE(s >= 0 && s <= PointerShapeCount) << tool << " " << usage;
            }
}
