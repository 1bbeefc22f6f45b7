/*
 * Tests plane editing from the tool panel's slots through named actions: adding and duplicating
 * planes under unique names, and refusing deletes of the only plane or a plane used twice. While
 * an edit runs, every slot of the working tool points at the edit copy. On leaving, the plane is
 * asked about before the tool, and point constants come from the pipette or a measurement point.
 * Dialogs are answered through scripted Inputs and Answers, and the questions asked are read back.
 */
#include "PanelFixture.h"

#include "editor/ToolDispatch.h"
#include "texts/Text.h"

// Plane editing from the tool panel's slots, with the visible part of the picture fixed.
class TEbenePanelTest : public TPanelTest {
protected:
    void SetUp() override {
        TPanelTest::SetUp();
        // With this rect a new plane gets C at half width and a fifth of the height, (200, 60),
        // and A and B at a quarter and three quarters of the width at four fifths of the height.
        P().SetVisibleImageRect([] { return TFloatRect{0, 0, 400, 300}; });
    }
    TEbeneData* Plane(int i) { return Dm->EbeneList().Ebene(i); }
    TEbeneData& EditCopy() { return E().EbeneData(); }
    // A plane of the list named `name`, appended.
    TEbeneData* AddPlane(const QString& name) {
        TEbeneData* p = Dm->EbeneList().New();
        p->SetName(name);
        return p;
    }
    void SetPunktKonst(TEbenenPunkt p, int wert) {
        // Keeps the point's offset and AdjustDuringFilling from its current display and switches
        // only its source to the given constant.
        const auto a = E().Punkt(p).Anzeige();
        E().Punkt(p).Change({eps_Konst, double(wert), double(a.Offset), a.AdjustDuringFilling});
    }
};

TEST_F(TEbenePanelTest, NewPlaneIsNamedAfterToolAndSlotAndPlacedInTheVisiblePart) {
    Copy().SetName("Dach");
    // Takes the name a new minuend plane would get, so the suggestion moves on to "Dach Minuend
    // (1)".
    AddPlane("Dach Minuend");
    T().EditEnd(er_Accept);
    // The tool active before the add; it must come back after OK.
    Dm->SetAktTool(ttool_Pinsel);
    const int count = Dm->EbeneList().Count();

    Dialogs.Inputs = {"Dach Minuend (1)"};
    // Slot 1 is the minuend slot: the edit view becomes tev_Ebene_Minu and the accepted plane
    // lands in dfms_Minu.
    Action("ActionEbeneAdjust_1_Add")->trigger();
    EXPECT_EQ(Dialogs.Defaults, QStringList{"Dach Minuend (1)"});
    ASSERT_TRUE(E().IsEdit());
    // OrgData is null because the plane exists only in the edit copy.
    EXPECT_EQ(E().OrgData(), nullptr);
    EXPECT_EQ(Dm->EbeneList().Count(), count) << "the new plane lives in the copy only";
    EXPECT_EQ(Dm->ToolEditView(), tev_Ebene_Minu);
    EXPECT_EQ(Dm->AktTool(), ttool_Ebene);
    EXPECT_EQ(EditCopy().PunktPosition(ebp_C), (TFloatPoint{200, 60}));
    EXPECT_EQ(EditCopy().PunktPosition(ebp_A), (TFloatPoint{100, 240}));
    EXPECT_EQ(EditCopy().PunktPosition(ebp_B), (TFloatPoint{300, 240}));
    EXPECT_TRUE(Action("ActionEbeneAdjust_OK")->isEnabled()) << "a new plane can be accepted";
    EXPECT_EQ(Action("ActionEbeneAdjust_Cancel")->text(), Txt(t_Verwerfen));
    EXPECT_EQ(P().HandleEbene(), &EditCopy());
    const QString newId = EditCopy().EbeneID();
    EXPECT_EQ(Dm->EbeneList().IndexOfEbeneID(newId), -1) << "a new EbeneID";

    // Accepting appends the copy under its new ID, selects it, puts it into the minuend slot and
    // returns to the tool view and the earlier tool.
    Action("ActionEbeneAdjust_OK")->trigger();
    ASSERT_EQ(Dm->EbeneList().Count(), count + 1);
    TEbeneData* added = Plane(count);
    EXPECT_EQ(added->EbeneID(), newId);
    EXPECT_EQ(added->Name(), "Dach Minuend (1)");
    EXPECT_EQ(Dm->EbeneList().ItemEbene(), added);
    EXPECT_EQ(Copy().EbeneID(dfms_Minu), newId) << "the slot takes the new plane";
    EXPECT_TRUE(T().Changed());
    EXPECT_EQ(Dm->ToolEditView(), tev_Tool);
    EXPECT_EQ(Dm->AktTool(), ttool_Pinsel) << "the tool of before comes back";
    EXPECT_FALSE(E().IsEdit());
    EXPECT_EQ(Copy().EbeneData(dfms_Minu), added) << "the slots left the copy";
    EXPECT_EQ(P().HandleEbene(), nullptr);
}

