/*
 * Tests of the dispatch's tool state. They cover the mouse usage each tool starts in and the tool
 * and usage that hand, plane and pipette remember. They check the rules that keep the pipette
 * target (MouseUsageTiefe) on a constant slot of the tool or of the edited plane, or clear it. A
 * target comes in a plain form and an armed "T" form; arming selects the pipette tool and
 * disarming hands back the tool it replaced. Further tests cover reading depth off the depth
 * strip, picking into slots, dragging and locking measuring points, the Alt mask-mode swap, tool
 * commands, edge fillers and the status bar.
 */
#include "DispatchFixture.h"

#include "editor/ControllerMaskHost.h"
#include "editor/DepthPicking.h"
#include "editor/ToolActions.h"
#include "model/EbeneData.h"
#include "texts/Text.h"

// The tool, usage and pipette-target rules, the pipette, the measuring tool and the tool
// commands, on the sample pair.

TEST_F(TDispatchTest, EachToolStartsInItsOwnUsage) {
    // Before is the usage set while another tool is current. Some tools keep it (the line tool's
    // second point, the mask polygon, the pipette over the mask frame), others start their own
    // usage or fall to none.
    const struct {
        TToolTypes Tool;
        TMouseUsage Before;
        TMouseUsage After;
    } cases[] = {
        {ttool_Messen, muse_None, muse_MPMove},
        {ttool_Pinsel, muse_None, muse_PinselMove},
        {ttool_Linie, muse_None, muse_LineMove},
        {ttool_Linie, muse_LineMove2, muse_LineMove2},
        {ttool_Ebene, muse_None, muse_Punkt},
        {ttool_Pipette, muse_MaskeRahmen, muse_MaskeRahmen},
        {ttool_MaskierePolygon, muse_MaskePolygon, muse_MaskePolygon},
        {ttool_MaskierePolygon, muse_PinselMove, muse_None},
        {ttool_MaskierePinsel, muse_None, muse_MaskePinselMove},
        {ttool_MaskiereLinie, muse_MaskeLinie, muse_MaskeLinie},
        {ttool_MaskiereLinie, muse_None, muse_MaskeLinieMove},
        {ttool_MaskiereMagnet, muse_None, muse_MaskeMagnetMove},
        {ttool_MaskiereWizard, muse_PinselMove, muse_None},
        {ttool_Hand, muse_PinselMove, muse_None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TToolTypesToText(c.Tool).toStdString());
        // Each case starts from the mask frame tool, so the usage set next belongs to a tool other
        // than the one being selected.
        Dm->SetAktTool(ttool_MaskiereRahmen);
        Dm->SetMouseUsage(c.Before);
        Dm->SetAktTool(c.Tool);
        EXPECT_EQ(Dm->AktTool(), c.Tool);
        EXPECT_EQ(Dm->MouseUsage(), c.After);
        EXPECT_EQ(Host.CursorUsage, c.After) << "the pointer shape follows the usage";
    }
}

TEST_F(TDispatchTest, HandPlaneAndPipetteRememberTheToolTheyReplace) {
    Dm->SetAktTool(ttool_Linie);
    Dm->SetMouseUsage(muse_LineMove2);
    // Switching to the hand stores the line tool together with its second-point usage.
    Dm->SetAktTool(ttool_Hand);
    EXPECT_EQ(Dm->SavedTool(), ttool_Linie);
    EXPECT_EQ(Dm->SavedMouseUsage(), muse_LineMove2);
    Dm->SetAktTool(ttool_Pinsel);
    EXPECT_EQ(Dm->SavedTool(), ttool_Linie) << "only the hand, plane and pipette remember";

    // Arming the pipette selects it; disarming hands back tool and usage.
    Dm->SetMouseUsageTiefe(museti_Pipette_EinzT);
    EXPECT_EQ(Dm->AktTool(), ttool_Pipette);
    EXPECT_EQ(Dm->MouseUsage(), muse_Pipette_EinzT);
    Dm->SetMouseUsageTiefe(museti_Pipette_Einz);
    EXPECT_EQ(Dm->AktTool(), ttool_Pinsel);
    EXPECT_EQ(Dm->MouseUsage(), muse_PinselMove);

    // Leaving the armed usage otherwise only disarms the target.
    Dm->SetMouseUsageTiefe(museti_Pipette_SubtT);
    Dm->SetMouseUsage(muse_None);
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_Subt);
}

