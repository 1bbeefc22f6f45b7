/*
 * Painting tools are driven with mouse and key events from the dispatch fixture. After each
 * gesture the test checks the mouse usage state, then runs Dm->WorkOffQueue before reading the
 * depth map, because the painting is queued. Results are compared against a Bitmap32 copy of the
 * depth map taken before the gesture, and one ActionUndo shows how far an undo step reaches back.
 * Looped tests reset the tool, size or lock at the end of each case, because state carries over
 * from one iteration to the next.
 */
#include "DispatchFixture.h"

// Painting under the mouse on the sample pair: what a press, drag and release queue, what the
// queue then paints, and how many undo steps it makes.

TEST_F(TDispatchTest, BrushStrokeIsOneUndoStepAndPaintsOnlyUnderTheStroke) {
    // Depth 3 is the value the stroke pixels are then checked for.
    KonstTool(3);
    Dm->SetAktTool(ttool_Pinsel);
    ASSERT_EQ(Dm->MouseUsage(), muse_PinselMove);
    const Bitmap32 before = Dm->Tiefenmap();

    Press(400, 200);
    EXPECT_EQ(Dm->MouseUsage(), muse_PinselDraw);
    for (int x = 410; x <= 480; x += 10)
        Move(x, 200);
    Release(480, 200);
    Dm->WorkOffQueue();

    EXPECT_EQ(Dm->MouseUsage(), muse_PinselMove);
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    // Brush size 8 around y = 200 from x = 400 to 480.
    const TRect changed = ChangedArea(before, Dm->Tiefenmap());
    // The intersection equals the changed area only if that area lies wholly inside the allowed
    // box, which reaches 4 pixels beyond the stroke on each side.
    EXPECT_EQ(IntersectRect(changed, TRect{396, 196, 484, 204}), changed)
        << changed.Left << "," << changed.Top << "," << changed.Right << "," << changed.Bottom;
    // Move events are 10 apart, so a sample every 5 pixels would catch a stroke drawn as separate
    // dots.
    for (int x = 400; x <= 480; x += 5)
        EXPECT_EQ(DepthAt(x, 200), 3) << "a gap in the stroke at x = " << x;

    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before)) << "one undo takes back the whole stroke";
    Action("ActionRedo")->trigger();
    EXPECT_EQ(DepthAt(440, 200), 3);
}

TEST_F(TDispatchTest, LineClicksDrawOneSegmentEachUntilARightClick) {
    KonstTool(7);
    Dm->SetAktTool(ttool_Linie);
    const Bitmap32 before = Dm->Tiefenmap();

    Click(100, 300);
    Dm->WorkOffQueue();
    EXPECT_EQ(Dm->MouseUsage(), muse_LineDraw);
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before)) << "the first click only starts the line";

    Move(200, 300, Qt::NoButton);
    Click(200, 300);
    Dm->WorkOffQueue();
    // After the segment from 100,300 to 200,300, 150,300 is painted; 200,350 is not painted until
    // the next segment.
    EXPECT_EQ(DepthAt(150, 300), 7);
    EXPECT_NE(DepthAt(200, 350), 7);
    const Bitmap32 oneSegment = Dm->Tiefenmap();

    Move(200, 400, Qt::NoButton);
    Click(200, 400);
    Dm->WorkOffQueue();
    EXPECT_EQ(DepthAt(200, 350), 7) << "the second segment starts at the second click";
    EXPECT_NE(DepthAt(150, 350), 7);

    // After the right click, 275,450 lies between the right-click point and the next click, so it
    // stays unpainted.
    Click(250, 450, Qt::RightButton);
    EXPECT_EQ(Dm->MouseUsage(), muse_LineMove);
    Move(300, 450, Qt::NoButton);
    Click(300, 450);
    Dm->WorkOffQueue();
    EXPECT_NE(DepthAt(275, 450), 7) << "after the right click the next click starts anew";

    // The click after the right click only starts a new line, so the last undo step is the second
    // segment.
    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(oneSegment)) << "each segment is one undo step";
}

