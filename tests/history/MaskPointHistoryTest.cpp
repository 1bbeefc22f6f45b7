/*
 * Checks that mask operations and measuring-point edits, recorded through a THistoryRecorder, undo
 * and redo correctly. The fixture joins a mask list, a bitmap layer and the mask operations to a
 * history. Its three participants are the depth bitmap entry given to the recorder, plus the mask
 * and point-list entries that Setup adds. TRecordingHost turns each mask change the operations
 * report into one recorder step. Each test edits and records, then undoes and redoes. It compares
 * polygons, the layer, the outline callback, the depth map and the change counters with the states
 * it saved earlier.
 */
#include "history/DatenHistEntryMaske.h"
#include "history/HistoryRecorder.h"
#include "history/MesspunktListObjHistEntry.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskOperations.h"
#include "masks/MaskenList.h"
#include "masks/Wizard.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Every rectangle the tests use fits inside this 40 x 30 map. The last one, 30..40 by 0..30,
// reaches the right edge.
constexpr int W = 40;
constexpr int H = 30;

// The editor side of the mask operations: each recorded mask change is one history step.
class TRecordingHost : public IMaskEditorHost {
public:
    // The host keeps only a reference, so the recorder must outlive it. The fixture declares
    // Recorder before Host, so the recorder is built first and destroyed last.
    explicit TRecordingHost(THistoryRecorder& recorder) : FRecorder(recorder) {}
    TArrayOfFloatPoint Shape;
    TArrayOfArrayOfFloatPoint Umriss;

    // The operations read the shape a test placed in Shape. Once they clear it, the next edit must
    // set it again.
    TArrayOfFloatPoint MaskPoly() const override { return Shape; }
    void ClearMaskPoly() override { Shape.clear(); }
    void SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys) override { Umriss = polys; }
    // Fixed answers for every UI query keep the operations' results independent of any window
    // state.
    bool MaskOverlayChecked() const override { return true; }
    bool MaskFrameChecked() const override { return true; }
    void CheckMaskOverlayAndFrame() override {}
    bool AutoToolSelectChecked() const override { return false; }
    bool KeyAltPressed() const override { return false; }
    // This is the only host call that touches the history. Each call records exactly one step.
    void RecordMaskChange() override { FRecorder.Record(); }
    void RefreshMaskStatus() override {}
    void RefreshMaskSelector() override {}
    void RefreshActions() override {}
    void EndPanelEdits() override {}
    void SetProgress(int) override {}

private:
    THistoryRecorder& FRecorder;
};

// The three participants registered in the controller's order, with the mask operations
// recording through the history.
class MaskPointHistory : public ::testing::Test {
protected:
    // Handlers are attached before anything records. Setup registers the mask and point entries
    // after the bitmap entry the recorder was built with. Selecting and clearing mask 0 may record
    // steps, so History.Clear runs last and every test starts with nothing to undo.
    MaskPointHistory() {
        MaskHist.OnChangeData = TNotifyEvent(this, 1, [this](TObject*) { ++MaskChangeDatas; });
        Bmp.OnSourceBmpDraw = TNotifyEvent(this, 2, [this](TObject*) { ++SourceDraws; });
        Recorder.Setup({&MaskHist, &PointHist});
        Ops.SetBitMap(Map);
        Ops.SelectMask(0);
        Ops.ClearMask();
        History.Clear(); // the history of a freshly opened pair, with an empty current mask
    }

    TMaskenData* Current() { return Masks.Item(); }
    // Each call is one subtract through the operations and so one recorded mask change, with the
    // history step taken inside RecordMaskChange.
    void Subtract(const TArrayOfFloatPoint& shape) {
        Host.Shape = shape;
        Ops.ApplyMaskShape(medmo_Sub, true, 0);
    }
    // The polygons must agree in three places: the current mask data, the layer, and Outline,
    // which the mask entry's callback fills.
    void ExpectShown(const TArrayOfArrayOfFloatPoint& polys) {
        EXPECT_EQ(Current()->Polys(), polys);
        EXPECT_EQ(Layer.Polys(), polys);
        EXPECT_EQ(Outline, polys);
    }