TEST_F(TDispatchTest, PipetteTargetStaysOnAConstantOfTheTool) {
    TToolData* t = Dm->AktToolData();
    ASSERT_NE(t, nullptr);
    TEbeneData* swivel = t->SwivelEbeneData();
    ASSERT_NE(swivel, nullptr);
    // A is the source of the set slot in fill mode and of the minuend slot otherwise, and B is the
    // subtrahend's source. After is what the update leaves from Before. For example, "plane minus
    // constant" moves a minuend target to the subtrahend, the only constant slot left.
    const struct {
        const char* Name;
        TToolFillModus Mode;
        TToolFillValueScr A, B; // Einz or Minu, Subt
        TEbenenPunktValueSrc SwivelB;
        TMouseUsageTiefe Before;
        TMouseUsageTiefe After;
    } cases[] = {
        {"set constant", tfm_Fill, tfvs_Konst, tfvs_Konst, eps_TMap, museti_None,
         museti_Pipette_Einz},
        {"set keeps armed", tfm_Fill, tfvs_Konst, tfvs_Konst, eps_TMap, museti_Pipette_EinzT,
         museti_Pipette_EinzT},
        {"set plane", tfm_Fill, tfvs_Ebene, tfvs_Konst, eps_TMap, museti_Pipette_Einz, museti_None},
        {"plane minus constant", tfm_Move, tfvs_Ebene, tfvs_Konst, eps_TMap, museti_Pipette_Minu,
         museti_Pipette_Subt},
        {"both constant keep", tfm_Move, tfvs_Konst, tfvs_Konst, eps_TMap, museti_Pipette_Subt,
         museti_Pipette_Subt},
        {"both constant", tfm_Move, tfvs_Konst, tfvs_Konst, eps_TMap, museti_Pipette_Einz,
         museti_Pipette_Minu},
        {"constant minus point", tfm_Move, tfvs_Konst, tfvs_MP2, eps_TMap, museti_Pipette_Subt,
         museti_Pipette_Minu},
        {"no constant", tfm_Move, tfvs_MP1, tfvs_Ebene, eps_TMap, museti_Pipette_Minu, museti_None},
        {"swivel point B", tfm_Swiv, tfvs_Konst, tfvs_Konst, eps_Konst, museti_Pipette_Minu,
         museti_Pipette_Swiv_B},
        {"swivel without constant", tfm_Swiv, tfvs_Konst, tfvs_Konst, eps_TMap,
         museti_Pipette_Swiv_A, museti_None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        t->SetFillMode(c.Mode);
        t->SetValueSrc(c.Mode == tfm_Fill ? dfms_Einz : dfms_Minu, c.A);
        t->SetValueSrc(dfms_Subt, c.B);
        swivel->SetPunktValueSrc(ebp_B, c.SwivelB);
        // The target is stored through the field setter and then re-evaluated, so the result
        // depends on the slot sources set just above.
        Dm->SetMouseUsageTiefeField(c.Before);
        Dm->UpdateMouseUsageTiefe();
        EXPECT_EQ(Dm->MouseUsageTiefe(), c.After);
    }
}

TEST_F(TDispatchTest, PlaneTargetsFollowTheEditedPlane) {
    TEbeneData plane(QStringLiteral("Ebene"));
    // While edit exists, the plane is the one being edited and targets refer to its points.
    const TEditedPlane edit(*Dm, plane);
    Dm->SetMouseUsageTiefeField(museti_Pipette_Einz);
    Dm->UpdateMouseUsageTiefe();
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_None) << "no point of the plane is constant";

    plane.SetPunktValueSrc(ebp_C, eps_Konst);
    Dm->UpdateMouseUsageTiefe();
    // Once C is constant the target moves to C, and the pipette tool is selected.
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_Ebene_C);
    EXPECT_EQ(Dm->AktTool(), ttool_Pipette);

    plane.SetPunktValueSrc(ebp_B, eps_Konst);
    Dm->SetMouseUsageTiefe(museti_Pipette_Ebene_BT);
    Dm->UpdateMouseUsageTiefe();
    // With B also constant, an armed B target is kept rather than moved to C.
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_Ebene_BT) << "an armed constant point stays";
}

