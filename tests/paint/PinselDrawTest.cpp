/*
 * Tests of the brush-stroke engine: each test queues jobs (stamps, lines, edge fillers,
 * notification records) with the Add methods, runs them with DrawOueue, and then checks the depth
 * map, the status bitmap and the records the engine hands to OnDrawing or OnJobError. The fixture
 * owns every buffer the engine points at: a 100 x 80 depth map at depth 100, an empty status
 * bitmap, a mask raster with nothing covered, two stamp masks and a constant tool writing 200.
 * BeginDraw opens a stroke, and the raise-mode tests depend on it, because one stroke changes a
 * pixel only once however often it is painted.
 */
#include "paint/PinselDraw.h"
#include "masks/PinselMask.h"
#include "paint/PaintTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An engine over a 100 x 80 depth map with a brush stamp mask and an edge-filler stamp mask.
class TPinselDrawTest : public TPaintTest {
protected:
    // The brush is square and 20 pixels wide. Delivered records and job errors are collected
    // rather than failing at once, so tests can check both their order and their content.
    TPinselDrawTest() {
        Brush.SetPinselForm(tpf_Eckig);
        Brush.SetPinselSize(20);
        Engine.OnDrawing = TNotifyEventDrawing(
            this, 0, [this](TObject*, const TQueueRecord& r) { Delivered.push_back(r); });
        Engine.OnJobError = [this](const TQueueRecord& r, const QString& m) {
            Errors.push_back({r.QueType, m});
        };
    }

    // A stamp of the brush's size with its top-left corner at (x, y).
    TRect Stamp(int x, int y) const {
        // Right and bottom are exclusive: Stamp(-10, 70) is {-10, 70, 10, 90} and, clipped to the
        // image, covers x 0..9 and y 70..79, as the border test checks.
        return TRect{x, y, x + Brush.PinselSize(), y + Brush.PinselSize()};
    }
    // Only the record types, in delivery order, so whole notification sequences can be compared in
    // one expectation.
    std::vector<TQueueRecordType> DeliveredKinds() const {
        std::vector<TQueueRecordType> k;
        for (const auto& r : Delivered)
            k.push_back(r.QueType);
        return k;
    }

    Bitmap32 Tiefe = Depth(100, 80, 100);
    Bitmap32 Status{100, 80, 0};
    // Every raster pixel has alpha 0, so the mask covers nothing until a test fills part of it.
    Bitmap32 Maske = MaskRaster(100, 80);
    TPinselMask Brush;
    TPinselMask EdgeBrush;
    std::unique_ptr<TToolData> Tool = KonstTool(200);
    TBandPool Pool{3};
    // The engine keeps pointers to the members above, which are declared before it and so are
    // constructed first.
    TPinselDraw Engine{Tool.get(), &Tiefe, &Status, &Maske, &Brush, &EdgeBrush, Pool};
    std::vector<TQueueRecord> Delivered;
    std::vector<std::pair<TQueueRecordType, QString>> Errors;
};

} // namespace

// The delivered record keeps the unclipped rectangle, even though only the part inside the image
// is painted.
TEST_F(TPinselDrawTest, StampPastTheBorderChangesOnlyPixelsInsideTheImage) {
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(-10, 70), false, false);
    Engine.DrawOueue();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(Tiefe.Pixel(x, y), DepthGrey(x < 10 && y >= 70 ? 200 : 100)) << x << "," << y;
    ASSERT_FALSE(Delivered.empty());
    EXPECT_EQ(Delivered[0].QueType, qrt_Draw);
    EXPECT_EQ(Delivered[0].Rect, Stamp(-10, 70));
}

// Set mode writes value plus offset, clamped to 0..255: 300 becomes 255 and is marked as overflow,
// 100 - 120 = -20 becomes 0 and is marked as underflow, and 50 is marked in range. Pixel (60, 40)
// lies outside the stamp {30, 30, 50, 50}, so its status stays 0.
TEST_F(TPinselDrawTest, SetModeClampsAndMarksStatus) {
    struct Case {
        int Wert, Offset, Depth;
        TColor32 Status;
    };
    for (const Case& c : {Case{300, 0, 255, kOverflow}, Case{100, -120, 0, kUnderflow},
                          Case{50, 0, 50, kInRange}}) {
        Tool->SetFillWert(dfms_Einz, c.Wert);
        Tool->SetOffset(c.Offset);
        Engine.BeginDraw();
        Engine.AddDraw(Stamp(30, 30), false, false);
        Engine.DrawOueue();
        EXPECT_EQ(Tiefe.Pixel(40, 40), DepthGrey(c.Depth)) << c.Wert;
        EXPECT_EQ(Status.Pixel(40, 40), c.Status) << c.Wert;
        EXPECT_EQ(Status.Pixel(60, 40), 0u) << c.Wert;
    }
}

