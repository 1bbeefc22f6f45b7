#include "editor/MaskActions.h"
#include "editor/ControllerFixture.h"
#include "editor/ControllerMaskHost.h"
#include "editor/MaskMergeDialog.h"
#include "editor/ToolOptionPanels.h"
#include "texts/Text.h"

namespace {

// The merge window answering from a script: each step is (mask, operation, preview); the window
// closes with OK after a step that is no preview, otherwise with "Abbrechen".
class TScriptedMerge : public IMaskMergeDialog {
public:
    struct TStep {
        int Mask, Operation;
        bool Preview;
    };
    std::vector<TStep> Steps;
    std::function<void()> AfterPreview;

    bool ShowModal(const TMerge& merge) override {
        for (const TStep& s : Steps) {
            merge(s.Mask, s.Operation, s.Preview);
            if (!s.Preview)
                return true;
            if (AfterPreview)
                AfterPreview();
        }
        return false;
    }
};

class MaskActions : public TControllerTest {
protected:
    void SetUp() override {
        const QString root = Project("p", {"a"}, 60, 40);
        OpenProjectPair(root, "a");
        ASSERT_FALSE(Dm->IsGlobalLock());
    }

    // Applies a rectangle to the current mask in add mode: the image minus the rectangle is
    // covered.
    void AddRect(float l, float t, float r, float b) {
        Dm->MaskHost().SetMaskPoly({{l, t}, {r, t}, {r, b}, {l, b}});
        Dm->MaskOperations().ApplyMaskShape(medmo_Add, true, 0);
    }

    TMaskActions& Masks() { return Dm->MaskActions(); }
};

} // namespace

TEST_F(MaskActions, ModeButtonsShowTheEffectiveModeWhileAltIsHeld) {
    Action("ActionMaskModusAdd")->trigger();
    const struct {
        bool Alt;
        const char* Mode;
        bool Add, Sub;
    } cases[] = {
        {false, "ActionMaskModusAdd", true, false},
        {true, "ActionMaskModusAdd", false, true},
        {false, "ActionMaskModusSub", false, true},
        {true, "ActionMaskModusSub", true, false},
    };
    for (const auto& c : cases) {
        Action(c.Mode)->trigger();
        Dm->SetKeyAltPressed(c.Alt);
        Dm->UpdateActions();
        EXPECT_EQ(Action("ActionMaskModusAdd")->isChecked(), c.Add) << c.Mode << " alt " << c.Alt;
        EXPECT_EQ(Action("ActionMaskModusSub")->isChecked(), c.Sub) << c.Mode << " alt " << c.Alt;
    }
    // The stored mode is the one chosen, whatever Alt did to the buttons.
    EXPECT_EQ(Dm->MaskEditModus(), medmo_Sub);
}

TEST_F(MaskActions, MaskCommandsAndStatusFollowTheMask) {
    Dm->UpdateActions();
    EXPECT_EQ(Masks().MaskStatusText(), Txt(t_MaskStatus_Emty));
    EXPECT_FALSE(Action("ActionMaskeNegieren")->isEnabled());
    EXPECT_FALSE(Action("ActionMaskeInflate")->isEnabled());
    EXPECT_TRUE(Action("ActionMaskeExport")->isEnabled());

    AddRect(10, 10, 30, 30);
    EXPECT_EQ(Masks().MaskStatusText(), Txt(t_MaskStatus_Aktiv));
    EXPECT_TRUE(Action("ActionMaskeNegieren")->isEnabled());
    EXPECT_TRUE(Action("ActionMaskeInflate")->isEnabled());
    EXPECT_TRUE(Dm->Layers().Maske.Visible());

    // Neither overlay nor outline: the mask is there but limits nothing.
    Action("ActionMaskeOverlay")->trigger();
    Action("ActionMaskeRahmen")->trigger();
    EXPECT_EQ(Masks().MaskStatusText(), Txt(t_MaskStatus_NoAtk));
    EXPECT_FALSE(Dm->Layers().Maske.Visible());
    EXPECT_TRUE(Action("ActionMaskeNegieren")->isEnabled());
    EXPECT_FALSE(Action("ActionMaskeInflate")->isEnabled());

    // "Maskenrahmen löschen" empties it again, as one undo step.
    Action("ActionMaskeOverlay")->trigger();
    Action("ActionMaskeDelete")->trigger();
    EXPECT_EQ(Masks().MaskStatusText(), Txt(t_MaskStatus_Emty));
    Action("ActionUndo")->trigger();
    EXPECT_EQ(Masks().MaskStatusText(), Txt(t_MaskStatus_Aktiv));
}

TEST_F(MaskActions, NoPairLeavesImportAndExportDisabled) {
    Make(); // a fresh start without a pair
    Dm->UpdateActions();
    EXPECT_FALSE(Action("ActionMaskeImport")->isEnabled());
    EXPECT_FALSE(Action("ActionMaskeExport")->isEnabled());
}