TEST(DepthStrip, ReadsBetweenRowsToA256thOfARow) {
    const TDepthPicking::TStripColumn& column = TDepthPicking::StripColumn();
    const struct {
        double Y;
        int Depth;
    } cases[] = {
        {0, 0},       {1, 1},     {2, 1},        {399, 200},     {400, 200},
        {400.5, 200}, {401, 201}, {0.5, 0},      {508.5, 254},   {509, 255},
        {-7, 0},      {900, 255}, {398.75, 200}, {1.0 / 256, 0}, {0.75, 1},
    };
    // Positions beyond either end clamp: −7 gives 0 and 900 gives 255.
    for (const auto& c : cases)
        EXPECT_EQ(TDepthPicking::StripTiefeAt(column, c.Y), c.Depth) << "y = " << c.Y;
    // Two rows 0 and 100 mixed: a quarter of the way gives 25.
    const std::uint8_t ramp[] = {0, 100};
    EXPECT_EQ(TDepthPicking::StripTiefeAt(ramp, 0.25), 25);
    EXPECT_EQ(TDepthPicking::StripTiefeAt(ramp, 1.0 / 512), 0) << "halves of 1/256 go to even";
}

TEST_F(TDispatchTest, PickingFromTheStripWritesTheTargetedConstant) {
    TEbeneData plane(QStringLiteral("Ebene"));
    plane.SetPunktValueSrc(ebp_B, eps_Konst);
    {
        const TEditedPlane edit(*Dm, plane);
        Dm->SetMouseUsageTiefe(museti_Pipette_Ebene_B);
        // On the strip, y = 400 reads 200, as in the strip table above, and goes into point B's
        // constant because the target is plane point B.
        D().ImageTiefeMouseDown(Qt::LeftButton, 400);
        D().ImageTiefeMouseUp(Qt::LeftButton);
        EXPECT_EQ(plane.PunktKonstVal(ebp_B), 200);
    }

    // A tool slot; a locked tool takes nothing.
    TToolData* t = Dm->AktToolData();
    t->SetFillMode(tfm_Fill);
    t->SetValueSrc(dfms_Einz, tfvs_Konst);
    Dm->SetMouseUsageTiefe(museti_Pipette_EinzT);
    // y = 100 gives 50 in the set slot; after locking, a press at y = 300 leaves the 50 in place.
    D().ImageTiefeMouseDown(Qt::LeftButton, 100);
    EXPECT_EQ(t->FillWert(dfms_Einz), 50);
    t->SetEditLocked(true);
    D().ImageTiefeMouseDown(Qt::LeftButton, 300);
    EXPECT_EQ(t->FillWert(dfms_Einz), 50);
}

