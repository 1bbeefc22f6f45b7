/*
 * Tests editing operations end to end on the paint editor fixture. Brush stroke, line and area
 * fill are queued on the engine, which changes the depth map only when DrawOueue runs, and each
 * must form exactly one undo step. Edge-filler strokes sample the depth on the open and covered
 * side of a mask outline and paint along it with running averages. Contour-line calculation
 * matches masks to table rows by the number in their name, then fills them in the chosen order or
 * builds a mesh, each as one step.
 */
#include "base/Geometry.h"
#include "paint/CalcHoehenlinien.h"
#include "paint/DepthPixel.h"
#include "paint/EdgefillerGeometry.h"
#include "paint/EdgefillerStroke.h"
#include "paint/FillOperations.h"
#include "paint/NetzData.h"
#include "paint/PaintEditorFixture.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

namespace {

// The outline of one rectangle, used as the polygon of a mask.
TArrayOfArrayOfFloatPoint Covered(float l, float t, float r, float b) {
    return {RectPolygon(l, t, r, b)};
}

using TOperationsTest = TPaintEditorTest;

} // namespace

// The mask covers x 0..40. Brush stamps of 20 x 20 run from x = 30 to x = 110, so (35, 40) under
// the mask keeps 100 and (60, 40) gets 200. A line of value 20 and a fill of value 55 follow, and
// each of the three must give exactly one undo step.
TEST_F(TOperationsTest, BrushStrokeLineAndFillAreOneUndoStepEach) {
    AddMask("Himmel", Covered(0, 0, 40, 90));
    {
        const Bitmap32 before = Tiefe;
        Engine.AddHistory(&HistBmp);
        Engine.BeginDraw();
        for (int x = 30; x <= 90; x += 4)
            Engine.AddDraw(TRect{x, 30, x + 20, 50}, Context.IsMaskeAktiv(), true);
        Engine.AddHistory(qrt_HistoryNewEntry);
        Engine.AddPreview(&Preview, true, false);
        Engine.DrawOueue();
        EXPECT_EQ(Tiefe.Pixel(35, 40), DepthGrey(100)) << "covered by the mask";
        EXPECT_EQ(Tiefe.Pixel(60, 40), DepthGrey(200));
        ExpectOneUndoStep(before, "brush stroke");
    }
    {
        Tool->SetFillWert(dfms_Einz, 20);
        const Bitmap32 before = Tiefe;
        Engine.BeginDraw();
        Engine.AddHistory(&HistBmp);
        Engine.AddLineDraw({10, 70}, {110, 75}, Context.IsMaskeAktiv());
        Engine.AddHistory(qrt_HistoryNewEntry);
        Engine.DrawOueue();
        EXPECT_EQ(Tiefe.Pixel(60, 72), DepthGrey(20));
        ExpectOneUndoStep(before, "line");
    }
    {
        Tool->SetFillWert(dfms_Einz, 55);
        const Bitmap32 before = Tiefe;
        const TRect area = ActionFillExecute(Context);
        Engine.DrawOueue();
        EXPECT_EQ(Tiefe.Pixel(100, 10), DepthGrey(55));
        EXPECT_EQ(Tiefe.Pixel(10, 10), DepthGrey(100));
        // the open area from x = 40 (its soft rim pixel 39 included) to the right border
        EXPECT_EQ(area.Right, 120);
        EXPECT_LE(area.Left, 40);
        EXPECT_GE(area.Left, 38);
        EXPECT_GT(TMapChanges, 0);
        ExpectOneUndoStep(before, "fill");
    }
}

TEST_F(TOperationsTest, FillOfAFullyCoveredMaskChangesNothing) {
    // The empty area and the unchanged pixels show that a mask without polygons blocks the whole
    // image.
    AddMask("Alles", {}); // a mask without polygons covers the whole image
    const Bitmap32 before = Tiefe;
    EXPECT_TRUE(ActionFillExecute(Context).IsEmpty());
    EXPECT_TRUE(Tiefe.SamePixels(before));
}

// The failing fill throws and changes no pixel, but undo becomes enabled, so the step is still
// recorded.
TEST_F(TOperationsTest, FillWithAFailingToolIsStillOneStep) {
    NoMask();
    Tool->SetFillMode(tfm_Unknown);
    const Bitmap32 before = Tiefe;
    EXPECT_THROW(ActionFillExecute(Context), EPaintError);
    EXPECT_TRUE(Tiefe.SamePixels(before));
    EXPECT_TRUE(History.UndoEnabled());
}

