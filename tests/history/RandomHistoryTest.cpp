#include "history/HistoryRecorder.h"

#include "HistoryModel.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using TModel = THistoryModel<Bitmap32>;

struct TRandomCase {
    int Width, Height, Steps, Workers;
    unsigned Seed;
};

class TRandomHistory {
public:
    explicit TRandomHistory(const TRandomCase& c)
        : FCase(c), FPool(c.Workers), FRandom(c.Seed), FMap(c.Width, c.Height),
          FBmp(&FMap, {}, FPool), FRecorder(FHistory, FBmp) {
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x)
                FMap.SetPixel(x, y, DepthGrey((x * 7 + y * 3) & 0xFF));
        FRecorder.Setup({});
        FModel.Reset(FMap);
    }

    void Run() {
        for (int step = 0; step < FCase.Steps; ++step) {
            const int what = Int(0, 199);
            const char* name;
            if (what < 90) {
                name = "change";
                NewChange();
            } else if (what < 104) {
                name = "locked change";
                LockedChange();
            } else if (what < 114) {
                name = "record without depth";
                ASSERT_TRUE(FRecorder.Record());
                FModel.Change(FMap);
            } else if (what < 158) {
                name = "undo";
                Steps(false);
            } else if (what < 198) {
                name = "redo";
                Steps(true);
            } else {
                name = "clear";
                FHistory.Clear();
                FModel.Reset(FMap);
            }
            ASSERT_EQ(FHistory.UndoEnabled(), FModel.CanUndo()) << "step " << step << " " << name;
            ASSERT_EQ(FHistory.RedoEnabled(), FModel.CanRedo()) << "step " << step << " " << name;
            ASSERT_TRUE(FMap.SamePixels(FModel.States[FModel.Pos]))
                << "step " << step << " " << name;
        }
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }

    // One edit of a random rectangle, reported as changed (sometimes with a wider, fractional
    // area, which rounds to a rectangle that still holds the edit).
    void Edit() {
        const int l = Int(-3, FCase.Width - 1), t = Int(-3, FCase.Height - 1);
        const TRect r =
            IntersectRect(TRect{l, t, l + Int(1, FCase.Width / 2), t + Int(1, FCase.Height / 2)},
                          FMap.BoundsRect());
        const int kind = Int(0, 9);
        const int value = Int(0, 255);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TColor32 p = FMap.Pixel(x, y);
                TColor32 v;
                if (kind < 5)
                    v = DepthGrey(value); // fill
                else if (kind < 8)
                    v = DepthGrey((DepthOf(p) + value) & 0xFF); // raise, wrapping
                else if (kind < 9)
                    v = ((x + y) & 1) ? p : DepthGrey(value ^ x); // a sparse stroke
                else
                    v = Color32(std::uint8_t(value), std::uint8_t(x), std::uint8_t(y),
                                std::uint8_t(value ^ 0x5A)); // a pixel of any colour
                FMap.SetPixel(x, y, v);
            }
        if (Int(0, 2) == 0)
            FRecorder.AddChangedArea(TFloatRect{float(r.Left) - 0.4f, float(r.Top) - 0.7f,
                                                float(r.Right) + 0.3f, float(r.Bottom) + 1.2f});
        else
            FRecorder.AddChangedArea(r);
    }

    // One undo or redo, or now and then a long run of them, so the oldest state and the refused
    // undo beyond it are reached after the ring has wrapped.
    void Steps(bool redo) {
        const int count = Int(0, 4) == 0 ? Int(10, 40) : 1;
        for (int i = 0; i < count; ++i) {
            const bool possible = redo ? FModel.CanRedo() : FModel.CanUndo();
            ASSERT_EQ(redo ? FRecorder.Redo() : FRecorder.Undo(), possible);
            if (possible)
                FModel.Pos = redo ? FModel.Pos + 1 : FModel.Pos - 1;
        }
    }

    void NewChange() {
        FRecorder.BeginDepthChange();
        const int edits = Int(1, 3);
        for (int i = 0; i < edits; ++i)
            Edit();
        ASSERT_TRUE(FRecorder.Record());
        FModel.Change(FMap);
    }

    void LockedChange() {
        FRecorder.BeginDepthChange();
        {
            THistoryLock lock(FHistory);
            const int edits = Int(2, 4);
            for (int i = 0; i < edits; ++i) {
                Edit();
                ASSERT_FALSE(FRecorder.Record());
                ASSERT_FALSE(FRecorder.Undo());
            }
        }
        ASSERT_TRUE(FRecorder.Record());
        FModel.Change(FMap);
    }

    TRandomCase FCase;
    TBandPool FPool;
    std::mt19937 FRandom;
    Bitmap32 FMap;
    THistory FHistory;
    TDatenHistEntryBmp FBmp;
    THistoryRecorder FRecorder;
    TModel FModel;
};

} // namespace

// Random edits, undos, redos, new changes after undos and resets, checked after every step
// against a model of the expected depth map. Small maps are crops on one thread; the larger
// one crosses the size where crops are split into bands on the pool.
TEST(RandomHistory, AlwaysMatchesTheModel) {
    const TRandomCase cases[] = {
        {64, 48, 600, 2, 20240501u},
        {64, 48, 400, 1, 7u},
        {300, 260, 150, 3, 99u},
    };
    for (const TRandomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " seed " << c.Seed);
        TRandomHistory run(c);
        run.Run();
    }
}