TEST_F(TEbenePanelTest, CancelledNameLeavesThePlaneListUnchanged) {
    Dm->SetAktTool(ttool_Linie);
    const int count = Dm->EbeneList().Count();
    // Both add and duplicate ask for a name first; with no scripted input the dialog counts as
    // cancelled and no edit starts.
    for (const char* action : {"ActionEbeneAdjust_0_Add", "ActionEbeneAdjust_2_Dup"}) {
        SCOPED_TRACE(action);
        Action(action)->trigger(); // no answer: cancelled
        EXPECT_EQ(Dm->EbeneList().Count(), count);
        EXPECT_FALSE(E().IsEdit());
        EXPECT_EQ(Dm->AktTool(), ttool_Linie) << "nothing is edited, the tool stays";
        EXPECT_EQ(EditCopy().EbeneID(), Dm->EbeneList().ItemEbene()->EbeneID())
            << "the panel shows the selected plane";
        EXPECT_EQ(Action("ActionEbeneAdjust_Cancel")->text(), Txt(t_Close));
        Action("ActionEbeneAdjust_Cancel")->trigger();
        EXPECT_EQ(Dm->ToolEditView(), tev_Tool);
        EXPECT_EQ(Dm->AktTool(), ttool_Linie);
    }
}

TEST_F(TEbenePanelTest, DeletingTheOnlyOrASharedPlaneDeletesNothing) {
    // Deleting the single plane is refused with an info message.
    ASSERT_EQ(Dm->EbeneList().Count(), 1);
    const QString only = Plane(0)->Name();
    Action("ActionEbeneAdjust_0_Del")->trigger();
    EXPECT_EQ(Dialogs.Asked, QStringList{FormatText(t_InfoEbene0Del, {only})});
    EXPECT_EQ(Dm->EbeneList().Count(), 1);

    // Minuend and subtrahend of the preset use the same plane.
    TEbeneData* shared = AddPlane("Geteilt");
    AddPlane("Frei");
    auto input = ToolInput();
    input.FillMode = tfm_Move;
    T().Change(input);
    for (int k : {1, 2}) {
        auto e = ValueInput(k);
        e.Src = tfvs_Ebene;
        e.EbeneID = shared->EbeneID();
        T().Value(k).Change(e);
    }
    T().EditEnd(er_Accept);
    Dialogs.Asked.clear();
    Action("ActionEbeneAdjust_1_Del")->trigger();
    EXPECT_EQ(Dialogs.Asked, QStringList{FormatText(t_InfoEbeneUseDel, {"Geteilt"})});
    // The shared plane stays: the opening plane and the two added ones remain.
    EXPECT_EQ(Dm->EbeneList().Count(), 3);
}