// Stamps at 30, 34, 30, 34 and 38 all cover (40, 40), yet the stroke raises it by 10 only once.
// (31, 31) is covered only by the stamps at 30, and (20, 40) lies outside every stamp.
TEST_F(TPinselDrawTest, RaiseActsOncePerStrokeAndAgainInANewStroke) {
    Tool = KonstTool(10, tfm_Move);
    Engine.SetToolData(Tool.get());
    Engine.BeginDraw();
    // back and forth over the same pixels
    for (int x : {30, 34, 30, 34, 38})
        Engine.AddDraw(Stamp(x, 30), false, false);
    Engine.DrawOueue();
    EXPECT_EQ(Tiefe.Pixel(40, 40), DepthGrey(110));
    EXPECT_EQ(Tiefe.Pixel(31, 31), DepthGrey(110));
    EXPECT_EQ(Tiefe.Pixel(20, 40), DepthGrey(100));
    // A new stroke may raise the same pixels again: 110 + 10 = 120.
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(30, 30), false, false);
    Engine.DrawOueue();
    EXPECT_EQ(Tiefe.Pixel(40, 40), DepthGrey(120));
}

// With full transparency the weight is 0: the depth stays 100, but the status is still marked.
TEST_F(TPinselDrawTest, TransparencyHundredChangesNothingButMarks) {
    Brush.SetPinselTran(1.0f);
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(30, 30), false, false);
    Engine.DrawOueue();
    EXPECT_EQ(Tiefe.Pixel(40, 40), DepthGrey(100));
    EXPECT_EQ(Status.Pixel(40, 40), kInRange);
    // half transparency: weight 128
    Brush.SetPinselTran(0.5f);
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(30, 30), false, false);
    Engine.DrawOueue();
    // Each term is rounded on its own: 128 * 200 / 255 ≈ 100.4 gives 100, and 127 * 100 / 255 ≈
    // 49.8 gives 50.
    EXPECT_EQ(DepthOf(Tiefe.Pixel(40, 40)), Div255Round(128 * 200) + Div255Round(127 * 100));
}

TEST_F(TPinselDrawTest, TransparencyGivesTheMasterOpacityRoundedToNearest) {
    // Depth 255 over depth 0 with a hard brush: each painted pixel becomes the weight itself,
    // the master opacity Round(255 - 255 t). The transparencies are chosen where rounding to
    // the nearest differs from cutting off, from rounding up, or (at the halves) from rounding
    // halves up.
    Tool->SetFillWert(dfms_Einz, 255);
    Brush.SetPinselGrad(0);
    const struct {
        int Percent;
        int Depth;
    } cases[] = {
        {0, 255},  {2, 250}, // 249.9
        {25, 191},           // 191.25
        {30, 178},           // 178.5: halves go to the even neighbour
        {37, 161},           // 160.65
        {50, 128},           // 127.5
        {70, 76},            // 76.5
        {99, 3},             // 2.55
        {100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Percent << " % transparent");
        // As the controller hands the brush setting to the stamp mask.
        Brush.SetPinselTran(float(c.Percent) / 100.0f);
        Tiefe.Clear(DepthGrey(0));
        Engine.BeginDraw();
        Engine.AddDraw(Stamp(30, 30), false, false);
        Engine.DrawOueue();
        // The stamp and the line are both checked because each must arrive at the same weight.
        EXPECT_EQ(DepthOf(Tiefe.Pixel(40, 40)), c.Depth) << "stamp";
        Tiefe.Clear(DepthGrey(0));
        Engine.BeginDraw();
        Engine.AddLineDraw({20, 60}, {80, 60}, false);
        Engine.DrawOueue();
        EXPECT_EQ(DepthOf(Tiefe.Pixel(50, 60)), c.Depth) << "line";
    }
}

