/*
 * Tests of the tool panel's edit cycle, in which the panel edits a copy of the current preset
 * while T() reports whether the copy differs from it. EditEnd, picking, adding, deleting and
 * renaming presets all end or restart that edit. The dialog stub holds queued Answers and Inputs
 * and records what was Asked, Prompted and offered as Defaults, so each test can check both the
 * exchange and the result. Results are read from the preset, the copy, the changed-type map, the
 * enabled state of actions and, for painting, the depth under a stroke.
 */
#include "PanelFixture.h"

#include "texts/Text.h"

// Ending an edit: accept takes the copy into the preset, discard restores the copy from it,
// ask asks only for a changed copy and does what the answer says.
TEST_F(TPanelTest, EditEndAcceptsDiscardsOrAsksByTheCopysState) {
    // Change says whether slot 0's constant goes to 77 before the edit ends, and Answer is queued
    // for a question that may never come. PresetWert is what both preset and copy hold afterwards:
    // 77 only when the change is taken over, otherwise the starting 10.
    const struct {
        const char* Case;
        TEditResult Result;
        bool Change;
        TMsgButton Answer;
        bool Asked;
        int PresetWert;
    } cases[] = {
        {"accept changed", er_Accept, true, TMsgButton::mbNo, false, 77},
        {"discard changed", er_Discard, true, TMsgButton::mbYes, false, 10},
        {"ask changed, yes", er_Ask, true, TMsgButton::mbYes, true, 77},
        {"ask changed, no", er_Ask, true, TMsgButton::mbNo, true, 10},
        {"ask unchanged", er_Ask, false, TMsgButton::mbYes, false, 10},
        {"discard unchanged", er_Discard, false, TMsgButton::mbYes, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Each case restarts from a preset value of 10 and a fresh edit, so no case inherits a
        // change from the one before.
        Preset()->SetFillWert(dfms_Einz, 10);
        T().EditBeg(Preset());
        // The changed map and the asked list are cleared after EditBeg, so the checks below see
        // only what this case's change and EditEnd record.
        Dm->ClearChangedTMap();
        Dialogs.Asked.clear();
        if (c.Change)
            SetKonst(0, 77);
        EXPECT_EQ(T().Changed(), c.Change);
        EXPECT_EQ(Action("ActionEbeneAdjust_0_Del")->isEnabled(), !c.Change)
            << "planes are deleted only from an unchanged tool";
        // An answer is queued even where no question is expected; the Asked check, not the queue,
        // tells whether a question came.
        Dialogs.Answers = {c.Answer};
        T().EditEnd(c.Result);
        EXPECT_EQ(Dialogs.Asked,
                  c.Asked ? QStringList{Txt(t_QuestToolChangeAccept)} : QStringList{});
        EXPECT_EQ(Preset()->FillWert(dfms_Einz), c.PresetWert);
        EXPECT_EQ(Copy().FillWert(dfms_Einz), c.PresetWert);
        EXPECT_FALSE(T().Changed());
        // Only the cases that take 77 into the preset mark the tool type as changed; discarding or
        // answering "no" leaves the map clear.
        EXPECT_EQ(Dm->ChangedTMap().Contains(chstt_Tool), c.PresetWert == 77);
        EXPECT_EQ(T().OrgData(), Preset()) << "the edit goes on with the same preset";
    }
}

// The copy is the painting tool: a changed value paints the next stroke before it is
// accepted, and discarding gives the next stroke the preset's value again.
TEST_F(TPanelTest, CopyPaintsTheNextStrokeAndDiscardRestoresThePreset) {
    // The preset starts at 40 and the copy's slot 0 is raised to 200. Because the active tool data
    // is the copy, the stroke at (10, 15) paints 200 while the preset still holds 40.
    KonstTool(40);
    SetKonst(0, 200);
    EXPECT_EQ(Dm->AktToolData(), &Copy());
    Stroke({TPoint{10, 15}});
    EXPECT_EQ(DepthAt(10, 15), 200);
    EXPECT_EQ(Preset()->FillWert(dfms_Einz), 40) << "the preset changes only on accept";

    // Saving between the change and the discard must not take the copy's 200 into the preset,
    // since the discard after it restores 40.
    Action("ActionFileSave")->trigger(); // saving writes the presets, not the copy
    T().EditEnd(er_Discard);
    EXPECT_EQ(T().Value(0).Anzeige(T().Ebenen()).Konst, 40) << "the panel shows the preset";
    // A stroke after the discard paints 40 again, so the copy was reset from the preset.
    Stroke({TPoint{30, 15}});
    EXPECT_EQ(DepthAt(30, 15), 40);
}

TEST_F(TPanelTest, NewPresetCancelledReturnsToTheCurrentOne) {
    // With no queued input the name prompt counts as cancelled, so the list size, the edited
    // preset and its name must stay as they were.
    const int count = Dm->ToolList().Count();
    TToolData* before = Preset();
    Action("ActionToolListAdd")->trigger(); // no answer: the name question is cancelled
    EXPECT_EQ(Dialogs.Prompts, QStringList{Txt(t_BezeichnNew)});
    EXPECT_EQ(Dm->ToolList().Count(), count);
    EXPECT_EQ(T().OrgData(), before);
    EXPECT_FALSE(T().Changed());
    EXPECT_TRUE(PresetNames().contains(before->Name()));
}

TEST_F(TPanelTest, NewPresetIsNamedAfterTheMaskAndAppendedWhenAccepted) {
    // A mask named "Dach" and a preset already called "Dach" make the proposed name collide, so
    // the default gets the " (1)" suffix.
    Dm->MaskenList().NewItem("Dach");
    Preset()->SetName("Dach");
    T().EditBeg(Preset());
    // The old preset's copy is left changed to 123. Adding a preset must therefore ask about it
    // first, and with no answer queued the default takes it over (checked just below).
    SetKonst(0, 123);
    Dm->ClearChangedTMap();

    Dialogs.Inputs = {"Dach"};
    Action("ActionToolListAdd")->trigger();
    // The unaccepted change of the old preset was asked about first (default: take it over).
    EXPECT_EQ(Dialogs.Asked, QStringList{Txt(t_QuestToolChangeAccept)});
    EXPECT_EQ(Preset()->FillWert(dfms_Einz), 123);
    EXPECT_EQ(Dialogs.Defaults, QStringList{"Dach (1)"}) << "the mask's name, made unique";
    EXPECT_TRUE(T().IsNew());
    EXPECT_EQ(Copy().Name(), "Dach (1)");
    // While the new preset is unaccepted, PresetNames lists only its name; both names appear once
    // it is accepted.
    EXPECT_EQ(PresetNames(), QStringList{"Dach (1)"});
    EXPECT_EQ(Copy().FillWert(dfms_Einz), 123) << "starts from the settings shown before";
    EXPECT_TRUE(T().Changed()) << "accept and discard are offered at once";
    EXPECT_FALSE(Action("ActionToolListAdd")->isEnabled());
    EXPECT_FALSE(Action("ActionToolListDel")->isEnabled());

    // The new preset enters the tool list only on accept. It is appended at index count and
    // becomes both the current preset and the edit's original.
    const int count = Dm->ToolList().Count();
    T().EditEnd(er_Accept);
    ASSERT_EQ(Dm->ToolList().Count(), count + 1);
    TToolData* added = Dm->ToolList().Tool(count);
    EXPECT_EQ(Preset(), added);
    EXPECT_EQ(T().OrgData(), added);
    EXPECT_EQ(added->Name(), "Dach (1)");
    // The added preset gets its own ObjID rather than the one of tool 0.
    EXPECT_NE(added->ObjID(), Dm->ToolList().Tool(0)->ObjID());
    EXPECT_FALSE(T().Changed());
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chstt_Tool));
    EXPECT_EQ(PresetNames(), (QStringList{"Dach", "Dach (1)"}));
}

