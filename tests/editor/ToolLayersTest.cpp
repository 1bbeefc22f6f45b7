/*
 * Tests of the overlay layers that the dispatch keeps in TToolLayers. They cover the brush
 * cursor's visibility, pen usage, size and shape for each mouse usage, how edge-filler size
 * changes spread to it, and hiding the mask brush while it draws. They also cover the line tool's
 * depth line, the handles and depth markers of measuring points, and the corner handles of an
 * edited plane. Each test drives the dispatch fixture through Move, Press, Click and Release, then
 * reads layer state through L().
 */
#include "DispatchFixture.h"

#include "editor/PanelEditing.h"
#include "editor/ToolLayers.h"
#include "model/EbeneData.h"

// The overlay layers as the dispatch keeps them: the brush cursor per usage, the handles
// following their points and the plane being edited, the depth line of the line tool.

class TToolLayersTest : public TDispatchTest {
protected:
    // The tests only read the dispatch's layers; all input goes through the dispatch.
    TToolLayers& L() { return D().Layers(); }
};

TEST_F(TToolLayersTest, BrushCursorShowsThePenOfTheUsage) {
    // The brush is 30 and square, the edge search radius is 12 and the edge fillers are 44. The
    // magnet cursor is expected at 24 and round, twice the search radius.
    Dm->PinselData().SetSize(30);
    Dm->PinselData().SetForm(tpf_Eckig);
    Dm->MaskSettings().SetEdgeSearchRadius(12);
    Dm->EdgefillersData().SetSize(44);
    const struct {
        TMouseUsage Usage;
        bool Shown;
        TPenUsage Pen;
        int Size;
        TPinselForm Form;
    } cases[] = {
        {muse_PinselMove, true, penuse_Pen, 30, tpf_Eckig},
        {muse_LineMove2, true, penuse_Pen, 30, tpf_Eckig},
        {muse_MaskePinselMove, true, penuse_Pen, 30, tpf_Eckig},
        {muse_MaskeMagnetEin, true, penuse_Magnet, 24, tpf_Rund},
        {muse_EdgefillersLR, true, penuse_Edgefillers, 44, tpf_Rund},
        {muse_None, false, penuse_Pen, 30, tpf_Eckig},
        {muse_MPMove, false, penuse_Pen, 30, tpf_Eckig},
        {muse_MaskeRahmen, false, penuse_Pen, 30, tpf_Eckig},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Usage));
        // Only the edge-filler case first syncs the paint tools' edge filler before its usage is
        // set.
        if (c.Usage == muse_EdgefillersLR)
            D().PaintTools().SyncEdgefiller();
        Dm->SetMouseUsage(c.Usage);
        // A move with no button places the cursor at (321, 432); its position is compared for
        // every shown pen except the edge filler.
        Move(321, 432, Qt::NoButton);
        const TLayerPinsel& pen = L().Pinsel();
        EXPECT_EQ(pen.Visible(), c.Shown);
        if (!c.Shown)
            continue;
        EXPECT_EQ(pen.PenUsage(), c.Pen);
        EXPECT_EQ(pen.Size(), c.Size);
        EXPECT_EQ(pen.PinselForm(), c.Form);
        if (c.Pen != penuse_Edgefillers) {
            EXPECT_EQ(pen.Position(), (TFloatPoint{321, 432}));
        }
    }
}

// Every change of the edge-filler size reaches the pen geometry and the cursor, also when the
// rounded half sizes of the old and the new size agree (25.5 and 26, 3.5 and 4, 2.5 and 2).
TEST_F(TToolLayersTest, EdgeFillerSizeChangesReachGeometryAndCursor) {
    // Each pair first sets From, so the step to To is a real change whatever the previous case
    // left.
    const struct { int From, To; } cases[] = {{51, 52}, {7, 8}, {5, 4}, {52, 51}, {20, 21}};
    Dm->SetMouseUsage(muse_EdgefillersLR);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + " -> " + std::to_string(c.To));
        Dm->EdgefillersData().SetSize(c.From);
        Dm->EdgefillersData().SetSize(c.To);
        EXPECT_EQ(Dm->EdgefillersData().Size(), c.To);
        EXPECT_EQ(D().PaintTools().Geometry().EdgefillersSize(), c.To);
        // SizeHalf is exactly half the new size, for example 25.5 for 51, not a rounded value.
        EXPECT_FLOAT_EQ(D().PaintTools().Geometry().SizeHalf(), float(c.To) / 2);
        EXPECT_EQ(L().Pinsel().Size(), c.To) << "the cursor shows the new size";
    }
}