TEST_F(TEbenePanelTest, DeletingAPlaneMovesTheSlotToTheNextOne) {
    TEbeneData* first = Plane(0);
    TEbeneData* doomed = AddPlane("Weg");
    TEbeneData* last = AddPlane("Zuletzt");
    auto e = ValueInput(0);
    e.Src = tfvs_Ebene;
    e.EbeneID = doomed->EbeneID();
    T().Value(0).Change(e);
    T().EditEnd(er_Accept);
    // Another preset uses the plane in a slot its mode does not use: it falls back.
    TToolData* other = AddPreset("Anders", 1);
    other->SetEbeneID(dfms_Minu, doomed->EbeneID());
    // Selects the first preset again, whose slot 0 points at the plane to be deleted.
    Dm->ToolList().SetItemIndex(0);
    const QString lastId = last->EbeneID();

    Dialogs.Answers = {TMsgButton::mbYes};
    Action("ActionEbeneAdjust_0_Del")->trigger();
    EXPECT_EQ(Dialogs.Asked, QStringList{FormatText(t_QuestEbeneDel, {"Weg"})});
    ASSERT_EQ(Dm->EbeneList().Count(), 2);
    // The slot moves to the plane after the deleted one, here the last.
    EXPECT_EQ(Copy().EbeneID(dfms_Einz), lastId);
    EXPECT_EQ(Preset()->EbeneID(dfms_Einz), lastId) << "the tool panel accepted";
    EXPECT_FALSE(T().Changed());
    // A slot the mode does not use falls back to the first plane instead of the next one.
    EXPECT_EQ(other->EbeneData(dfms_Minu), first) << "no preset keeps the deleted plane";
    EXPECT_EQ(Dm->ToolList().EbenenUsed(lastId), 1);
}

TEST_F(TEbenePanelTest, DuplicateMarkIsAddedOnce) {
    Plane(0)->SetName("Boden");
    // The mark is appended only when the name does not already carry it after its first character;
    // while a plane of the result's name exists, " (1)" and up is added.
    EXPECT_EQ(E().DuplicateName("Boden"), "Boden (Duplikat)");
    EXPECT_EQ(E().DuplicateName("(Duplikat)"), "(Duplikat) (Duplikat)")
        << "the mark counts only after the first character";
    AddPlane("Boden (Duplikat)");
    EXPECT_EQ(E().DuplicateName("Boden (Duplikat)"), "Boden (Duplikat) (1)");

    Dialogs.Inputs = {"Boden (Duplikat)"};
    const QString sourceId = Copy().EbeneID(dfms_Einz);
    Action("ActionEbeneAdjust_0_Dup")->trigger();
    EXPECT_EQ(Dialogs.Defaults, QStringList{"Boden (Duplikat) (1)"});
    ASSERT_TRUE(E().IsEdit());
    EXPECT_NE(EditCopy().EbeneID(), sourceId);
    EXPECT_EQ(EditCopy().Name(), "Boden (Duplikat) (1)") << "the answer made unique";
}

// While a plane is edited every slot of the working tool resolves to the copy, and a stroke
// paints the copy's depths before anything is accepted; cancelling restores the tool.
TEST_F(TEbenePanelTest, DuringAnEditAllSlotsUseTheCopyAndAStrokePaintsIt) {
    // The fill value 10 is replaced by a plane source on slot 0, so the stroke paints the plane's
    // depth and not 10.
    KonstTool(10);
    auto e = ValueInput(0);
    e.Src = tfvs_Ebene;
    T().Value(0).Change(e);
    T().EditEnd(er_Accept);
    TEbeneData* listPlane = Plane(0);
    Action("ActionEbeneAdjust_0_Edit")->trigger();
    ASSERT_TRUE(E().IsEdit());
    EXPECT_EQ(E().OrgData(), listPlane);
    for (TData_FillmodusSrc slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv})
        EXPECT_EQ(Dm->AktToolData()->EbeneData(slot), &EditCopy()) << int(slot);
    EXPECT_EQ(Action("ActionEbeneAdjust_Cancel")->text(), Txt(t_Close));
    EXPECT_FALSE(Action("ActionEbeneAdjust_OK")->isEnabled());

    // All three points at 123 make the plane flat, so any painted pixel reads 123.
    for (TEbenenPunkt p : {ebp_A, ebp_B, ebp_C})
        SetPunktKonst(p, 123);
    EXPECT_EQ(Action("ActionEbeneAdjust_Cancel")->text(), Txt(t_Verwerfen));
    EXPECT_TRUE(Action("ActionEbeneAdjust_OK")->isEnabled());
    EXPECT_EQ(listPlane->PunktKonstVal(ebp_A), 0) << "nothing reaches the list before accept";
    Stroke({TPoint{20, 15}});
    EXPECT_EQ(DepthAt(20, 15), 123);

    // Cancel drops the copy: the slot points back at the list plane, whose constant never changed.
    Action("ActionEbeneAdjust_Cancel")->trigger();
    EXPECT_EQ(Dm->ToolEditView(), tev_Tool);
    EXPECT_EQ(Dm->AktToolData()->EbeneData(dfms_Einz), listPlane);
    EXPECT_EQ(listPlane->PunktKonstVal(ebp_A), 0);
}