// The round 40-pixel disc is centred at (50, 40) with radius 20. (31, 21) is about 26.9 from the
// centre, so it lies outside; (35, 40) lies inside at 15. Even with the full gradient the centre
// still gets the whole 200.
TEST_F(TPinselDrawTest, GradientZeroIsHardAndGradientHundredKeepsAFullCore) {
    Brush.SetPinselForm(tpf_Rund);
    Brush.SetPinselSize(40);
    struct Case {
        float Grad;
        bool SoftRim;
    };
    for (const Case& c : {Case{0.0f, false}, Case{1.0f, true}}) {
        Brush.SetPinselGrad(c.Grad);
        Tiefe.Clear(DepthGrey(0));
        Engine.BeginDraw();
        Engine.AddDraw(TRect{30, 20, 70, 60}, false, false);
        Engine.DrawOueue();
        EXPECT_EQ(Tiefe.Pixel(50, 40), DepthGrey(200)) << c.Grad; // centre
        EXPECT_EQ(Tiefe.Pixel(31, 21), DepthGrey(0)) << c.Grad;   // corner, outside the disc
        const int midRim = DepthOf(Tiefe.Pixel(35, 40));          // 15 of 20 from the centre
        if (c.SoftRim) {
            EXPECT_GT(midRim, 0);
            EXPECT_LT(midRim, 200);
        } else {
            EXPECT_EQ(midRim, 200);
        }
    }
}

// The first flag of AddDraw turns on DrawMask for each queued stamp. A quarter of 40 is 10, so the
// jump from left 0 to left 100 is filled with a stamp every 10 pixels.
TEST_F(TPinselDrawTest, FastDragQueuesStampsEveryQuarterBrush) {
    Brush.SetPinselSize(40);
    Engine.BeginDraw();
    Engine.AddDraw(TRect{0, 0, 40, 40}, true, false);
    Engine.AddDraw(TRect{100, 0, 140, 40}, true, false);
    std::vector<int> lefts;
    TRect topo{};
    for (const TQueueRecord& r : Engine.Queue()) {
        if (r.QueType == qrt_Draw) {
            lefts.push_back(r.Rect.Left);
            EXPECT_TRUE(r.DrawMask);
            EXPECT_EQ(r.Rect.Width(), 40);
        }
        if (r.QueType == qrt_Topomap)
            topo = r.Rect;
    }
    // The expected list ends with left 100 twice.
    EXPECT_EQ(lefts, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
    // the last topographic refresh covers every stamp of the jump
    EXPECT_EQ(topo, (TRect{10, 0, 140, 40}));
    // a move of less than a quarter adds nothing between
    Engine.AddDraw(TRect{105, 0, 145, 40}, true, false);
    // Read one place from the end, because the queue's last record comes after the new stamp.
    EXPECT_EQ(Engine.Queue()[Engine.Queue().size() - 2].Rect, (TRect{105, 0, 145, 40}));
}

// The mask raster's alpha is the cover. Alpha 255 at x >= 40 blocks the stamp. Alpha 0x66 = 102 at
// x 35..39 scales the weight to 255 - 102 = 153, so that pixel gets Div255Round(153 * 200) = 120.
TEST_F(TPinselDrawTest, MaskRasterBlocksAndSmoothsTheStamp) {
    Maske.FillRect(TRect{40, 0, 100, 80}, 0xFF00FF00u); // covered
    Maske.FillRect(TRect{35, 0, 40, 80}, 0x6600FF00u);  // soft rim, cover 102
    Tiefe.Clear(DepthGrey(0));
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(30, 30), true, true);
    Engine.DrawOueue();
    EXPECT_EQ(Tiefe.Pixel(32, 35), DepthGrey(200));
    EXPECT_EQ(DepthOf(Tiefe.Pixel(37, 35)), Div255Round((255 - 102) * 200));
    // A blocked pixel keeps both its depth and its status.
    EXPECT_EQ(Tiefe.Pixel(45, 35), DepthGrey(0));
    EXPECT_EQ(Status.Pixel(45, 35), 0u);
    // mask not active: the raster is ignored
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(30, 30), false, true);
    Engine.DrawOueue();
    EXPECT_EQ(Tiefe.Pixel(45, 35), DepthGrey(200));
}

