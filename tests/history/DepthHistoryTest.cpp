/*
 * Tests THistoryRecorder with a THistory and a TDatenHistEntryBmp over a depth map, wired as the
 * fixture shows. A change runs BeginDepthChange, painting, AddChangedArea and Record; Undo and
 * Redo must then restore the map exactly inside the recorded rectangle. The tests also check the
 * crop each entry stores, the redraw and preview callbacks, rounding of fractional areas, locked
 * changes merged into one step, and a map that is replaced or resized.
 */
#include "history/HistoryRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Opaque grey (x * 5 + y * 3) & 0xFF, which changes between neighbours, for example (1, 0) is 5
// and (0, 1) is 3, so a pixel restored from the wrong place shows.
Bitmap32 RampMap(int w, int h) {
    Bitmap32 bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.SetPixel(x, y, DepthGrey((x * 5 + y * 3) & 0xFF));
    return bmp;
}

// A round stroke inside (10, 10)-(20, 20).
void PaintStroke(Bitmap32& map) {
    // Every pixel painted lies within 4 columns and rows of (15, 15), so all stay inside the
    // rectangle recorded with the stroke.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            if ((x - 15) * (x - 15) + (y - 15) * (y - 15) <= 20)
                map.SetPixel(x, y, DepthGrey(250));
}

// The depth map with its history as the controller wires them.
struct TDepthHistoryFixture : testing::Test {
    Bitmap32 Map = RampMap(40, 30);
    std::vector<TRect> PreviewAreas;
    int SourceDraws = 0;
    int ChangeDatas = 0;
    THistory History;
    // Map and History are declared before Bmp and Recorder, which take them in their initialisers,
    // because members are built in declaration order. The second argument of Bmp collects each
    // preview area.
    TDatenHistEntryBmp Bmp{&Map, [this](const TRect& r) { PreviewAreas.push_back(r); }};
    THistoryRecorder Recorder{History, Bmp};

    void SetUp() override {
        Bmp.OnSourceBmpDraw = TNotifyEvent(this, 1, [this](TObject*) { ++SourceDraws; });
        Bmp.OnChangeData = TNotifyEvent(this, 2, [this](TObject*) { ++ChangeDatas; });
        Recorder.Setup({});
    }
    // The bitmap data stored under Bmp's name in the entry at index, or nullptr.
    const TDatenObjectHistEntryBmp* Entry(int index) {
        return History.EntryDatas(index).FindAs<TDatenObjectHistEntryBmp>(Bmp.GetName());
    }
};

} // namespace

TEST_F(TDepthHistoryFixture, StrokeIsUndoneAndRedoneExactlyInsideItsRectangle) {
    const Bitmap32 original = Map;
    Recorder.BeginDepthChange();
    PaintStroke(Map);
    Recorder.AddChangedArea(TRect{10, 10, 20, 20});
    ASSERT_TRUE(Recorder.Record());
    const Bitmap32 stroked = Map;

    // PosIdx is the entry the Record above just wrote.
    const TDatenObjectHistEntryBmp* entry = Entry(History.PosIdx());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->CropRect(), (TRect{10, 10, 20, 20}));
    EXPECT_TRUE(entry->BitmapBefor().SamePixels(original.Crop(TRect{10, 10, 20, 20})));
    EXPECT_FALSE(entry->HasAfter());                // kept once the change is undone
    EXPECT_TRUE(Bmp.Data.ModifiedArea().IsEmpty()); // the working area starts afresh

    TRect drawn;
    // Records the rectangle the recorder reports for redrawing after each restore.
    Recorder.OnRestored = [&](THistoryAction, const TRect& r) { drawn = r; };
    ASSERT_TRUE(Recorder.Undo());
    EXPECT_TRUE(Map.SamePixels(original));
    EXPECT_TRUE(entry->BitmapAfter().SamePixels(stroked.Crop(TRect{10, 10, 20, 20})));
    EXPECT_EQ(drawn, (TRect{10, 10, 20, 20}));
    // The preview callback runs once, with the same rectangle that is redrawn.
    EXPECT_EQ(PreviewAreas, std::vector<TRect>{drawn});
    EXPECT_EQ(SourceDraws, 1);

    ASSERT_TRUE(Recorder.Redo());
    EXPECT_TRUE(Map.SamePixels(stroked));
    EXPECT_EQ(drawn, (TRect{10, 10, 20, 20}));
    EXPECT_EQ(SourceDraws, 2);
    // The stroke is the newest state, so a second redo is refused.
    EXPECT_FALSE(Recorder.Redo());
}

TEST_F(TDepthHistoryFixture, ChangeWithoutDepthLeavesTheMapAlone) {
    Recorder.BeginDepthChange();
    PaintStroke(Map);
    Recorder.AddChangedArea(TRect{10, 10, 20, 20});
    Recorder.Record();
    const Bitmap32 stroked = Map;
    ASSERT_TRUE(Recorder.Record()); // e.g. a mask operation: no area, no crops
    const TDatenObjectHistEntryBmp* entry = Entry(History.PosIdx());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->ModifiedArea().IsEmpty());
    EXPECT_EQ(entry->ByteSize(), 0u);
    // Counters are reset so that only this undo's notifications are counted.
    SourceDraws = 0;
    PreviewAreas.clear();
    ASSERT_TRUE(Recorder.Undo());
    EXPECT_TRUE(Map.SamePixels(stroked));
    EXPECT_EQ(SourceDraws, 0);
    EXPECT_TRUE(PreviewAreas.empty());
}