TEST_F(TToolLayersTest, MaskBrushCursorHidesWhileItDraws) {
    Dm->SetAktTool(ttool_MaskierePinsel);
    Move(500, 500, Qt::NoButton);
    EXPECT_TRUE(L().Pinsel().Visible());
    // The cursor hides from press through the drawing move and comes back on release.
    Press(500, 500);
    Move(520, 500);
    EXPECT_FALSE(L().Pinsel().Visible());
    Release(520, 500);
    EXPECT_TRUE(L().Pinsel().Visible());
}

TEST_F(TToolLayersTest, LineToolShowsTheDepthLineFromItsFirstPoint) {
    Dm->SetAktTool(ttool_Linie);
    EXPECT_FALSE(L().Line().LinePos1Pos2Visible());
    // The first click fixes Pos1 and the no-button move sets Pos2; the right click ends the line
    // and hides it.
    Click(300, 300);
    Move(350, 320, Qt::NoButton);
    EXPECT_TRUE(L().Line().LinePos1Pos2Visible());
    EXPECT_EQ(L().Line().Pos1(), (TFloatPoint{300, 300}));
    EXPECT_EQ(L().Line().Pos2(), (TFloatPoint{350, 320}));
    Click(400, 400, Qt::RightButton);
    EXPECT_FALSE(L().Line().LinePos1Pos2Visible());
}

TEST_F(TToolLayersTest, PointHandlesFollowTheirPoints) {
    TMesspunktData* p5 = Dm->MesspunktList().Messpunkt(tmp_MP5);
    // Index 4 addresses MP5's handle and, below, its depth marker.
    TLayerAnfasserMesspunkt& h5 = L().Anfasser(4);
    EXPECT_FALSE(h5.Visible());
    Action("Action_MP5_View")->trigger();
    EXPECT_TRUE(h5.Visible());
    p5->SetPosition(TFloatPoint{640, 480});
    EXPECT_EQ(h5.Position(), (TFloatPoint{640, 480}));
    EXPECT_EQ(h5.Color(), p5->Color());

    // Pointer-over shows the label; the handle answers hits only while the point is free.
    Move(642, 483, Qt::NoButton);
    EXPECT_TRUE(h5.MouseOver());
    Move(700, 483, Qt::NoButton);
    EXPECT_FALSE(h5.MouseOver());
    // Once MP5 is locked, the same pointer position no longer reports the pointer as over the
    // handle.
    Action("Action_MP5_Lock")->trigger();
    Move(642, 483, Qt::NoButton);
    EXPECT_FALSE(h5.MouseOver());

    // The depth-scale marker follows the point's depth.
    p5->SetTiefe(77);
    EXPECT_EQ(L().Marker(4).Tiefe(), 77);
}

TEST_F(TToolLayersTest, PlaneCornerDragMovesTheEditedPlanesPoint) {
    EXPECT_EQ(L().HandleEbene(), nullptr);
    EXPECT_FALSE(Action("ActionEbene")->isEnabled()) << "no handle holds a plane";
    Action("ActionEbeneAdjust_0_Edit")->trigger();
    TEbeneData* plane = Dm->PanelEditing().HandleEbene();
    ASSERT_NE(plane, nullptr) << "the plane panel edits the set slot's plane";
    EXPECT_EQ(L().EbeneAnfasser(ebp_B).EbeneData(), plane);
    EXPECT_TRUE(L().EbeneAnfasser(ebp_B).Visible());
    EXPECT_TRUE(Action("ActionEbene")->isEnabled());
    // Corner B sits at (900, 700), so the press at (904, 697) lands on its handle even though the
    // brush is the current tool.
    plane->SetPunktPosition(ebp_A, TFloatPoint{300, 700});
    plane->SetPunktPosition(ebp_B, TFloatPoint{900, 700});
    plane->SetPunktPosition(ebp_C, TFloatPoint{600, 300});

    Dm->SetAktTool(ttool_Pinsel);
    const Bitmap32 before = Dm->Tiefenmap();
    Press(904, 697);
    EXPECT_EQ(Dm->AktTool(), ttool_Ebene) << "a press on a corner handle selects the plane tool";
    EXPECT_EQ(Dm->MouseUsage(), muse_Punkt_B);
    Move(950, 650);
    Move(1000, 600);
    Release(1000, 600);
    // After the queue is worked off, B takes the drop position and its move depth is read from the
    // map there. The depth map is left as it was.
    Dm->WorkOffQueue();
    EXPECT_EQ(plane->PunktPosition(ebp_B), (TFloatPoint{1000, 600}));
    EXPECT_EQ(plane->PunktTMapValMove(ebp_B), DepthAt(1000, 600));
    EXPECT_EQ(Dm->MouseUsage(), muse_Punkt);
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before));

    // Cancelling the plane edit clears the handle plane and hides its corners.
    Action("ActionEbeneAdjust_Cancel")->trigger();
    EXPECT_EQ(L().HandleEbene(), nullptr);
    EXPECT_FALSE(L().EbeneAnfasser(ebp_B).Visible());
}