TEST_F(MaskActions, FlyoutShowsAndSelectsTheChosenMaskTool) {
    QAction* flyout = Action("ActionFlyoutMaske");
    Action("ActionMaskeWizard")->trigger();
    EXPECT_EQ(Dm->AktTool(), ttool_MaskiereWizard);
    EXPECT_EQ(flyout->text(), Action("ActionMaskeWizard")->text());
    EXPECT_EQ(Masks().FlyoutActionName(), QStringLiteral("ActionMaskeWizard"));
    EXPECT_TRUE(flyout->isChecked());

    Action("ActionToolHand")->trigger();
    flyout->trigger();
    EXPECT_EQ(Dm->AktTool(), ttool_MaskiereWizard) << "the button selects the tool it shows";

    // A mask tool set another way shows on the button too.
    Dm->SetAktTool(ttool_MaskierePolygon);
    EXPECT_EQ(Masks().FlyoutTool(), ttool_MaskierePolygon);
}

TEST_F(MaskActions, EdgeFillerToolFallsBackToTheHandWhenTheMaskStopsBeingActive) {
    AddRect(10, 10, 30, 30);
    Dm->SetAktTool(ttool_EdgefillersLR);
    Action("ActionFlyoutEdgefillers")->setChecked(true);
    Dm->UpdateActions();
    EXPECT_EQ(Dm->AktTool(), ttool_EdgefillersLR);

    Action("ActionMaskeDelete")->trigger();
    EXPECT_EQ(Dm->AktTool(), ttool_Hand);
    EXPECT_FALSE(Action("ActionFlyoutEdgefillers")->isChecked());
}

TEST_F(MaskActions, MergeAppliesOnOkAndPreviewIsUndoneOnCancel) {
    EXPECT_FALSE(Action("ActionMaskeMerge")->isEnabled()) << "no window, no command";
    TScriptedMerge merge;
    Masks().SetMergeDialog(&merge);
    Dm->UpdateActions();

    AddRect(0, 0, 30, 40); // mask 0 covers the right half
    Dialogs.Inputs.push_back(QStringLiteral("zwei"));
    Action("ActionMaskeNew")->trigger();
    ASSERT_EQ(Dm->MaskenList().Count(), 2);
    AddRect(0, 0, 60, 20); // mask 1 covers the lower half
    const TArrayOfArrayOfFloatPoint before = Dm->MaskenList().Item()->Polys();

    // Preview of the union with mask 0, then "Abbrechen": the mask is as it was.
    bool previewShown = false;
    merge.Steps = {{0, 1, true}};
    merge.AfterPreview = [&] {
        previewShown = Dm->MaskHost().MaskUmriss() != before;
        EXPECT_EQ(Dm->MaskenList().Item()->Polys(), before) << "a preview changes no mask";
    };
    Action("ActionMaskeMerge")->trigger();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(Dm->MaskenList().Item()->Polys(), before);
    EXPECT_EQ(Dm->MaskHost().MaskUmriss(), before);

    // Intersection with mask 0 taken with OK: only the lower right quarter stays covered.
    merge.Steps = {{0, 0, false}};
    Action("ActionMaskeMerge")->trigger();
    const Bitmap32 image = Dm->MaskOperations().MaskImage();
    const auto covered = [&image](int x, int y) { return (image.Pixel(x, y) & 0xFFFFFF) == 0; };
    EXPECT_TRUE(covered(45, 30));
    EXPECT_FALSE(covered(45, 10));
    EXPECT_FALSE(covered(15, 30));
    EXPECT_FALSE(covered(15, 10));
}

TEST(ToolOptionPanels, WandAndSameColourShowSobelOnlyOnSobelEdges) {
    for (TToolTypes tool : {ttool_MaskiereWizard, ttool_MaskiereFill}) {
        EXPECT_FALSE(ToolOptionPanelsFor(tool, wizfm_RGB).MaskSobel);
        EXPECT_TRUE(ToolOptionPanelsFor(tool, wizfm_Sobel).MaskSobel);
    }
    EXPECT_TRUE(ToolOptionPanelsFor(ttool_MaskiereMagnet, wizfm_RGB).MaskSobel);
}

// Each undo step takes back its own change only: undoing a mask change made after a fill keeps
// the fill (the fill's display refresh, worked off after its step was written, is no change).
TEST_F(MaskActions, UndoingAMaskChangeAfterAFillKeepsTheFill) {
    AddRect(10, 10, 30, 30);
    KonstTool(201);
    Action("ActionFill")->trigger();
    Dm->WorkOffQueue();
    const Bitmap32 filled = Dm->Tiefenmap();
    AddRect(35, 5, 45, 15);
    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(filled));
    Action("ActionRedo")->trigger();
    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(filled));
}

TEST_F(MaskActions, FillWritesTheOpenAreaAndUndoRestoresTheDepthMapBeforeTheMask) {
    EXPECT_FALSE(Action("ActionFill")->isEnabled()) << "no mask, nothing to fill";
    AddRect(10, 10, 30, 30);
    ASSERT_TRUE(Action("ActionFill")->isEnabled());
    KonstTool(201);
    const Bitmap32 before = Dm->Tiefenmap();
    Action("ActionFill")->trigger();
    Dm->WorkOffQueue();
    EXPECT_EQ(DepthOf(Dm->Tiefenmap().Pixel(20, 20)), 201) << "open";
    EXPECT_EQ(Dm->Tiefenmap().Pixel(45, 35), before.Pixel(45, 35)) << "covered";
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));

    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(before));
    EXPECT_FALSE(Dm->OverlayMask().IsEmpty()) << "the mask is undone by the next step";
    Action("ActionUndo")->trigger();
    EXPECT_TRUE(Dm->OverlayMask().IsEmpty());
}