// Half-way values go to the even integer: 10.5 to 10, 11.5 to 12, 12.5 to 12, 13.5 to 14. In the
// last case 5 to 5.4 rounds to a zero width, and the crop is empty.
TEST_F(TDepthHistoryFixture, FractionalAreasRoundHalfToEven) {
    struct TCase {
        TFloatRect Area;
        TRect Crop;
    };
    const TCase cases[] = {
        {{10.5f, 11.5f, 12.5f, 13.5f}, {10, 12, 12, 14}},
        {{2.4f, 2.6f, 7.49f, 7.51f}, {2, 3, 7, 8}},
        {{-3.f, -2.f, 45.f, 31.f}, {0, 0, 40, 30}}, // clipped to the map
        {{5.f, 5.f, 5.4f, 9.f}, {0, 0, 0, 0}},      // rounds to nothing
    };
    for (const TCase& c : cases) {
        Recorder.BeginDepthChange();
        // Nothing is painted; only the crop rectangle taken from the area is checked.
        Recorder.AddChangedArea(c.Area);
        Recorder.Record();
        EXPECT_EQ(Entry(History.PosIdx())->CropRect(), c.Crop);
    }
}

TEST_F(TDepthHistoryFixture, NotificationsWaitForTheOutermostRestore) {
    Recorder.BeginDepthChange();
    PaintStroke(Map);
    Recorder.AddChangedArea(TRect{10, 10, 20, 20});
    Recorder.Record();
    int inside = -1;
    // Replaces the handler set in SetUp and also checks the sender.
    Bmp.OnChangeData = TNotifyEvent(this, 3, [&](TObject* s) {
        EXPECT_EQ(s, &Bmp);
        ++ChangeDatas;
        inside = Bmp.UpdateHistCount();
    });
    ChangeDatas = 0;
    ASSERT_TRUE(History.Execute(hstact_Undo)); // the "before" read stands on its own
    EXPECT_EQ(ChangeDatas, 1);
    // The second notice comes from the restore; inside is then 0, so it runs after the outermost
    // update has ended, not during it.
    Recorder.RestoreHistoryState(hstact_Undo);
    EXPECT_EQ(ChangeDatas, 2);
    EXPECT_EQ(inside, 0);
}

TEST_F(TDepthHistoryFixture, LockedChangesBecomeOneStep) {
    const Bitmap32 original = Map;
    Recorder.BeginDepthChange();
    {
        THistoryLock lock(History);
        Map.FillRect(TRect{1, 1, 5, 5}, DepthGrey(9));
        Recorder.AddChangedArea(TRect{1, 1, 5, 5});
        // While the history is locked Record writes no entry, and the areas add up for the Record
        // after the lock.
        EXPECT_FALSE(Recorder.Record());
        Map.FillRect(TRect{30, 20, 38, 28}, DepthGrey(200));
        Recorder.AddChangedArea(TRect{30, 20, 38, 28});
        EXPECT_FALSE(Recorder.Record());
    }
    ASSERT_TRUE(Recorder.Record());
    const Bitmap32 changed = Map;
    // The union of (1, 1, 5, 5) and (30, 20, 38, 28) is (1, 1, 38, 28).
    EXPECT_EQ(Entry(History.PosIdx())->CropRect(), (TRect{1, 1, 38, 28}));
    ASSERT_TRUE(Recorder.Undo());
    EXPECT_TRUE(Map.SamePixels(original));
    // Both locked changes were undone in one step, which reaches the oldest state.
    EXPECT_FALSE(History.UndoEnabled());
    ASSERT_TRUE(Recorder.Redo());
    EXPECT_TRUE(Map.SamePixels(changed));
}

TEST_F(TDepthHistoryFixture, OpenedPairStartsAFreshHistory) {
    Recorder.BeginDepthChange();
    PaintStroke(Map);
    Recorder.AddChangedArea(TRect{10, 10, 20, 20});
    Recorder.Record();
    // Another pair of another size is loaded into the same bitmap, then the history cleared.
    Map = RampMap(25, 17);
    const Bitmap32 loaded = Map;
    History.Clear();
    // Clear wrote the initial state, so the before copy now has the size of the new map.
    EXPECT_EQ(Bmp.BitMapBefor().Width(), 25);
    EXPECT_FALSE(Recorder.Undo());
    EXPECT_TRUE(Map.SamePixels(loaded));
    Recorder.BeginDepthChange();
    Map.FillRect(TRect{0, 0, 25, 17}, DepthGrey(1));
    Recorder.AddChangedArea(TRect{0, 0, 25, 17});
    Recorder.Record();
    ASSERT_TRUE(Recorder.Undo());
    EXPECT_TRUE(Map.SamePixels(loaded));
}

TEST_F(TDepthHistoryFixture, WithoutABeforeCopyUndoKeepsThePixels) {
    // A caller that forgets the "before" copy after the map was resized gets an undo that
    // changes nothing, never pixels of the former picture.
    Map = RampMap(50, 50);
    Map.FillRect(TRect{0, 0, 10, 10}, DepthGrey(3));
    const Bitmap32 now = Map;
    // BeginDepthChange is not called, so the only before copy is the 40 by 30 one from before the
    // resize.
    Recorder.AddChangedArea(TRect{0, 0, 10, 10});
    Recorder.Record();
    ASSERT_TRUE(Recorder.Undo());
    EXPECT_TRUE(Map.SamePixels(now));
}