// A 10-pixel brush reaches 5 pixels around the line, so (16, 40), 4 pixels before the start, is
// painted and (50, 30), 10 pixels above, is not. The corner (15, 35) is 5 pixels off the start in
// both directions: inside a square stamp, but about 7.07 from its centre and so outside a round
// one.
TEST_F(TPinselDrawTest, LinesFollowTheBrushShape) {
    Brush.SetPinselSize(10);
    struct Case {
        TPinselForm Form;
        TPoint Corner; // beyond the end point diagonally: painted only by a square brush
        bool CornerPainted;
    };
    for (const Case& c : {Case{tpf_Rund, {15, 35}, false}, Case{tpf_Eckig, {15, 35}, true}}) {
        Brush.SetPinselForm(c.Form);
        Tiefe.Clear(DepthGrey(100));
        Delivered.clear();
        Engine.BeginDraw();
        Engine.AddLineDraw({20, 40}, {80, 40}, false);
        Engine.DrawOueue();
        EXPECT_EQ(Tiefe.Pixel(50, 40), DepthGrey(200));
        EXPECT_EQ(Tiefe.Pixel(16, 40), DepthGrey(200)) << "the end reaches beyond the point";
        EXPECT_EQ(Tiefe.Pixel(50, 30), DepthGrey(100));
        EXPECT_EQ(Tiefe.Pixel(c.Corner.X, c.Corner.Y) == DepthGrey(200), c.CornerPainted);
        ASSERT_GE(Delivered.size(), 1u);
        EXPECT_EQ(Delivered[0].QueType, qrt_LineDraw);
        const TRect r = Delivered[0].Rect;
        // Every changed pixel must lie inside the rectangle of the delivered line record.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (Tiefe.Pixel(x, y) != DepthGrey(100)) {
                    ASSERT_TRUE(r.Contains(x, y)) << "changed outside the line's area";
                }
        // the engine adds the topographic refresh of the line
        EXPECT_EQ(Delivered.back().QueType, qrt_Topomap);
        EXPECT_EQ(Delivered.back().Rect, r);
    }
}

// The two lines share the pixels around (50, 40). Within one stroke that overlap is raised once,
// so it becomes 110, not 120.
TEST_F(TPinselDrawTest, LinesInRaiseModeRaiseTheOverlapOnce) {
    Tool = KonstTool(10, tfm_Move);
    Engine.SetToolData(Tool.get());
    Brush.SetPinselSize(10);
    Engine.BeginDraw();
    Engine.AddLineDraw({20, 40}, {50, 40}, false);
    Engine.AddLineDraw({50, 40}, {50, 70}, false);
    Engine.DrawOueue();
    EXPECT_EQ(Tiefe.Pixel(50, 40), DepthGrey(110));
    EXPECT_EQ(Tiefe.Pixel(30, 40), DepthGrey(110));
    EXPECT_EQ(Tiefe.Pixel(50, 60), DepthGrey(110));
}

// No stroke is begun and the first history record has no entry, so it delivers nothing. Draw,
// UpdateDraw and TopomapLines are each followed by a topographic refresh, and the one after
// TopomapLines covers the whole image. The closing history record arrives as qrt_UpdateTiefen with
// no mouse usage and ChangeReset set.
TEST_F(TPinselDrawTest, NotificationsFollowTheQueueOrder) {
    TDatenHistEntryBmp* noEntry = nullptr;
    Engine.AddHistory(noEntry);
    Engine.AddDraw(Stamp(10, 10), false, false);
    Engine.AddUpdateDraw(TRect{1, 2, 3, 4});
    Engine.AddTopoMapLines(7);
    Engine.AddTiefenUpdate(muse_PinselDraw, true);
    Engine.AddMPMove(tmp_MP3, {5, 6}, 77);
    Engine.AddNetz(nullptr, true);
    Engine.AddPreview(nullptr, true, true);
    Engine.AddHistory(qrt_HistoryNewEntry);
    Engine.DrawOueue();
    EXPECT_TRUE(Engine.QueueEmpty());
    EXPECT_EQ(DeliveredKinds(),
              (std::vector<TQueueRecordType>{qrt_Draw, qrt_Topomap, qrt_UpdateDraw, qrt_Topomap,
                                             qrt_TopomapLines, qrt_Topomap, qrt_UpdateTiefen,
                                             qrt_MPMove, qrt_Netz, qrt_Preview, qrt_UpdateTiefen}));
    EXPECT_EQ(Delivered[5].Rect, Tiefe.BoundsRect());
    EXPECT_EQ(Delivered[4].Divisor, 7);
    EXPECT_EQ(Delivered[7].MessPkt, tmp_MP3);
    EXPECT_EQ(Delivered[7].Tiefe, 77);
    EXPECT_EQ(Delivered[10].MouseUsage, muse_None);
    EXPECT_TRUE(Delivered[10].ChangeReset);
}