TEST_F(TDispatchTest, PipetteClickPicksTheDepthUnderThePointer) {
    TToolData* t = Dm->AktToolData();
    t->SetFillMode(tfm_Move);
    t->SetValueSrc(dfms_Minu, tfvs_Konst);
    t->SetValueSrc(dfms_Subt, tfvs_Konst);
    // As the tool panel does after each edit.
    Dm->UpdateMouseUsageTiefe();
    Dm->UpdateActions();
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_Minu);
    // Triggering a slot's pipette arms it and selects the pipette tool; triggering it again
    // disarms it back to a plain target.
    Action("ActionToolPipette_Subt")->trigger();
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_SubtT);
    EXPECT_EQ(Dm->AktTool(), ttool_Pipette);
    EXPECT_EQ(Action("ActionToolPipette_Subt")->property("PipetteState").toInt(),
              TToolActions::PipetteArmed);
    // Move mode doesn't use the set slot, so its pipette is disabled.
    EXPECT_FALSE(Action("ActionToolPipette_Einz")->isEnabled()) << "the set slot is unused";

    const Bitmap32 before = Dm->Tiefenmap();
    // The click writes the depth under the pointer into the subtrahend and paints nothing.
    Click(640, 500);
    Dm->WorkOffQueue();
    EXPECT_EQ(t->FillWert(dfms_Subt), DepthAt(640, 500));
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before));

    Action("ActionToolPipette_Subt")->trigger();
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_Subt);
    EXPECT_EQ(Action("ActionToolPipette_Subt")->property("PipetteState").toInt(),
              TToolActions::PipetteTarget);
}

TEST_F(TDispatchTest, ArmingTheOtherToolPipetteSendsTheNextPickThere) {
    TToolData* t = Dm->AktToolData();
    t->SetFillMode(tfm_Move);
    t->SetValueSrc(dfms_Minu, tfvs_Konst);
    t->SetValueSrc(dfms_Subt, tfvs_Konst);
    // The values 1 and 2 mark the slots, so the pick shows which of them received it.
    t->SetFillWert(dfms_Minu, 1);
    t->SetFillWert(dfms_Subt, 2);
    Dm->SetAktTool(ttool_Pinsel);
    Dm->UpdateMouseUsageTiefe();
    Dm->UpdateActions();

    // Arming the minuend after the subtrahend moves the armed target, and the pipette usage with
    // it.
    Action("ActionToolPipette_Subt")->trigger();
    Action("ActionToolPipette_Minu")->trigger();
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_MinuT);
    EXPECT_EQ(Dm->MouseUsage(), muse_Pipette_MinuT);
    EXPECT_EQ(Action("ActionToolPipette_Minu")->property("PipetteState").toInt(),
              TToolActions::PipetteArmed);
    Click(640, 500);
    Dm->WorkOffQueue();
    EXPECT_EQ(t->FillWert(dfms_Minu), DepthAt(640, 500));
    EXPECT_EQ(t->FillWert(dfms_Subt), 2) << "the first pipette's slot keeps its value";

    // Disarming to no target at all hands the brush back and keeps no target.
    Dm->SetMouseUsageTiefe(museti_None);
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_None);
    EXPECT_EQ(Dm->AktTool(), ttool_Pinsel);
}

TEST_F(TDispatchTest, SwitchingAnArmedPipettesPresetToSwivelEndsThePipette) {
    TToolData* t = Dm->AktToolData();
    TEbeneData* swivel = t->SwivelEbeneData();
    ASSERT_NE(swivel, nullptr);
    const struct {
        TEbenenPunktValueSrc SwivelB;
        TMouseUsageTiefe After;
    } cases[] = {{eps_Konst, museti_Pipette_Swiv_B}, {eps_TMap, museti_None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SwivelB == eps_Konst ? "point B constant" : "no constant point");
        // A and C stay non-constant, so point B alone decides whether the swivel offers a target.
        swivel->SetPunktValueSrc(ebp_A, eps_TMap);
        swivel->SetPunktValueSrc(ebp_B, c.SwivelB);
        swivel->SetPunktValueSrc(ebp_C, eps_TMap);
        t->SetFillMode(tfm_Move);
        t->SetValueSrc(dfms_Minu, tfvs_Konst);
        Dm->SetAktTool(ttool_Pinsel);
        Dm->UpdateMouseUsageTiefe();
        Dm->SetMouseUsageTiefe(museti_Pipette_MinuT);
        ASSERT_EQ(Dm->AktTool(), ttool_Pipette);

        // The switch to swivel ends the armed pipette in both cases: the target moves to B or to
        // none, and the brush returns.
        t->SetFillMode(tfm_Swiv);
        Dm->UpdateMouseUsageTiefe();
        EXPECT_EQ(Dm->MouseUsageTiefe(), c.After);
        EXPECT_EQ(Dm->AktTool(), ttool_Pinsel) << "the brush is handed back";
        EXPECT_EQ(Dm->MouseUsage(), muse_PinselMove);
        // Each case ends on the hand, so the next case's brush selection is a real tool switch.
        Dm->SetAktTool(ttool_Hand);
    }
}

