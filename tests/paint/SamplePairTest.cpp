#include "base/Geometry.h"
#include "files/PictureFile.h"
#include "paint/CalcHoehenlinien.h"
#include "paint/EdgefillerGeometry.h"
#include "paint/EdgefillerStroke.h"
#include "paint/FillOperations.h"
#include "paint/NetzData.h"
#include "paint/PaintEditorFixture.h"

#include <gtest/gtest.h>

namespace {

Bitmap32 Load(const char* name) {
    Bitmap32 b;
    const bool ok = LoadPictureFile(b, QStringLiteral(TSN_SAMPLES "/") + QLatin1String(name));
    EXPECT_TRUE(ok) << name;
    return b;
}

// The editor on the bundled sample pair (1282 x 1110), painting only through the engine's queue
// and the editor operations, as the desktop program does.
class TSamplePairTest : public TPaintEditorTest {
protected:
    TSamplePairTest() : TPaintEditorTest(Load("depth.png"), Load("mono.jpg")) {}
};

} // namespace

TEST_F(TSamplePairTest, StrokeLineFillEdgeFillersAndMeshUndoAndRedoExactly) {
    ASSERT_EQ(Tiefe.Width(), 1282);
    ASSERT_EQ(Tiefe.Height(), 1110);
    const Bitmap32 original = Tiefe;
    Preview.GenerateStereoscopicImages();
    const Bitmap32 anaglyphBefore = Anaglyph;

    // a mask that leaves a 600 x 500 window open
    AddMask("Fenster", ClipPolygons({RectPolygon(0, 0, 1282, 1110)},
                                    {RectPolygon(300, 300, 900, 800)}, TClipType::ctDifference));
    ASSERT_TRUE(Context.IsMaskeAktiv());
    std::vector<Bitmap32> states{Tiefe};

    // brush stroke, raise by 30, round soft brush
    Tool = KonstTool(30, tfm_Move);
    Engine.SetToolData(Tool.get());
    Context.Tool = Tool.get();
    Brush.SetPinselForm(tpf_Rund);
    Brush.SetPinselSize(60);
    Brush.SetPinselGrad(0.5f);
    Engine.AddHistory(&HistBmp);
    Engine.BeginDraw();
    for (int x = 250; x <= 700; x += 15)
        Engine.AddDraw(TRect{x, 400, x + 60, 460}, Context.IsMaskeAktiv(), true);
    Engine.AddHistory(qrt_HistoryNewEntry);
    Engine.AddPreview(&Preview, true, false);
    Engine.DrawOueue();
    EXPECT_FALSE(Anaglyph.SamePixels(anaglyphBefore)) << "the preview follows the stroke";
    ExpectOneUndoStep(states.back(), "stroke");
    states.push_back(Tiefe);

    // a line with a square brush, set mode
    Tool = KonstTool(240);
    Engine.SetToolData(Tool.get());
    Context.Tool = Tool.get();
    Brush.SetPinselForm(tpf_Eckig);
    Brush.SetPinselSize(25);
    Engine.BeginDraw();
    Engine.AddHistory(&HistBmp);
    Engine.AddLineDraw({320, 700}, {880, 560}, Context.IsMaskeAktiv());
    Engine.AddHistory(qrt_HistoryNewEntry);
    Engine.AddPreview(&Preview, true, false);
    Engine.DrawOueue();
    ExpectOneUndoStep(states.back(), "line");
    states.push_back(Tiefe);

    // fill of the open window with a plane
    Tool = PlaneTool({{300, 300, 60}, {900, 300, 200}, {300, 800, 60}});
    Engine.SetToolData(Tool.get());
    Context.Tool = Tool.get();
    ActionFillExecute(Context);
    Engine.DrawOueue();
    EXPECT_NEAR(DepthOf(Tiefe.Pixel(600, 550)), 60 + 140 * 300 / 600, 1);
    ExpectOneUndoStep(states.back(), "fill");
    states.push_back(Tiefe);

    // edge-filler stroke along the window's left edge, seen from the open side
    TEdgefillerGeometry geometry;
    geometry.SetEdgefillersSize(30);
    TEdgefillerStroke stroke(Context, geometry);
    stroke.SetIdleUsage(muse_EdgefillersLR);
    stroke.Hover({310, 350});
    stroke.Press({305, 350});
    for (float y = 352; y <= 750; y += 3)
        stroke.Move({303, y});
    stroke.Release();
    Engine.DrawOueue();
    ExpectOneUndoStep(states.back(), "edge fillers");
    states.push_back(Tiefe);

    // mesh fill between three contour masks
    RingMask("Höhe 300 m", 640, 550, 0, 60);
    RingMask("Höhe 200 m", 640, 550, 0, 150);
    RingMask("Höhe 100 m", 640, 550, 0, 240);
    TNetzData netz("Netz");
    TCalcHoehenlinien calc(Context, Dialogs, netz);
    calc.Eingabe = THoehenlinienEingabe{100, 300, 100, 30, 230, 20};
    calc.ButtonDelaunayClick();
    Engine.DrawOueue();
    // halfway between the outlines of 300 m (230) and 200 m (130)
    EXPECT_NEAR(DepthOf(Tiefe.Pixel(640 + 105, 550)), 180, 3);
    ExpectOneUndoStep(states.back(), "mesh fill");
    states.push_back(Tiefe);

    // all the way back (the mask selections in between are steps of their own)
    while (Recorder.Undo()) {
    }
    EXPECT_TRUE(Tiefe.SamePixels(original));
    while (Recorder.Redo()) {
    }
    EXPECT_TRUE(Tiefe.SamePixels(states.back()));
}