    Bitmap32 Map{W, H, DepthGrey(90)};
    TMaskenList Masks;
    TBitmapLayerMaske Layer;
    TWizard Wizard;
    TScriptedDialogs Dialogs;
    TMesspunktList Points{QStringLiteral("Messpunke")};
    TArrayOfArrayOfFloatPoint Outline;
    int MaskChangeDatas = 0;
    int SourceDraws = 0;

    // Declaration order is construction order. Map comes before Bmp, which takes its address.
    // History and Bmp come before Recorder, which holds them. Masks, Layer and Host come before
    // Ops.
    THistory History;
    TDatenHistEntryBmp Bmp{&Map};
    TDatenHistEntryMaske MaskHist{Masks, &Layer,
                                  [this](const TArrayOfArrayOfFloatPoint& p) { Outline = p; }};
    TMesspunktListHist PointHist{Points};
    THistoryRecorder Recorder{History, Bmp};
    TRecordingHost Host{Recorder};
    TMaskOperations Ops{Masks, Layer, Wizard, Dialogs, Host};
};

} // namespace

TEST_F(MaskPointHistory, MaskOperationUndoRestoresPolygonsAndLeavesTheDepthMapAlone) {
    Subtract(RectPolygon(0, 0, 10, 10));
    const TArrayOfArrayOfFloatPoint first = Current()->Polys();
    Subtract(RectPolygon(20, 5, 30, 25));
    const TArrayOfArrayOfFloatPoint second = Current()->Polys();
    ASSERT_NE(first, second);
    // This copy is the reference for checking that a mask-only undo never writes the depth map.
    const Bitmap32 depth = Map;

    MaskChangeDatas = 0;
    ASSERT_TRUE(Recorder.Undo());
    ExpectShown(first);
    EXPECT_TRUE(Map.SamePixels(depth));
    // The bitmap entry must not redraw the source for a step that changed only the mask.
    EXPECT_EQ(SourceDraws, 0);
    EXPECT_EQ(MaskChangeDatas, 1); // once, when the restore ends
    // Pixel (25, 15) lies inside the second rectangle (20..30 by 5..25). Its alpha is therefore 0
    // once that subtract is undone and 255 again after redo.
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(25, 15)), 0);

    ASSERT_TRUE(Recorder.Redo());
    ExpectShown(second);
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(25, 15)), 255);
}

TEST_F(MaskPointHistory, UndoOfDeleteBringsTheMaskBackAsCurrent) {
    // Each NewMask call takes the next scripted name in turn.
    Dialogs.Inputs = {"Himmel", "Baum"};
    ASSERT_TRUE(Ops.NewMask());
    Subtract(RectPolygon(5, 5, 15, 15));
    ASSERT_TRUE(Ops.NewMask());
    Subtract(RectPolygon(20, 20, 30, 28));
    // Index 1 is the first added mask because mask 0 comes from the fixture, as the name check
    // below confirms.
    Ops.SelectMask(1); // "Himmel"
    TMaskenData* himmel = Current();
    ASSERT_EQ(himmel->Name(), "Himmel");
    const QString id = himmel->ObjID();
    const TArrayOfArrayOfFloatPoint polys = himmel->Polys();
    const int count = Masks.Count();

    // This scripted answer confirms the delete prompt.
    Dialogs.Answers = {TMsgButton::mbYes};
    ASSERT_TRUE(Ops.DeleteMask());
    ASSERT_EQ(Masks.Count(), count - 1);
    ASSERT_EQ(Masks.IndexOfObjID(id), -1);

    // The undo must restore the same ObjID, not just a mask with equal content, and make it
    // current again.
    ASSERT_TRUE(Recorder.Undo());
    ASSERT_EQ(Masks.Count(), count);
    EXPECT_EQ(Current()->ObjID(), id);
    EXPECT_EQ(Current()->Name(), "Himmel");
    ExpectShown(polys);

    ASSERT_TRUE(Recorder.Redo());
    EXPECT_EQ(Masks.Count(), count - 1);
    EXPECT_EQ(Masks.IndexOfObjID(id), -1);
}

