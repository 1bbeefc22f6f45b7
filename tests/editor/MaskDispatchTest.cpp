/*
 * Each mask tool is driven here with mouse and key events from the dispatch fixture. After each
 * gesture the test checks the mouse usage the dispatcher is left in, samples the mask raster
 * through Cover, and compares the polygons of the overlay mask, the mask list's current item and
 * the line layer's outline. Polygon turns a list of corners into the click-by-click gesture.
 * Looped tests clear the mask at the start of each case so no case builds on the last, and undo is
 * checked right after a gesture to show the whole gesture was one step.
 */
#include "DispatchFixture.h"

#include "editor/ControllerMaskHost.h"
#include "editor/ToolLayers.h"
#include "masks/BitmapLayerMaske.h"

// The mask tools under the mouse on the sample pair: the shape each builds, the mode it is
// applied in, and the undo step it makes. The mask raster tells the result: alpha 255 where
// the mask covers the picture, 0 where it is open.

namespace {

int Cover(TDataModuleMain& dm, int x, int y) {
    return AlphaOf(dm.OverlayMask().Bitmap().Pixel(x, y));
}

} // namespace

class TMaskDispatchTest : public TDispatchTest {
protected:
    // The line layer holds the previews the tests inspect: the shape being built, the applied
    // outline and the same-colour search area.
    TLayerLine& Line() { return D().Layers().Line(); }

    // A polygon clicked corner by corner, then closed by a click on its first corner.
    void Polygon(const std::vector<TFloatPoint>& corners) {
        // A move without a button puts the pointer on each corner before the click, as a real
        // pointer would arrive there.
        for (const TFloatPoint& c : corners) {
            Move(c.X, c.Y, Qt::NoButton);
            Click(c.X, c.Y);
        }
        // The pointer is offset by 2,2 from the first corner, so closing must work near the corner
        // and not only exactly on it; the hover has to come before the check so MouseUsage
        // reflects it.
        Move(corners.front().X + 2, corners.front().Y + 2, Qt::NoButton);
        EXPECT_EQ(Dm->MouseUsage(), muse_MaskePolygonEnd) << "near the first corner it closes";
        Click(corners.front().X + 2, corners.front().Y + 2);
    }
};

TEST_F(TMaskDispatchTest, PolygonOpensTheShapeInAddModeAndCoversItWithAlt) {
    // Without Alt, add mode opens the inside (0) and leaves the rest covered (255); with Alt held
    // the result on a cleared mask is reversed.
    const struct {
        bool Alt;
        int Inside, Outside;
    } cases[] = {{false, 0, 255}, {true, 255, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Alt ? "Alt" : "no Alt");
        Dm->MaskOperations().ClearMask();
        Action("ActionMaskPolygon")->trigger();
        ASSERT_EQ(Dm->AktTool(), ttool_MaskierePolygon);
        Action("ActionMaskModusAdd")->trigger();
        if (c.Alt)
            D().KeyDown(Qt::Key_Alt);
        Polygon({{200, 200}, {600, 200}, {600, 500}, {200, 500}});
        // Alt is released after the polygon so the undo and the next case run without it.
        D().KeyUp(Qt::Key_Alt);
        EXPECT_EQ(Dm->MouseUsage(), muse_None);
        EXPECT_FALSE(Line().MaskPolyVisible());
        EXPECT_EQ(Cover(*Dm, 400, 350), c.Inside);
        EXPECT_EQ(Cover(*Dm, 100, 100), c.Outside);
        EXPECT_EQ(Cover(*Dm, 700, 350), c.Outside);
        EXPECT_EQ(Dm->MaskenList().Item()->Polys(), Dm->OverlayMask().Polys());
        EXPECT_EQ(Line().MaskUmriss(), Dm->OverlayMask().Polys()) << "the outline is shown";

        // A single undo empties the mask, so all of the clicks and the close made one step.
        Action("ActionUndo")->trigger();
        EXPECT_TRUE(Dm->OverlayMask().IsEmpty()) << "one undo step";
    }
}