namespace {

// Edge fillers on a mask covering the left part x < 60 of the image, whose depth is 40 on the
// open side and 180 on the covered side.
class TEdgefillerTest : public TPaintEditorTest {
protected:
    // Sets depth 180 left of x = 60 and 40 from there on, and sets edge fillers of size 16.
    TEdgefillerTest() {
        for (int y = 0; y < Tiefe.Height(); ++y)
            for (int x = 0; x < Tiefe.Width(); ++x)
                Tiefe.SetPixel(x, y, DepthGrey(x < 60 ? 180 : 40));
        Recorder.Setup({});
        Geometry.SetEdgefillersSize(16);
    }
    TEdgefillerGeometry Geometry;
    // Stroke is declared after Geometry, so members are initialised in that order and Geometry
    // exists when Stroke is built with a reference to it.
    TEdgefillerStroke Stroke{Context, Geometry};
};

} // namespace

// A seam of depth 110 over x 57..62 is painted first. Pressing at x = 61 snaps the position to the
// outline at 60. The stroke repaints the open side with the inner sample 40 and the covered side
// with the outer 180. Below y = 70 the seam stays, and the single undo step is measured against
// the seamed map.
TEST_F(TEdgefillerTest, StrokeAlongTheOutlineIsOneUndoStep) {
    AddMask("Wand", Covered(-10, -10, 60, 100));
    const Bitmap32 before = Tiefe;
    // a seam of wrong depth along the edge, which the stroke repaints
    Tiefe.FillRect(TRect{57, 0, 63, 90}, DepthGrey(110));
    const Bitmap32 seamed = Tiefe;
    Recorder.Setup({});
    Stroke.SetIdleUsage(muse_EdgefillersLR);
    Stroke.Press({61, 20});
    EXPECT_EQ(Stroke.Usage(), muse_EdgefillersLRDraw);
    EXPECT_FLOAT_EQ(Geometry.Position().X, 60);
    for (int y = 22; y <= 70; y += 2)
        Stroke.Move({62, float(y)});
    Stroke.Release();
    EXPECT_EQ(Stroke.Usage(), muse_EdgefillersLR);
    Engine.DrawOueue();
    // the inner sample 8 pixels into the open side reads 40, the outer one 180
    EXPECT_EQ(Tiefe.Pixel(62, 40), DepthGrey(40));
    EXPECT_EQ(Tiefe.Pixel(58, 40), DepthGrey(180));
    EXPECT_EQ(Tiefe.Pixel(62, 85), DepthGrey(110)) << "beyond the stroke";
    ExpectOneUndoStep(seamed, "edge-filler stroke");
    (void)before;
}

// Without a mask the position stays where pressed and neither sample is valid, so no pixel
// changes. Undo still goes from disabled to enabled.
TEST_F(TEdgefillerTest, WithoutOutlineNothingIsPaintedButAStepIsRecorded) {
    NoMask();
    const Bitmap32 before = Tiefe;
    const bool undoBefore = History.UndoEnabled();
    Stroke.SetIdleUsage(muse_EdgefillersL_);
    Stroke.Press({30, 30});
    EXPECT_FLOAT_EQ(Geometry.Position().X, 30);
    EXPECT_FALSE(Geometry.IsEdgefillersValid(efn_WnkHlbInnen));
    EXPECT_FALSE(Geometry.IsEdgefillersValid(efn_WnkHlbAussn));
    Stroke.Move({40, 30});
    Stroke.Release();
    Engine.DrawOueue();
    EXPECT_TRUE(Tiefe.SamePixels(before));
    EXPECT_FALSE(undoBefore);
    EXPECT_TRUE(History.UndoEnabled());
}

TEST_F(TEdgefillerTest, BothSidesFallBackToTheSideThatWasFound) {
    // the covered side reaches full cover only beyond the pen: no outer sample
    AddMask("Wand", Covered(-10, -10, 60, 100));
    // A cover of 0xC8 alpha over x < 60 is not full, so only the inner sample is found. The first
    // queued stamp uses the one-sided mode muse_Edgefillers_RDraw instead of both sides.
    Overlay.Bitmap().FillRect(TRect{0, 0, 60, 90}, 0xC800FF00u);
    Stroke.SetIdleUsage(muse_EdgefillersLR);
    Stroke.Press({60, 40});
    EXPECT_TRUE(Geometry.IsEdgefillersValid(efn_WnkHlbInnen));
    EXPECT_FALSE(Geometry.IsEdgefillersValid(efn_WnkHlbAussn));
    ASSERT_FALSE(Engine.Queue().empty());
    const TQueueRecord& stamp = Engine.Queue().front();
    EXPECT_EQ(stamp.QueType, qrt_DrawEdgeFillers);
    EXPECT_EQ(stamp.EdgeFillModus, muse_Edgefillers_RDraw);
    Stroke.Release();
    Engine.DrawOueue();
}