// Leaving while a changed plane is edited asks for the plane, then for the tool, and returns
// to the tool view.
TEST_F(TEbenePanelTest, CloseQueryAsksThePlanePanelFirst) {
    Dm->SetAktTool(ttool_Pinsel);
    SetKonst(0, 17);
    Action("ActionEbeneAdjust_0_Edit")->trigger();
    SetPunktKonst(ebp_B, 200);
    // Yes accepts the plane change, No drops the tool change: the plane keeps 200 and the preset
    // keeps fill value 0.
    Dialogs.Answers = {TMsgButton::mbYes, TMsgButton::mbNo};
    EXPECT_TRUE(Dm->CloseQueryPanels());
    EXPECT_EQ(Dialogs.Asked,
              (QStringList{Txt(t_QuestEbeneChangedYes), Txt(t_QuestToolChangeAccept)}));
    EXPECT_EQ(Plane(0)->PunktKonstVal(ebp_B), 200);
    EXPECT_EQ(Preset()->FillWert(dfms_Einz), 0);
    EXPECT_FALSE(E().IsEdit());
    EXPECT_EQ(Dm->ToolEditView(), tev_Tool);
    EXPECT_EQ(Dm->AktTool(), ttool_Pinsel);
}

// The pipette writes the constant of the edited plane's point; the point panel shows it.
TEST_F(TEbenePanelTest, PipetteIntoAPlanePointShowsInItsPanel) {
    Action("ActionEbeneAdjust_0_Edit")->trigger();
    SetPunktKonst(ebp_B, 5);
    int shown = 0;
    TSubscription listener = E().OnShow.Add([&] { ++shown; });
    Dm->SetMouseUsageTiefe(museti_Pipette_Ebene_B);
    // The pick replaces the constant 5 with 200; the offset is 0 here, so Summe equals it.
    EXPECT_TRUE(Dm->ToolDispatch().Picking().Pick(200));
    EXPECT_EQ(E().Punkt(ebp_B).Anzeige().Konst, 200);
    EXPECT_EQ(E().Punkt(ebp_B).Anzeige().Summe, 200);
    EXPECT_GT(shown, 0);
    listener.Reset();
    EXPECT_TRUE(P().PunktSelected(false, ebp_B) == Dm->CursorAufImageTiefe());
}

// A point that takes its depth from a measurement point follows it.
TEST_F(TEbenePanelTest, PlanePointFollowsItsMeasurementPoint) {
    Action("ActionEbeneAdjust_0_Edit")->trigger();
    const auto a = E().Punkt(ebp_C).Anzeige();
    // Source MP2 with offset 3: the value follows the measurement point's depth and Summe adds the
    // offset, 90 + 3 = 93.
    E().Punkt(ebp_C).Change({eps_MP2, double(a.Konst), 3, true});
    Dm->MesspunktList().Messpunkt(tmp_MP2)->SetTiefe(90);
    EXPECT_EQ(E().Punkt(ebp_C).Anzeige().Wert, 90);
    EXPECT_EQ(E().Punkt(ebp_C).Anzeige().Summe, 93);
    EXPECT_EQ(EditCopy().GetSpacePointFrom(ebp_C).Z, 93.0f) << "solved with the new depth";
    // The copy button takes another point's value by its own source plus its offset.
    E().Punkt(ebp_A).SetMPQIndex(eapkq_Pkt_C);
    // Copying from point C takes its sum, 93, offset included; copying from MP2 takes the bare
    // depth 90.
    EXPECT_EQ(E().Punkt(ebp_A).MPQuelleWert(), 93);
    E().Punkt(ebp_A).SetMPQIndex(eapkq_MP2);
    EXPECT_EQ(E().Punkt(ebp_A).MPQuelleWert(), 90);
}