TEST_F(TMaskDispatchTest, RectangleDragAndRightClickPolygonApply) {
    Dm->SetAktTool(ttool_MaskiereRahmen);
    Press(300, 200);
    Move(350, 260);
    EXPECT_TRUE(Line().MaskPolyVisible()) << "the rectangle shows while it is dragged";
    Move(500, 400);
    Release(500, 400);
    // The drag spans 300..500 by 200..400, so 400,300 is inside and open while 520,300 lies to the
    // right and stays covered.
    EXPECT_EQ(Cover(*Dm, 400, 300), 0);
    EXPECT_EQ(Cover(*Dm, 520, 300), 255);

    // A right click with the frame tool, or with the polygon tool before its first corner,
    // applies nothing (an empty shape in add mode would cover the whole picture).
    const TArrayOfArrayOfFloatPoint before = Dm->OverlayMask().Polys();
    Click(700, 700, Qt::RightButton);
    Dm->SetAktTool(ttool_MaskierePolygon);
    Click(700, 700, Qt::RightButton);
    EXPECT_EQ(Dm->OverlayMask().Polys(), before);

    // A polygon ended by a right click takes the corner under the pointer as its last one.
    Click(700, 100);
    Move(900, 100, Qt::NoButton);
    Click(900, 100);
    Move(900, 300, Qt::NoButton);
    // Left clicks at 700,100 and 900,100 plus this right click give a triangle. 850,150 lies
    // inside it, while 750,250 lies below the edge from 700,100 to 900,300 (y = x − 600 gives 150
    // there) and stays covered.
    Click(900, 300, Qt::RightButton);
    EXPECT_EQ(Dm->MouseUsage(), muse_None);
    EXPECT_EQ(Cover(*Dm, 850, 150), 0);
    EXPECT_EQ(Cover(*Dm, 750, 250), 255);
}

TEST_F(TMaskDispatchTest, WandAndSameColourChangeTheMaskAndAreUndoable) {
    for (TToolTypes tool : {ttool_MaskiereWizard, ttool_MaskiereFill}) {
        SCOPED_TRACE(TToolTypesToText(tool).toStdString());
        Dm->MaskOperations().ClearMask();
        // The tolerance is set in each pass, so both tools select with the same value.
        Dm->MaskSettings().SetWizardToleranz(40);
        Dm->SetAktTool(tool);
        Click(640, 300);
        // One left click applies at once and leaves no gesture pending.
        EXPECT_EQ(Dm->MouseUsage(), muse_None);
        EXPECT_FALSE(Dm->OverlayMask().IsEmpty());
        EXPECT_EQ(Cover(*Dm, 640, 300), 0) << "the clicked region is opened";
        EXPECT_EQ(Dm->MaskenList().Item()->Polys(), Dm->OverlayMask().Polys());
        Action("ActionUndo")->trigger();
        EXPECT_TRUE(Dm->OverlayMask().IsEmpty());
    }
}

TEST_F(TMaskDispatchTest, SameColourSearchAreaIsDrawnWithTheRightButton) {
    Dm->SetAktTool(ttool_MaskiereFill);
    // Each right click adds a corner of the search area; no mask is applied while the area is
    // drawn.
    Click(200, 200, Qt::RightButton);
    EXPECT_EQ(Dm->MouseUsage(), muse_MaskeFillBereich);
    Move(500, 200, Qt::NoButton);
    Click(500, 200, Qt::RightButton);
    Move(500, 500, Qt::NoButton);
    Click(500, 500, Qt::RightButton);
    Move(200, 500, Qt::NoButton);
    EXPECT_TRUE(Dm->MaskSettings().MaskFillBereichVisible());
    EXPECT_TRUE(Action("ActionMaskeFillBereich")->isChecked());
    EXPECT_TRUE(Line().MaskFillBereichVisible());
    EXPECT_EQ(Line().MaskFillBereichPoly(), Dm->MaskSettings().MaskFillBereich());
    // Three right clicks plus the hovered point at 200,500 make the four points.
    EXPECT_EQ(Dm->MaskSettings().MaskFillBereich().size(), 4u);
    EXPECT_TRUE(Dm->OverlayMask().IsEmpty()) << "drawing the area selects nothing";

    Click(200, 500); // a left click ends the area
    EXPECT_EQ(Dm->MouseUsage(), muse_None);
    Dm->MaskSettings().SetWizardToleranz(30);
    // 350,350 lies inside the 200..500 search area.
    Click(350, 350);
    EXPECT_FALSE(Dm->OverlayMask().IsEmpty());
    EXPECT_EQ(Cover(*Dm, 350, 350), 0);
    Dm->SetAktTool(ttool_Pinsel);
    EXPECT_FALSE(Line().MaskFillBereichVisible()) << "shown with the same-colour tool only";
}