TEST_F(MaskPointHistory, UndoOfNewMaskRemovesIt) {
    Subtract(RectPolygon(5, 5, 15, 15));
    const QString before = Current()->ObjID();
    const TArrayOfArrayOfFloatPoint polys = Current()->Polys();
    const int count = Masks.Count();
    Dialogs.Inputs = {"Wasser"};
    ASSERT_TRUE(Ops.NewMask());
    ASSERT_EQ(Masks.Count(), count + 1);
    const QString added = Current()->ObjID();

    // Undoing NewMask removes the added mask and returns the selection to the mask that was
    // current before it.
    ASSERT_TRUE(Recorder.Undo());
    EXPECT_EQ(Masks.Count(), count);
    EXPECT_EQ(Masks.IndexOfObjID(added), -1);
    EXPECT_EQ(Current()->ObjID(), before);
    ExpectShown(polys);
}

TEST_F(MaskPointHistory, PointMoveIsUndoneAndRedone) {
    TMesspunktData* mp = Points.Messpunkt(tmp_MP2);
    const TFloatPoint start = mp->Position();
    const TFloatPoint moved{300, 200};
    TFloatPoint heard;
    mp->SetOnChangePosition(TNotifyEvent(this, 3, [&](TObject*) { heard = mp->Position(); }));
    int pointChangeDatas = 0;
    Points.SetOnChangeData(TNotifyEvent(this, 4, [&](TObject* s) {
        EXPECT_EQ(s, &Points);
        ++pointChangeDatas;
    }));

    mp->SetPosition(moved);
    mp->SetTiefeMove(17);
    // No BeginDepthChange came first, so this step records only the participants' state.
    ASSERT_TRUE(Recorder.Record());

    ASSERT_TRUE(Recorder.Undo());
    EXPECT_EQ(mp->Position(), start);
    EXPECT_EQ(heard, start);
    // 255 is the value the point held before SetTiefeMove(17).
    EXPECT_EQ(mp->TiefeMove(), 255);
    // The list sends one change notification per restore, not one for each field restored.
    EXPECT_EQ(pointChangeDatas, 1);
    EXPECT_EQ(Points.UpdateHistCount(), 0);

    ASSERT_TRUE(Recorder.Redo());
    EXPECT_EQ(mp->Position(), moved);
    EXPECT_EQ(heard, moved);
    EXPECT_EQ(mp->TiefeMove(), 17);
    EXPECT_EQ(pointChangeDatas, 2);
}

TEST_F(MaskPointHistory, ParticipantsAreRegisteredInOrderUnderTheirKeys) {
    const THistObjClassList& list = History.HistObjClassList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetName(), "TDatenHistEntryBmp");
    EXPECT_EQ(list[1]->GetName(), "TDatenHistEntryMaske");
    // The point participant's key is its list ID as eight upper-case hex digits, padded with
    // zeros. For example, ID 0x2A gives "TMesspunktList_0000002A".
    EXPECT_EQ(list[2]->GetName(),
              "TMesspunktList_" + QStringLiteral("%1")
                                      .arg(uint(Points.MesspunkListID()), 8, 16, QLatin1Char('0'))
                                      .toUpper());
    // A second list has its own key, so both can take part.
    TMesspunktList other{QStringLiteral("Messpunke")};
    TMesspunktListHist otherHist{other};
    // The second entry is removed again so the fixture's history keeps exactly three participants.
    EXPECT_TRUE(History.AddHistObj(&otherHist));
    History.DelHistObj(&otherHist);
}

TEST_F(MaskPointHistory, FillUndoRestoresDepthAndMaskTogether) {
    // A mask edit followed by a change of depth and mask in one step: one undo puts back both.
    Subtract(RectPolygon(0, 0, 10, 10));
    const TArrayOfArrayOfFloatPoint polys = Current()->Polys();
    const Bitmap32 depth = Map;
    // The depth fill and its changed area are collected after BeginDepthChange. The next
    // RecordMaskChange then stores them in the same step as the mask.
    Recorder.BeginDepthChange();
    Map.FillRect(TRect{12, 0, 40, 30}, DepthGrey(200));
    Recorder.AddChangedArea(TRect{12, 0, 40, 30});
    Host.Shape = RectPolygon(30, 0, 40, 30);
    Ops.ApplyMaskShape(medmo_Sub, true, 0); // records depth and mask at once
    ASSERT_TRUE(Recorder.Undo());
    EXPECT_TRUE(Map.SamePixels(depth));
    ExpectShown(polys);
}