TEST_F(TDispatchTest, DigitKeyPressMovesThePointUnlessItIsLocked) {
    const struct {
        bool Locked;
        bool Paints;
        TToolTypes ToolAfter;
    } cases[] = {{false, false, ttool_Messen}, {true, true, ttool_Pinsel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locked ? "locked" : "free");
        KonstTool(3);
        Dm->SetAktTool(ttool_Pinsel);
        TMesspunktData* p3 = Dm->MesspunktList().Messpunkt(tmp_MP3);
        p3->SetEditLocked(c.Locked);
        // The point is hidden first so the test can show the move makes it visible again.
        p3->SetVisible(false);
        const TFloatPoint old = p3->Position();
        const Bitmap32 before = Dm->Tiefenmap();

        EXPECT_FALSE(D().KeyDown(Qt::Key_3)) << "digits stay with the focused control";
        Press(300, 310);
        Release(300, 310);
        D().KeyUp(Qt::Key_3);
        Dm->WorkOffQueue();

        EXPECT_EQ(!Dm->Tiefenmap().SamePixels(before), c.Paints);
        EXPECT_EQ(Dm->AktTool(), c.ToolAfter);
        if (c.Locked) {
            EXPECT_EQ(p3->Position(), old);
        } else {
            EXPECT_EQ(p3->Position(), (TFloatPoint{300, 310}));
            EXPECT_TRUE(p3->Visible());
            EXPECT_EQ(p3->Tiefe(), DepthAt(300, 310));
        }
        // The lock and the tool are reset so the next case starts the same way.
        p3->SetEditLocked(false);
        Dm->SetAktTool(ttool_Hand);
    }
}

// The press that moves a point by its digit key grabs it as a press on its handle would: the
// drag carries it on, and the release gives it its depth and one undo step.
TEST_F(TDispatchTest, DigitKeyPressGrabsThePointForTheDrag) {
    KonstTool(3);
    Dm->SetAktTool(ttool_Pinsel);
    TMesspunktData* p3 = Dm->MesspunktList().Messpunkt(tmp_MP3);
    const TFloatPoint old = p3->Position();
    D().KeyDown(Qt::Key_3);
    Press(300, 310);
    EXPECT_EQ(Dm->MouseUsage(), muse_MP3_Move);
    // The key is released before the drag, yet the grab holds.
    D().KeyUp(Qt::Key_3);
    Move(400, 420);
    Release(500, 520);
    Dm->WorkOffQueue();
    // The point ends at the release position, not at the last move.
    EXPECT_EQ(p3->Position(), (TFloatPoint{500, 520}));
    EXPECT_EQ(p3->Tiefe(), DepthAt(500, 520));
    EXPECT_EQ(Dm->MouseUsage(), muse_MP3);
    Action("ActionUndo")->trigger();
    EXPECT_EQ(p3->Position(), old) << "the move is one undo step";
}