TEST_F(TDispatchTest, DraggingAPointSetsPositionAndDepthAsOneUndoStep) {
    TMesspunktData* p2 = Dm->MesspunktList().Messpunkt(tmp_MP2);
    Action("Action_MP2_View")->trigger();
    ASSERT_TRUE(p2->Visible());
    EXPECT_TRUE(Action("Action_MP2_View")->isChecked());
    const TFloatPoint start = p2->Position();
    Dm->SetAktTool(ttool_Pinsel);

    // A press on the handle selects the measuring tool and grabs the point.
    Press(start.X + 4, start.Y - 4);
    EXPECT_EQ(Dm->AktTool(), ttool_Messen);
    EXPECT_EQ(Dm->MouseUsage(), muse_MP2_Move);
    Move(500, 420);
    Move(700, 600);
    Release(700, 600);
    Dm->WorkOffQueue();
    EXPECT_EQ(p2->Position(), (TFloatPoint{700, 600}));
    // Both the depth and the move depth follow the drop point; a single undo restores the start
    // position.
    EXPECT_EQ(p2->Tiefe(), DepthAt(700, 600));
    EXPECT_EQ(p2->TiefeMove(), DepthAt(700, 600));
    EXPECT_EQ(Dm->MouseUsage(), muse_MP2);

    Action("ActionUndo")->trigger();
    EXPECT_EQ(p2->Position(), start);

    // A locked point's handle is not found.
    Action("Action_MP2_Lock")->trigger();
    EXPECT_TRUE(p2->EditLocked());
    Dm->SetAktTool(ttool_Hand);
    // Pressing on the locked point's own position finds no handle, and the hand stays current.
    Press(start.X, start.Y);
    EXPECT_EQ(Dm->AktTool(), ttool_Hand);
}

TEST_F(TDispatchTest, AltSwapsTheMaskModeWhileHeld) {
    // Holding Alt turns Add into Sub in the checked action and in the cursor mode; releasing it
    // restores Add.
    Action("ActionMaskModusAdd")->trigger();
    EXPECT_TRUE(D().KeyDown(Qt::Key_Alt)) << "Alt never reaches the menu bar";
    EXPECT_TRUE(Action("ActionMaskModusSub")->isChecked());
    EXPECT_EQ(Host.CursorMode, medmo_Sub);
    EXPECT_TRUE(D().KeyUp(Qt::Key_Alt));
    EXPECT_TRUE(Action("ActionMaskModusAdd")->isChecked());
    EXPECT_EQ(Host.CursorMode, medmo_Add);
}

TEST_F(TDispatchTest, ToolCommandsSelectToolsAndBrushShapes) {
    const struct {
        const char* Action;
        TToolTypes Tool;
    } cases[] = {{"ActionPinsel", ttool_Pinsel},
                 {"ActionMessen", ttool_Messen},
                 {"ActionLinie", ttool_Linie},
                 {"ActionToolHand", ttool_Hand}};
    for (const auto& c : cases) {
        Action(c.Action)->trigger();
        EXPECT_EQ(Dm->AktTool(), c.Tool) << c.Action;
        EXPECT_TRUE(Action(c.Action)->isChecked()) << c.Action;
    }
    EXPECT_FALSE(Action("ActionEbene")->isEnabled()) << "no plane is being edited";
    Action("ActionPinselFormEckig")->trigger();
    EXPECT_EQ(Dm->PinselData().Form(), tpf_Eckig);
    EXPECT_TRUE(Action("ActionPinselFormEckig")->isChecked());
    Action("ActionPinselFormRund")->trigger();
    EXPECT_EQ(Dm->PinselData().Form(), tpf_Rund);
}