// Twelve steps of 1.6 pass the 4-pixel threshold every third step (4.8 > 4), which gives four
// stamps. The averages read 40 inside and 180 outside. The jump from y = 29.2 to 60 is more than
// 16, so the inner average restarts with one sample.
TEST_F(TEdgefillerTest, StepsOfATenthAddASampleEveryThirdStepAndAJumpStartsAnew) {
    AddMask("Wand", Covered(-10, -10, 60, 100));
    Stroke.SetIdleUsage(muse_EdgefillersLR);
    Stroke.Press({60, 10});
    EXPECT_EQ(Stroke.AverageInnen().Count(), 1);
    // steps of 1.6 (a tenth of 16): a stamp whenever more than 4 pixels were walked
    int stamps = 0;
    float y = 10;
    for (int i = 0; i < 12; ++i) {
        y += 1.6f;
        const TFloatPoint last = Stroke.LastStampPos();
        Stroke.Move({60, y});
        if (!(Stroke.LastStampPos() == last))
            ++stamps;
    }
    EXPECT_EQ(stamps, 4);
    EXPECT_EQ(Stroke.AverageInnen().Count(), 3);
    EXPECT_DOUBLE_EQ(Stroke.AverageInnen().GetAverage(), 40);
    EXPECT_DOUBLE_EQ(Stroke.AverageAussn().GetAverage(), 180);
    // a jump of more than the size starts a new average
    Stroke.Move({60, 60});
    EXPECT_EQ(Stroke.AverageInnen().Count(), 1);
    Stroke.Release();
    Engine.DrawOueue();
}

namespace {

// Contour lines: three masks named after heights, each covering everything but a band.
class TContourTest : public TPaintEditorTest {
protected:
    // Heights 100..200 at step 50 map onto values 0..250 with spacing 10, so heights 100, 150 and
    // 200 get values 0, 125 and 250.
    TContourTest() { Calc.Eingabe = THoehenlinienEingabe{100, 200, 50, 0, 250, 10}; }
    // Each ring is centred at (60, 45) and opens only the band between the inner and outer radius.
    TMaskenData* Ring(const QString& name, float inner, float outer) {
        return RingMask(name, 60, 45, inner, outer);
    }
    TNetzData Netz{"Netz"};
    TCalcHoehenlinien Calc{Context, Dialogs, Netz};
};

} // namespace

// Spacing 1 is raised to 3. The lines are a caption plus heights 0, 50 and 100 with values 0, 100
// and 200. Height 0 has no mask and shows "---". Matched masks take their row's value as tag, and
// "Linie 1000" matches no row and gets 0. Setting HLMax to 0 makes the heights equal, so the memo
// shows the error text.
TEST_F(TContourTest, TableMatchesMasksByTheNumberInTheirName) {
    TMaskenData* m100 = Ring("Linie 100", 10, 20);
    TMaskenData* m1000 = Ring("Linie 1000", 30, 40);
    TMaskenData* both = Ring("50-100", 5, 6);
    Calc.Eingabe = THoehenlinienEingabe{0, 100, 50, 0, 200, 1};
    Calc.ButtonCalculateClick();
    EXPECT_EQ(Calc.Eingabe.Distance, 3);
    ASSERT_EQ(Calc.Lines().size(), 4);
    EXPECT_EQ(Calc.Lines()[0], Txt(t_CalcHoeLinTabCapt));
    EXPECT_EQ(Calc.Lines()[1], QStringLiteral("0 m \t\t0\t\t---"));
    EXPECT_EQ(Calc.Lines()[2], QStringLiteral("50 m \t\t100\t\t50-100"));
    EXPECT_EQ(Calc.Lines()[3], QStringLiteral("100 m \t\t200\t\tLinie 100"));
    EXPECT_EQ(Calc.LineMasks()[3], m100);
    EXPECT_EQ(m100->Tag(), 200);
    EXPECT_EQ(both->Tag(), 100);
    EXPECT_EQ(m1000->Tag(), 0);

    Calc.Eingabe.HLMax = 0;
    Calc.ButtonCalculateClick();
    EXPECT_EQ(Calc.MemoText(), Txt(t_ErrorCalcHoeLin));
}