TEST_F(TDispatchTest, ShiftOrCtrlDragResizesThePenAndPutsThePointerBack) {
    const struct {
        TToolTypes Tool;
        Qt::KeyboardModifiers Mods;
        int Start;
        double Up; // view pixels upwards
        int Expected;
        TMouseUsage After;
    } cases[] = {
        {ttool_Pinsel, Qt::ShiftModifier, 50, 10, 60, muse_PinselMove},
        {ttool_Pinsel, Qt::ControlModifier, 395, 10, 400, muse_PinselMove},
        {ttool_Pinsel, Qt::ShiftModifier, 5, -10, 1, muse_PinselMove},
        {ttool_Linie, Qt::ShiftModifier, 20, 4, 24, muse_LineMove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TToolTypesToText(c.Tool).toStdString());
        Dm->SetAktTool(c.Tool);
        Dm->PinselData().SetSize(c.Start);
        const Bitmap32 before = Dm->Tiefenmap();
        const QPointF start(200, 200);
        Host.PointerPositions.clear();
        PressView(start, Qt::LeftButton, c.Mods);
        EXPECT_EQ(Dm->MouseUsage(), muse_PinselSize);
        // Two moves, half way and then all the way up, before the release.
        MoveView(start - QPointF(0, c.Up / 2), Qt::LeftButton, c.Mods);
        MoveView(start - QPointF(0, c.Up), Qt::LeftButton, c.Mods);
        ReleaseView(start - QPointF(0, c.Up), Qt::LeftButton, c.Mods);
        Dm->WorkOffQueue();

        EXPECT_EQ(Dm->PinselData().Size(), c.Expected);
        EXPECT_EQ(Dm->PinselMask().PinselSize(), c.Expected) << "the stamp follows the brush";
        // The pointer is put back exactly once, to where the press was.
        ASSERT_EQ(Host.PointerPositions.size(), 1u);
        EXPECT_EQ(Host.PointerPositions.back(), start);
        EXPECT_EQ(Dm->MouseUsage(), c.After);
        EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before)) << "resizing paints nothing";
        Dm->SetAktTool(ttool_Hand);
    }
}

TEST_F(TDispatchTest, MiddleDragPansWithATemporaryHandExceptWithThePipette) {
    Dm->SetAktTool(ttool_Pinsel);
    const Bitmap32 before = Dm->Tiefenmap();
    PressView({100, 100}, Qt::MiddleButton);
    EXPECT_EQ(Dm->AktTool(), ttool_Hand);
    EXPECT_EQ(Dm->MouseUsage(), muse_ViewMove);
    MoveView({130, 110}, Qt::MiddleButton);
    MoveView({125, 90}, Qt::MiddleButton);
    ReleaseView({125, 90}, Qt::MiddleButton);
    // Each scroll is the step from the previous position: 100,100 to 130,110, then to 125,90.
    EXPECT_EQ(Host.Scrolls, (std::vector<QPointF>{{30, 10}, {-5, -20}}));
    EXPECT_EQ(Dm->AktTool(), ttool_Pinsel);
    EXPECT_EQ(Dm->MouseUsage(), muse_PinselMove);
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before));

    // Not while the brush draws, and never with the pipette.
    PressView({100, 100}, Qt::LeftButton);
    PressView({100, 100}, Qt::MiddleButton);
    EXPECT_EQ(Dm->AktTool(), ttool_Pinsel);
    ReleaseView({100, 100}, Qt::MiddleButton);
    ReleaseView({100, 100}, Qt::LeftButton);
    // Choosing the pipette usage also makes the pipette the current tool.
    Dm->SetMouseUsageTiefe(museti_Pipette_EinzT);
    ASSERT_EQ(Dm->AktTool(), ttool_Pipette);
    Host.Scrolls.clear();
    PressView({100, 100}, Qt::MiddleButton);
    MoveView({140, 100}, Qt::MiddleButton);
    ReleaseView({140, 100}, Qt::MiddleButton);
    EXPECT_TRUE(Host.Scrolls.empty());
    EXPECT_EQ(Dm->AktTool(), ttool_Pipette);
}

TEST_F(TDispatchTest, HandToolPansWithTheLeftButton) {
    Action("ActionToolHand")->trigger();
    PressView({50, 50});
    MoveView({60, 45}, Qt::LeftButton);
    ReleaseView({60, 45});
    // The left drag from 50,50 to 60,45 gives one scroll step, and the hand stays the tool.
    EXPECT_EQ(Host.Scrolls, (std::vector<QPointF>{{10, -5}}));
    EXPECT_EQ(Dm->AktTool(), ttool_Hand);
    EXPECT_EQ(Dm->MouseUsage(), muse_None);
}