TEST_F(TMaskDispatchTest, MaskLineAppliesABandPerClickAndMaskBrushOneTrace) {
    // Size 20 sets the band width: 300,630 is 30 pixels off the line and stays covered.
    Dm->PinselData().SetSize(20);
    Dm->SetAktTool(ttool_MaskiereLinie);
    Click(200, 600);
    EXPECT_EQ(Dm->MouseUsage(), muse_MaskeLinie);
    EXPECT_TRUE(Dm->OverlayMask().IsEmpty());
    Move(400, 600, Qt::NoButton);
    Click(400, 600);
    EXPECT_EQ(Cover(*Dm, 300, 600), 0);
    EXPECT_EQ(Cover(*Dm, 300, 630), 255);
    Move(400, 800, Qt::NoButton);
    Click(400, 800);
    EXPECT_EQ(Cover(*Dm, 400, 700), 0) << "the second band starts at the second click";
    // The right click ends the line, and its preview is hidden.
    Click(450, 800, Qt::RightButton);
    EXPECT_EQ(Dm->MouseUsage(), muse_MaskeLinieMove);
    EXPECT_FALSE(Line().MaskPolyVisible());

    Dm->SetAktTool(ttool_MaskierePinsel);
    // Moves are 10 pixels apart along y = 300. The trace is applied only on release, as one shape.
    Press(700, 300);
    for (int x = 710; x <= 900; x += 10)
        Move(x, 300);
    EXPECT_EQ(Cover(*Dm, 800, 300), 255) << "nothing is applied before the release";
    Release(900, 300);
    EXPECT_EQ(Dm->MouseUsage(), muse_MaskePinselMove);
    EXPECT_EQ(Cover(*Dm, 800, 300), 0);
    EXPECT_EQ(Cover(*Dm, 800, 330), 255);
}

TEST_F(TMaskDispatchTest, MagnetFollowsEdgesWithinTheSearchRadius) {
    // An edge map with the outline of a square: the magnet pulls the pointer onto it.
    Bitmap32& sobel = Dm->SobelBitmap();
    // The edge map is cleared to opaque black, then white is drawn on a square outline from 300 to
    // 500 on both axes.
    sobel.Clear(0xFF000000u);
    for (int i = 300; i <= 500; ++i)
        for (const TPoint p : {TPoint{i, 300}, TPoint{i, 500}, TPoint{300, i}, TPoint{500, i}})
            sobel.SetPixel(p.X, p.Y, 0xFFFFFFFFu);
    Dm->MaskSettings().SetEdgeSearchRadius(10);
    Dm->SetAktTool(ttool_MaskiereMagnet);
    // The pointer path runs about 5 pixels inside each edge of the square. That is within the
    // search radius of 10, so the magnet pulls the shape onto the square, and the release near the
    // start closes it.
    Press(304, 306);
    EXPECT_EQ(Dm->MouseUsage(), muse_MaskeMagnetEin);
    for (int x = 310; x <= 496; x += 6)
        Move(x, 305);
    for (int y = 305; y <= 496; y += 6)
        Move(495, y);
    for (int x = 495; x >= 304; x -= 6)
        Move(x, 495);
    for (int y = 495; y >= 310; y -= 6)
        Move(305, y);
    Release(305, 310);
    EXPECT_EQ(Dm->MouseUsage(), muse_MaskeMagnetMove);
    EXPECT_EQ(Cover(*Dm, 400, 400), 0);
    EXPECT_EQ(Cover(*Dm, 520, 400), 255);
    EXPECT_EQ(Cover(*Dm, 400, 280), 255);
}