TEST_F(TPanelTest, DeletingMovesToTheNextPresetAndNeverDeletesTheLast) {
    Preset()->SetName("A");
    // B is added with slot value 2, which the copy shows once B becomes current after C is
    // deleted.
    AddPreset("B", 2);
    TToolData* c = AddPreset("C", 3);
    // Selecting C through the list's item index makes C the edited preset, as the assertion
    // checks.
    Dm->ToolList().SetItemIndex(Dm->ToolList().IndexOf(c));
    ASSERT_EQ(T().OrgData(), c);
    EXPECT_TRUE(Action("ActionToolListDel")->isEnabled());

    // Answering No to the delete question keeps all three presets.
    Dialogs.Answers = {TMsgButton::mbNo};
    Action("ActionToolListDel")->trigger();
    EXPECT_EQ(Dialogs.Asked, QStringList{FormatText(t_QuestDelToolAdj, {"C"})});
    EXPECT_EQ(Dm->ToolList().Count(), 3);

    // The last entry goes: the selection moves to the new last one.
    Dialogs.Answers = {TMsgButton::mbYes};
    Action("ActionToolListDel")->trigger();
    EXPECT_EQ(PresetNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(Preset()->Name(), "B");
    EXPECT_EQ(T().OrgData(), Preset());
    EXPECT_EQ(Copy().FillWert(dfms_Einz), 2);

    // Deleting B leaves only A, and with one preset left the delete action is disabled.
    Dialogs.Answers = {TMsgButton::mbYes};
    Action("ActionToolListDel")->trigger();
    EXPECT_EQ(PresetNames(), QStringList{"A"});
    EXPECT_FALSE(Action("ActionToolListDel")->isEnabled()) << "one preset is always kept";
    Dialogs.Asked.clear();
    // Calling ListDel directly, past the disabled action, shows the one-preset rule holds in the
    // method too: it neither asks nor removes.
    T().ListDel();
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(Dm->ToolList().Count(), 1);
}

TEST_F(TPanelTest, RenamingNamesTheCopyAndThePresetOnAccept) {
    Preset()->SetName("Boden");
    AddPreset("Himmel", 5);
    // "Zaun" answers the rename prompt, whose default is the current name "Boden".
    Dialogs.Inputs = {"Zaun"};
    Action("ActionToolRename")->trigger();
    EXPECT_EQ(Dialogs.Defaults, QStringList{"Boden"});
    EXPECT_EQ(Copy().Name(), "Zaun");
    EXPECT_TRUE(T().Changed());
    // The new name lives only on the copy, yet the list already shows it in sorted order with the
    // edited preset at index 1. The preset itself keeps "Boden" until accept.
    EXPECT_EQ(PresetNames(), (QStringList{"Himmel", "Zaun"})) << "sorted again";
    EXPECT_EQ(T().PresetIndex(), 1);
    EXPECT_EQ(Preset()->Name(), "Boden");
    T().EditEnd(er_Accept);
    EXPECT_EQ(Preset()->Name(), "Zaun");

    Action("ActionToolRename")->trigger(); // cancelled: the name stays
    EXPECT_EQ(Copy().Name(), "Zaun");
    // The accepted rename and the cancelled prompt leave no pending change.
    EXPECT_FALSE(T().Changed());
}

// Picking another preset ends the edit (asking once for a changed copy) and begins the
// picked one; "No" throws the changes away.
TEST_F(TPanelTest, PickingAnotherPresetAsksOnceAndShowsIt) {
    Preset()->SetName("A");
    TToolData* a = Preset();
    TToolData* b = AddPreset("B", 66);
    // The copy of A is changed to 99 and not accepted. The queued "No" drops it, so A keeps 0.
    SetKonst(0, 99);
    auto input = ToolInput();
    input.PresetIndex = PresetPos("B");
    input.Offset = 12; // a control value of the old edit, never written into the new one
    Dialogs.Answers = {TMsgButton::mbNo};
    T().Change(input);
    EXPECT_EQ(Dialogs.Asked, QStringList{Txt(t_QuestToolChangeAccept)});
    EXPECT_EQ(Preset(), b);
    EXPECT_EQ(T().OrgData(), b);
    EXPECT_EQ(Copy().FillWert(dfms_Einz), 66);
    // The offset 12 in the input belongs to the old edit and must not reach B's copy.
    EXPECT_EQ(Copy().Offset(), 0);
    EXPECT_EQ(a->FillWert(dfms_Einz), 0);
    EXPECT_EQ(T().PresetIndex(), PresetPos("B"));
}

TEST_F(TPanelTest, AmountOfRaiseLowerAndTheRowsOfEachSource) {
    TMesspunktData* mp3 = Dm->MesspunktList().Messpunkt(tmp_MP3);
    mp3->SetTiefe(40);
    auto input = ToolInput();
    input.FillMode = tfm_Move;
    input.Offset = 5;
    T().Change(input);
    SetKonst(1, 100);
    auto subt = ValueInput(2);
    subt.Src = tfvs_MP3;
    T().Value(2).Change(subt);
    // In move mode the amount is slot 1's constant 100, minus slot 2's MP3 depth 40, plus the
    // offset 5: 100 − 40 + 5 = 65.
    EXPECT_EQ(T().Betrag(), "65");
    const auto shown = T().Value(2).Anzeige(T().Ebenen());
    EXPECT_EQ(shown.Wert, 40);
    EXPECT_TRUE(shown.WertRow);
    EXPECT_FALSE(shown.KonstRow || shown.EbeneRow || shown.OffsetRow || shown.SummeRow);

    auto minu = ValueInput(1);
    minu.Src = tfvs_Ebene;
    T().Value(1).Change(minu);
    // With slot 1 a plane, only −40 + 5 remains, giving −35. Raising MP3 to 50 then gives −45
    // without any further input.
    EXPECT_EQ(T().Betrag(), "-35") << "a plane has no single value";
    // A new depth of the point shows at once.
    mp3->SetTiefe(50);
    EXPECT_EQ(T().Betrag(), "-45");
    EXPECT_EQ(T().Value(2).Anzeige(T().Ebenen()).Wert, 50);

    input = ToolInput();
    input.FillMode = tfm_Fill;
    T().Change(input);
    // In fill mode no number is shown. Slot 0 shows constant, offset and sum rows instead, and the
    // sum is the constant plus the offset 5 set earlier.
    EXPECT_EQ(T().Betrag(), "---");
    const auto einz = T().Value(0).Anzeige(T().Ebenen());
    EXPECT_TRUE(einz.KonstRow && einz.OffsetRow && einz.SummeRow);
    EXPECT_EQ(einz.Summe, einz.Konst + 5);
}

TEST_F(TPanelTest, OffsetsAreClampedAndTheSwivelSlotHasNone) {
    auto input = ToolInput();
    // Offsets are clamped to ±255: 900 through the tool input becomes 255, and −1000 through the
    // slot input becomes −255.
    input.Offset = 900;
    T().Change(input);
    EXPECT_EQ(Copy().Offset(), 255);
    auto e = ValueInput(0);
    e.Offset = -1000;
    e.Konst = 12.5; // rounded half to even
    T().Value(0).Change(e);
    EXPECT_EQ(Copy().Offset(), -255);
    EXPECT_EQ(Copy().FillWert(dfms_Einz), 12);

    input = ToolInput();
    input.FillMode = tfm_Swiv;
    T().Change(input);
    // In swivel mode the slot takes plane 0 as its source. The offset is forced to 0, and the
    // panel's handles hold that plane only until the mode leaves swivel.
    T().Swivel().Change(Dm->EbeneList().Ebene(0)->EbeneID());
    EXPECT_EQ(Copy().Offset(), 0);
    EXPECT_EQ(Copy().ValueSrc(dfms_Swiv), tfvs_Ebene);
    EXPECT_EQ(P().HandleEbene(), Dm->EbeneList().Ebene(0)) << "the handles show the base plane";
    input = ToolInput();
    input.FillMode = tfm_Fill;
    T().Change(input);
    EXPECT_EQ(P().HandleEbene(), nullptr);
}

TEST_F(TPanelTest, LockedToolOffersNoEditing) {
    // Locking checks the action, makes the tool not free and disables editing actions; accept
    // takes the lock into the preset, and triggering again frees it.
    Action("ActionToolEditLock")->trigger();
    EXPECT_TRUE(Copy().EditLocked());
    EXPECT_TRUE(Action("ActionToolEditLock")->isChecked());
    EXPECT_FALSE(T().Free());
    for (const char* name : {"ActionToolListAdd", "ActionToolListDel", "ActionEbeneAdjust_0_Add",
                             "ActionEbeneAdjust_2_Del", "ActionToolPipette_Einz"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    T().EditEnd(er_Accept);
    EXPECT_TRUE(Preset()->EditLocked());
    Action("ActionToolEditLock")->trigger();
    EXPECT_TRUE(T().Free());
    EXPECT_TRUE(Action("ActionToolListAdd")->isEnabled());
}

// The close query and saving the defaults ask the tool panel about its changed copy.
TEST_F(TPanelTest, SavingDefaultsAsksAboutTheChangedTool) {
    SetKonst(0, 31);
    Dialogs.Answers = {TMsgButton::mbYes};
    Action("ActionToolSaveDefault")->trigger();
    EXPECT_EQ(Dialogs.Asked, QStringList{Txt(t_QuestToolChangeAccept)});
    EXPECT_EQ(Preset()->FillWert(dfms_Einz), 31);
    // The default −1 makes a missing entry fail the check instead of passing as 0.
    TIniFile settings(SettingsFile());
    EXPECT_EQ(settings.ReadInteger("Tools_Tool_0", "FillWert_dfms_Einz", -1), 31);
}