TEST_F(TDispatchTest, EdgeFillersNeedAnActiveMaskAndFallBackToTheHand) {
    // Edge fillers stay disabled until the mask is active, here through the rectangle from 300 to
    // 700 added as mask shape.
    EXPECT_FALSE(Action("ActionEdgefillersL_")->isEnabled());
    Dm->MaskHost().SetMaskPoly(RectPolygon(300, 300, 700, 700));
    Dm->MaskOperations().ApplyMaskShape(medmo_Add, true, 0);
    ASSERT_TRUE(Dm->MaskeAktiv());
    ASSERT_TRUE(Action("ActionEdgefillersL_")->isEnabled());

    Action("ActionEdgefillersL_")->trigger();
    EXPECT_EQ(Dm->AktTool(), ttool_EdgefillersL_);
    EXPECT_EQ(Dm->MouseUsage(), muse_EdgefillersL_);
    EXPECT_EQ(Action("ActionFlyoutEdgefillers")->text(), Action("ActionEdgefillersL_")->text());
    EXPECT_TRUE(Action("ActionFlyoutEdgefillers")->isChecked());

    // A stroke along the outline is one undo step.
    const Bitmap32 before = Dm->Tiefenmap();
    // The press on the rectangle's left edge enters the drawing usage. The moves run down x = 301
    // to y = 600, and the change must stay between x 250 and 350.
    Press(300, 400);
    EXPECT_EQ(Dm->MouseUsage(), muse_EdgefillersL_Draw);
    for (int y = 410; y <= 600; y += 10)
        Move(301, y);
    Release(301, 600);
    Dm->WorkOffQueue();
    EXPECT_EQ(Dm->MouseUsage(), muse_EdgefillersL_);
    const TRect changed = ChangedArea(before, Dm->Tiefenmap());
    EXPECT_FALSE(changed.IsEmpty());
    EXPECT_TRUE(changed.Left >= 250 && changed.Right <= 350) << "only along the outline";
    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before));

    // With overlay and frame both off, the edge-filler tool falls back to the hand and its actions
    // are disabled.
    Action("ActionMaskeOverlay")->setChecked(false);
    Action("ActionMaskeRahmen")->trigger(); // both off: the mask stops being active
    EXPECT_EQ(Dm->AktTool(), ttool_Hand);
    EXPECT_FALSE(Action("ActionFlyoutEdgefillers")->isChecked());
    EXPECT_FALSE(Action("ActionEdgefillersLR")->isEnabled());
}

TEST_F(TDispatchTest, StatusBarShowsThePixelUnderThePointer) {
    // The fractional position is read as pixel (12, 30) for depth, status text and image color;
    // leaving the image shows −1 and "---".
    Move(12.7, 30.2, Qt::NoButton);
    EXPECT_EQ(Host.MouseStatus.Tiefe, DepthAt(12, 30));
    EXPECT_EQ(Host.MouseStatus.Maus,
              FormatText(t_StatusMaus, {"12", "30", QString::number(DepthAt(12, 30))}));
    EXPECT_EQ(Host.MouseStatus.BildColor, Dm->Monobild().Pixel(12, 30));
    D().ImageMouseLeave();
    EXPECT_EQ(Host.MouseStatus.Tiefe, -1);
    EXPECT_EQ(Host.MouseStatus.Maus, FormatText(t_StatusMaus, {"---", "---", "---"}));
}