// A mask name without a number matches no row. Fill and mesh each show one error dialog and leave
// the depth map as it was.
TEST_F(TContourTest, NoMatchedMaskIsAnErrorAndLeavesTheDepthMap) {
    Ring("Wiese", 10, 20);
    const Bitmap32 before = Tiefe;
    for (auto click :
         {&TCalcHoehenlinien::ButtonFillClick, &TCalcHoehenlinien::ButtonDelaunayClick}) {
        Dialogs.Asked.clear();
        (Calc.*click)();
        Engine.DrawOueue();
        ASSERT_EQ(Dialogs.Asked.size(), 1);
        EXPECT_EQ(Dialogs.Asked[0], Txt(t_ErrorCalcHoeLinMask));
    }
    EXPECT_TRUE(Tiefe.SamePixels(before));
}

TEST_F(TContourTest, MaskFillInBothOrdersIsOneStepAndTheLastFilledWins) {
    Ring("Linie 100", 0, 30);
    Ring("Linie 150", 20, 40);
    struct Case {
        int FillDir;
        int Overlap; // value in the band both masks open
    };
    for (const Case& c : {Case{0, 125}, Case{1, 0}}) {
        const Bitmap32 before = Tiefe;
        Calc.FillDir = c.FillDir;
        Dialogs.Answers = {TMsgButton::mbYes};
        std::vector<int> progress;
        Calc.OnProgress = [&](int p) { progress.push_back(p); };
        Calc.ButtonFillClick();
        Engine.DrawOueue();
        EXPECT_FALSE(History.IsLock());
        EXPECT_EQ(Dialogs.Asked.back(), Txt(c.FillDir == 0 ? t_RunInfoFirst : t_RunInfoLast));
        EXPECT_EQ(DepthOf(Tiefe.Pixel(60, 45)), 0) << "inside line 100 only";
        EXPECT_EQ(DepthOf(Tiefe.Pixel(60 + 35, 45)), 125) << "line 150 only";
        EXPECT_EQ(DepthOf(Tiefe.Pixel(60 + 25, 45)), c.Overlap) << c.FillDir;
        EXPECT_EQ(Tiefe.Pixel(2, 2), before.Pixel(2, 2));
        EXPECT_EQ(progress.back(), -1);
        ExpectOneUndoStep(before, "contour fill");
        ASSERT_TRUE(Recorder.Undo());
    }
}

// Answering No changes no pixel, yet the history position moves and the history is not left
// locked.
TEST_F(TContourTest, AnsweringNoLeavesTheDepthMapButRecords) {
    Ring("Linie 100", 0, 30);
    const Bitmap32 before = Tiefe;
    const int pos = History.PosIdx();
    Dialogs.Answers = {TMsgButton::mbNo};
    Calc.ButtonFillClick();
    Engine.DrawOueue();
    EXPECT_TRUE(Tiefe.SamePixels(before));
    EXPECT_NE(History.PosIdx(), pos);
    EXPECT_FALSE(History.IsLock());
}

// The values 50..250 map heights 100, 150 and 200 onto 50, 150 and 250, at radii 40, 25 and 10. At
// radius 17 this gives 250 - 7/15 x 100 = 203. At radius 32 it gives 150 - 7/15 x 100 = 103, to
// the right and above the centre alike.
TEST_F(TContourTest, MeshFillInterpolatesBetweenTheOutlinesAsOneStep) {
    Ring("Linie 200", 0, 10);
    Ring("Linie 150", 0, 25);
    Ring("Linie 100", 0, 40);
    NoMask();
    Calc.Eingabe = THoehenlinienEingabe{100, 200, 50, 50, 250, 4};
    TNetzData* shown = nullptr;
    Calc.OnShowNetz = [&](TNetzData* n) { shown = n; };
    const Bitmap32 before = Tiefe;
    Calc.ButtonDelaunayClick();
    EXPECT_EQ(shown, &Netz);
    EXPECT_FALSE(History.IsLock());
    ASSERT_FALSE(Netz.Triangles().empty());
    Engine.DrawOueue();
    // linear between the outlines: 200 (250) at 10, 150 (150) at 25 and 100 (50) at 40 pixels
    // from the centre
    EXPECT_NEAR(DepthOf(Tiefe.Pixel(60 + 17, 45)), 203, 4);
    EXPECT_NEAR(DepthOf(Tiefe.Pixel(60 + 32, 45)), 103, 4);
    EXPECT_NEAR(DepthOf(Tiefe.Pixel(60, 45 - 32)), 103, 4);
    ExpectOneUndoStep(before, "mesh fill");
}