// Fill mode tfm_Unknown makes the stamp fail. The error handler restores the fill mode, which
// shows that the failed job is dropped and not retried, while the line queued after it still runs.
TEST_F(TPinselDrawTest, AFailingJobIsDroppedAndTheNextOneServed) {
    Tool->SetFillMode(tfm_Unknown);
    Engine.OnJobError = [this](const TQueueRecord& r, const QString& m) {
        Errors.push_back({r.QueType, m});
        Tool->SetFillMode(tfm_Fill); // the person fixes the tool
    };
    Engine.AddDraw(Stamp(10, 10), false, false);
    Engine.AddLineDraw({50, 50}, {70, 50}, false);
    Engine.DrawOueue();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].first, qrt_Draw);
    EXPECT_TRUE(Errors[0].second.startsWith("TToolData.GetWertFrom: "));
    EXPECT_EQ(Tiefe.Pixel(15, 15), DepthGrey(100)); // the failed stamp changed nothing
    EXPECT_EQ(Tiefe.Pixel(60, 50), DepthGrey(200)); // the line after it was drawn
    EXPECT_TRUE(Engine.QueueEmpty());
}

// If BeginDraw simply discarded or merged the queued stamp, (40, 40) would end at 100 or 110.
// Drawing it under the first stroke and then painting it again in the second stroke gives 120.
TEST_F(TPinselDrawTest, BeginDrawFinishesThePreviousStrokeFirst) {
    Tool = KonstTool(10, tfm_Move);
    Engine.SetToolData(Tool.get());
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(30, 30), false, false); // still queued when the next stroke starts
    Engine.BeginDraw();
    Engine.AddDraw(Stamp(30, 30), false, false);
    Engine.DrawOueue();
    EXPECT_EQ(Tiefe.Pixel(40, 40), DepthGrey(120));
}

// The pen rectangle {40, 30, 60, 50} straddles the mask edge at x = 50. Without smoothing, the
// left mode paints both sides. With smoothing, the left mode paints only the open side and the
// right mode only the covered side, while the combined mode paints both. The exact values 30 and
// 220 show that the brush's 0.5 transparency is ignored.
TEST_F(TPinselDrawTest, EdgeFillerStampPaintsBothSidesByMode) {
    // open area x < 50, covered x >= 50; the pen sits on the edge
    Maske.FillRect(TRect{50, 0, 100, 80}, 0xFF00FF00u);
    EdgeBrush.SetPinselSize(20);
    // Edge fillers paint at full opacity; the brush's transparency is not theirs.
    Brush.SetPinselTran(0.5f);
    const TColor32 innen = DepthGrey(30), aussn = DepthGrey(220);
    struct Case {
        TMouseUsage Mode;
        bool Smoothing;
        int Inner, Outer; // depth left and right of the edge afterwards
    };
    for (const Case& c :
         {Case{muse_EdgefillersL_Draw, false, 30, 220}, Case{muse_EdgefillersL_Draw, true, 30, 100},
          Case{muse_Edgefillers_RDraw, true, 100, 220},
          Case{muse_EdgefillersLRDraw, true, 30, 220}}) {
        // The cases share the depth map and status bitmap, so both are reset before each one.
        Tiefe.Clear(DepthGrey(100));
        Status.Clear(0);
        Engine.AddDrawEdgeFillers(TRect{40, 30, 60, 50}, true, c.Smoothing, innen, aussn, c.Mode);
        Engine.DrawOueue();
        EXPECT_EQ(DepthOf(Tiefe.Pixel(45, 40)), c.Inner) << int(c.Mode) << " " << c.Smoothing;
        EXPECT_EQ(DepthOf(Tiefe.Pixel(55, 40)), c.Outer) << int(c.Mode) << " " << c.Smoothing;
        EXPECT_EQ(Tiefe.Pixel(41, 31), DepthGrey(100)) << "outside the round stamp";
        EXPECT_EQ(Status.Pixel(45, 40), 0u) << "edge fillers leave the status alone";
    }
}
