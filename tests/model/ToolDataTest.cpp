/*
 * Tests how TToolData works out a clamped 0..255 depth at a point from constant, plane and
 * measurement-point slots under fill, raise/lower and swivel modes. They also cover how slot plane
 * IDs resolve against the fixture's plane list, how plane use is counted per active slot, and how
 * a TToolList round-trips through INI files and reads bad values as defaults. Copying is checked
 * too, as is whether concurrent reads give the same results as a single thread. The helpers Konst
 * and Plane set a slot's source before its value, and Wert returns value and clamp flag together.
 */
#include "base/IniFile.h"
#include "model/ModelTestContext.h"
#include "model/ToolList.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using TToolTest = TModelTest;

// The defaulted equality lets EXPECT_EQ compare the value and the clamp flag in one step, and lets
// whole result vectors be compared in the thread test.
struct TResult {
    int Wert;
    TClampResult Clamp;
    bool operator==(const TResult&) const = default;
};

// The flag starts at clers_Range, so the returned pair shows the flag as GetWertFrom leaves it;
// the origin default suits tests whose slots are constants.
TResult Wert(const TToolData& t, int tiefe, TFloatPoint p = {0, 0}) {
    TClampResult c = clers_Range;
    const int w = t.GetWertFrom(tiefe, p, c);
    return {w, c};
}

void Konst(TToolData& t, TData_FillmodusSrc slot, int v) {
    // The source is switched first, so the slot reads the stored constant rather than a plane or
    // measurement point.
    t.SetValueSrc(slot, tfvs_Konst);
    t.SetFillWert(slot, v);
}

void Plane(TToolData& t, TData_FillmodusSrc slot, const TEbeneData& e) {
    // Links the slot by plane ID, not by reference; the tool looks the ID up itself, and an
    // unknown ID falls back to the first plane (see ResolvingSlotPlanes).
    t.SetValueSrc(slot, tfvs_Ebene);
    t.SetEbeneID(slot, e.EbeneID());
}

} // namespace

// ClampTiefe cuts any 64-bit value to 0..255 and reports the side cut: 256 and 1<<40 give 255 with
// overflow, while -1 gives 0 with underflow.
TEST(ClampResult, ClampsInto0To255) {
    const struct {
        std::int64_t V;
        int Wert;
        TClampResult Clamp;
    } cases[] = {{-1, 0, clres_Underflow},         {0, 0, clers_Range},
                 {255, 255, clers_Range},          {256, 255, clres_Overflow},
                 {1LL << 40, 255, clres_Overflow}, {-(1LL << 40), 0, clres_Underflow}};
    for (const auto& c : cases) {
        TClampResult r = clers_Range;
        EXPECT_EQ(ClampTiefe(c.V, r), c.Wert) << c.V;
        EXPECT_EQ(r, c.Clamp) << c.V;
    }
}

// Fill gives Einz + Offset, and raise/lower gives depth + Minu - Subt + Offset. For example, 300
// becomes 255 with overflow; 100 - 120 = -20 becomes 0; and 250 + 10 + 5 = 265 becomes 255. The
// int max case only passes if the sum is not done in plain int.
TEST_F(TToolTest, ConstantSetAndRaiseLower) {
    TToolData t("T");
    const struct {
        const char* Name;
        TToolFillModus Mode;
        int Einz, Minu, Subt, Offset;
        int Tiefe;
        TResult Expect;
    } cases[] = {
        {"set 300", tfm_Fill, 300, 0, 0, 0, 17, {255, clres_Overflow}},
        {"set 100 - 120", tfm_Fill, 100, 0, 0, -120, 17, {0, clres_Underflow}},
        {"set 100 + 5", tfm_Fill, 100, 0, 0, 5, 250, {105, clers_Range}},
        {"raise 10 - 0 + 5 on 250", tfm_Move, 0, 10, 0, 5, 250, {255, clres_Overflow}},
        {"raise 10 - 0 + 5 on 100", tfm_Move, 0, 10, 0, 5, 100, {115, clers_Range}},
        {"lower 0 - 30 on 20", tfm_Move, 0, 0, 30, 0, 20, {0, clres_Underflow}},
        {"no wrap at int max", tfm_Fill, 2147483647, 0, 0, 1, 0, {255, clres_Overflow}},
        {"no wrap at int min",
         tfm_Move,
         0,
         -2147483647 - 1,
         2147483647,
         0,
         255,
         {0, clres_Underflow}},
    };
    // One tool is reused for all cases, so each case sets every slot and the offset it reads,
    // leaving no state from the case before.
    for (const auto& c : cases) {
        t.SetFillMode(c.Mode);
        Konst(t, dfms_Einz, c.Einz);
        Konst(t, dfms_Minu, c.Minu);
        Konst(t, dfms_Subt, c.Subt);
        t.SetOffset(c.Offset);
        EXPECT_EQ(Wert(t, c.Tiefe), c.Expect) << c.Name;
    }
}

TEST_F(TToolTest, PlanesInSetRaiseLowerAndSwivel) {
    // Plane heights: ramp is 100 at x = 0 and 120 at x = 100 and does not change along y; flat is
    // 100 everywhere.
    const TEbeneData& ramp = NewPlane({{0, 0, 100}, {100, 0, 120}, {0, 100, 100}}); // 100 + x/5
    const TEbeneData& flat = NewPlane({{0, 0, 100}, {100, 0, 100}, {0, 100, 100}});
    const TEbeneData& half = NewPlane({{0, 0, 0}, {4, 0, 2}, {0, 4, 0}}); // x / 2
    TToolData t("T");

    t.SetFillMode(tfm_Fill);
    Plane(t, dfms_Einz, half);
    // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    EXPECT_EQ(Wert(t, 9, {1, 0}).Wert, 0);
    EXPECT_EQ(Wert(t, 9, {3, 0}).Wert, 2);
    EXPECT_EQ(Wert(t, 9, {5, 0}).Wert, 2);

    // Raise/lower with the same ramp in Minu and Subt: at (37, 5) both give 107.4, the two cancel,
    // and even depths 0 and 255 come back unclamped.
    t.SetFillMode(tfm_Move);
    Plane(t, dfms_Minu, ramp);
    Plane(t, dfms_Subt, ramp);
    for (int tiefe : {0, 77, 255})
        EXPECT_EQ(Wert(t, tiefe, {37, 5}), (TResult{tiefe, clers_Range}));
    // At (50, 0) the ramp gives 110 and flat gives 100, so depth 50 plus 10 equals 60.
    Plane(t, dfms_Subt, flat);
    EXPECT_EQ(Wert(t, 50, {50, 0}), (TResult{60, clers_Range}));

    // Swivel: the destination rises by 20 at one end and stays at the other; the offset does
    // not count.
    t.SetFillMode(tfm_Swiv);
    t.SetOffset(99);
    // The swivel source is flat at 100 and the destination is the ramp, so the result is depth +
    // destination - source. At x = 25 the destination is 105, so depth 40 becomes 45, and the
    // offset of 99 is not added.
    Plane(t, dfms_Swiv, flat);
    TEbeneData& dst = *t.SwivelEbeneData();
    MakeKonstPlane(dst, {{0, 0, 100}, {100, 0, 120}, {0, 100, 100}});
    const struct {
        float X;
        int Rise;
    } ramp_rows[] = {{0, 0}, {25, 5}, {50, 10}, {100, 20}};
    for (const auto& r : ramp_rows)
        EXPECT_EQ(Wert(t, 40, {r.X, 60}).Wert, 40 + r.Rise) << r.X;
    // A destination equal to the source gives back the depth unchanged.
    MakeKonstPlane(dst, {{0, 0, 100}, {100, 0, 100}, {0, 100, 100}});
    EXPECT_EQ(Wert(t, 40, {70, 70}).Wert, 40);
}

TEST_F(TToolTest, MeasurementPointSlotsUseTheCurrentDepth) {
    TToolData t("T");
    t.SetValueSrc(dfms_Einz, tfvs_MP4);
    TMesspunktData& mp = *Messpunkte.Messpunkt(tmp_MP4);
    // The slot reads the point's Tiefe of 90, not its TiefeMove of 10.
    mp.SetTiefeMove(10);
    mp.SetTiefe(90);
    EXPECT_EQ(Wert(t, 0).Wert, 90);
    // Turning the adjust flag off is expected not to stick for this slot; the value stays 90
    // either way.
    t.SetAdjustDuringFilling(dfms_Einz, false);
    EXPECT_TRUE(t.AdjustDuringFilling(dfms_Einz));
    EXPECT_EQ(Wert(t, 0).Wert, 90);
    EXPECT_TRUE(t.IsMesspunktInValueSrc(dfms_Einz, tmp_MP4));
    EXPECT_FALSE(t.IsMesspunktInValueSrc(dfms_Einz, tmp_MP3));
    EXPECT_EQ(t.GetMPWert(dfms_Einz), 90);
}

TEST_F(TToolTest, ErrorsCarryTheirTexts) {
    TToolData t("T");
    // An unknown value source is expected to throw from the measurement-point lookup with its own
    // message, not to return a default.
    t.SetValueSrc(dfms_Einz, tfvs_Unkown);
    try {
        Wert(t, 0);
        FAIL() << "no error";
    } catch (const EToolDataError& e) {
        EXPECT_EQ(e.Text(), "TToolData.GetMPWert: tfvs_Unkown ist Unzulässig!");
    }
    TIniFile ini;
    // A tool named T at index 0 reads section T_0; tfm_Unknown is accepted as a spelling, so the
    // bad mode only surfaces when a value is computed.
    ini.LoadFromData("[T_0]\nFillModus=tfm_Unknown\n");
    t.ReadFromIni(ini, 0);
    ASSERT_EQ(t.FillMode(), tfm_Unknown);
    try {
        Wert(t, 0);
        FAIL() << "no error";
    } catch (const EToolDataError& e) {
        // The message holds the translated mode name, and what() must give the same text as
        // Text().
        EXPECT_EQ(e.Text(), "TToolData.GetWertFrom: " + Txt(t_tfm_Unknown) + " ist Unzulässig!");
        EXPECT_STREQ(e.what(), e.Text().toStdString().c_str());
    }
}

TEST_F(TToolTest, ResolvingSlotPlanes) {
    TEbeneData& first = NewPlane({{0, 200, 10}, {200, 200, 10}, {100, 0, 10}});
    TEbeneData& second = NewPlane({{5, 5, 20}, {50, 5, 20}, {5, 50, 20}});
    TToolData t("T");
    int resolved = 0;
    // The handler counts plane-data notifications so the test can check how often the tool
    // resolves its planes.
    t.SetOnEbenenDataChanged(TNotifyEvent(&t, 0, [&](TObject*) { ++resolved; }));

    // A dangling ID falls back to the first plane; the swivel slot takes that plane's ID and
    // the swivel plane its positions.
    t.SetEbeneID(dfms_Einz, "{dangling}");
    // The swivel slot does not keep a dangling ID: it takes the fallback plane's ID, while the
    // main slot keeps the dangling string.
    t.SetEbeneID(dfms_Swiv, "{dangling}");
    EXPECT_EQ(t.EbeneData(dfms_Einz), &first);
    EXPECT_EQ(t.EbeneID(dfms_Einz), "{dangling}");
    EXPECT_EQ(t.EbeneID(dfms_Swiv), first.EbeneID());
    EXPECT_EQ(t.EbeneData(dfms_SwivDst), t.SwivelEbeneData());
    // Choosing a swivel source copies that plane's point positions into the tool's own swivel
    // plane, so point B sits at (50, 5).
    t.SetEbeneID(dfms_Swiv, second.EbeneID());
    EXPECT_EQ(t.SwivelEbeneData()->PunktPosition(ebp_B), (TFloatPoint{50, 5}));

    Konst(t, dfms_Einz, 0);
    // The slot resolves to the fallback plane, whose height is 10 everywhere.
    t.SetValueSrc(dfms_Einz, tfvs_Ebene);
    EXPECT_EQ(Wert(t, 0).Wert, 10);

    // The plane panel edits a plane: all four list slots follow it.
    TEbeneData edited("E");
    MakeKonstPlane(edited, {{0, 0, 33}, {1, 0, 33}, {0, 1, 33}});
    // While the context reports an edited plane, UpdateEbenenFrom points the four list slots at
    // it, with one notification; the hook is cleared afterwards so later tests do not see it.
    ModelContext().EditedEbene = [&] { return &edited; };
    resolved = 0;
    t.UpdateEbenenFrom();
    EXPECT_EQ(resolved, 1);
    for (auto slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv})
        EXPECT_EQ(t.EbeneData(slot), &edited);
    EXPECT_EQ(Wert(t, 0).Wert, 33);
    ModelContext().EditedEbene = nullptr;

    resolved = 0;
    // A mode change resolves the planes and then announces the change once more, giving two
    // notifications and setting the changed flag.
    t.SetFillMode(tfm_Move);
    EXPECT_EQ(resolved, 2) << "resolved once, announced once more";
    EXPECT_TRUE(t.Changed());
}

TEST_F(TToolTest, EbeneUsedCountsActiveSlots) {
    TEbeneData& a = NewPlane({{0, 200, 10}, {200, 200, 10}, {100, 0, 10}});
    TEbeneData& b = NewPlane({{5, 5, 20}, {50, 5, 20}, {5, 50, 20}});
    TToolList tools("Tools");
    TToolData& t = *tools.New();
    Plane(t, dfms_Einz, a);
    Plane(t, dfms_Minu, b);
    Plane(t, dfms_Subt, b);
    Plane(t, dfms_Swiv, a);
    const struct {
        TToolFillModus Mode;
        int A, B;
    } cases[] = {{tfm_Fill, 1, 0}, {tfm_Move, 0, 2}, {tfm_Swiv, 1, 0}};
    for (const auto& c : cases) {
        t.SetFillMode(c.Mode);
        EXPECT_EQ(t.EbeneUsed(a.EbeneID()), c.A) << c.Mode;
        EXPECT_EQ(tools.EbenenUsed(b.EbeneID()), c.B) << c.Mode;
    }
    t.SetFillMode(tfm_Move);
    // With Minu now a constant, only Subt still uses b.
    t.SetValueSrc(dfms_Minu, tfvs_Konst);
    EXPECT_EQ(t.EbeneUsed(b.EbeneID()), 1);
    TToolData& other = *tools.New();
    Plane(other, dfms_Einz, b);
    // The list total adds each tool's count: one from t and one from other's Einz.
    EXPECT_EQ(tools.EbenenUsed(b.EbeneID()), 2);
}

TEST_F(TToolTest, SwivelPlaneChangeMarksThePreset) {
    TToolData t("T");
    // Edits to the swivel plane mark the tool as changed; clearing the tool's flag also clears the
    // plane's flag, so the next edit is reported again.
    t.SetChanged(false);
    t.SwivelEbeneData()->SetPunktKonstVal(ebp_A, 5);
    EXPECT_TRUE(t.Changed());
    t.SetChanged(false);
    EXPECT_FALSE(t.SwivelEbeneData()->Changed());
    EXPECT_FALSE(t.Changed());
    t.SwivelEbeneData()->SetPunktKonstVal(ebp_A, 6);
    EXPECT_TRUE(t.Changed()) << "the next change is reported again";
}

TEST_F(TToolTest, IniRoundTripOfAListAndItsSpellings) {
    NewPlane({{0, 200, 10}, {200, 200, 10}, {100, 0, 10}});
    TEbeneData& b = NewPlane({{5, 5, 20}, {50, 5, 20}, {5, 50, 20}});
    TTestDir dir;
    const QString file = dir.path("tools.ini");
    {
        TToolList tools("Tools");
        TToolData& t = *tools.New();
        t.SetName("Himmel");
        t.SetFillMode(tfm_Swiv);
        Plane(t, dfms_Swiv, b);
        Konst(t, dfms_Minu, -12);
        t.SetValueSrc(dfms_Subt, tfvs_MP7);
        t.SetMPQIndex(dfms_Einz, tmp_MP6);
        t.SetOffset(-3);
        t.SwivelEbeneData()->SetPunktKonstVal(ebp_C, 44);
        tools.New();
        tools.SetItemIndex(1);
        TIniFile ini(file);
        tools.WriteToIni(ini);
        // Writing is kept separate from reading back by the scope, so the reader sees only what
        // reached the file.
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_TRUE(t.Changed()) << "writing does not clear the flag";
    }
    TIniFile ini(file);
    const QString s = "Tools_Tool_0";
    // The file spelling is tfm_Swivel, not the enum name; see BadFileValuesReadAsDefaults.
    EXPECT_EQ(ini.ReadRaw(s, "FillModus", ""), "tfm_Swivel");
    EXPECT_EQ(ini.ReadRaw(s, "EbeneID__dfms_Swiv", ""), '"' + b.EbeneID() + '"');
    // Slot Ebene_A, never set, is written as tfvs_Unkown and reads back as tfvs_Konst.
    EXPECT_EQ(ini.ReadRaw(s, "ValueSrc_dfms_Ebene_A", ""), "tfvs_Unkown");
    EXPECT_EQ(ini.ReadRaw(s, "MPQIndex_dfms_Einz", ""), "tmp_MP6");
    for (int i = 0; i < FillmodusSrcCount; ++i)
        EXPECT_EQ(
            ini.ReadRaw(s, "AdjDurFilling_" + TData_FillmodusSrcToText(TData_FillmodusSrc(i)), ""),
            "1");
    // Each tool's swivel plane has its own section named after the tool index and its own index,
    // holding the tool's name and the constant C.
    EXPECT_EQ(ini.ReadRaw("Tools_Tool_0_SwivelDest_0", "Name", ""), "\"Himmel\"");
    EXPECT_EQ(ini.ReadInteger("Tools_Tool_0_SwivelDest_0", "KonstVal_ebp_C", 0), 44);
    EXPECT_TRUE(ini.SectionExists("Tools_Tool_1_SwivelDest_1"));

    TToolList back("Tools");
    // Reading restores the item index, links plane IDs to the existing plane objects, and leaves
    // the changed flag cleared.
    back.ReadFromIni(ini);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.ItemTool(), back.Tool(1));
    const TToolData& t = *back.Tool(0);
    EXPECT_EQ(t.Name(), "Himmel");
    EXPECT_EQ(t.FillMode(), tfm_Swiv);
    EXPECT_EQ(t.EbeneData(dfms_Swiv), &b);
    EXPECT_EQ(t.FillWert(dfms_Minu), -12);
    EXPECT_EQ(t.ValueSrc(dfms_Subt), tfvs_MP7);
    EXPECT_EQ(t.ValueSrc(dfms_Ebene_A), tfvs_Konst) << "an unknown source reads as constant";
    EXPECT_EQ(t.MPQIndex(dfms_Einz), tmp_MP6);
    EXPECT_EQ(t.Offset(), -3);
    EXPECT_EQ(t.SwivelEbeneData()->PunktKonstVal(ebp_C), 44);
    EXPECT_EQ(t.SwivelEbeneData()->StoreID(), "Tools_Tool_0_SwivelDest");
    EXPECT_FALSE(t.Changed());
}

TEST_F(TToolTest, BadFileValuesReadAsDefaults) {
    TIniFile ini;
    // Each value here is malformed on purpose. tfm_Swiv and tfvs_Plane are not accepted spellings,
    // tmp_MP9 is out of range, and 12abc and 4e3 are not whole integers, so each reads as its
    // default.
    ini.LoadFromData("[Tools]\nItemIndex=-2147483648\n"
                     "[Tools_Tool_0]\nFillModus=tfm_Swiv\nValueSrc_dfms_Einz=tfvs_Plane\n"
                     "MPQIndex_dfms_Minu=tmp_MP9\nFillWert_dfms_Einz=12abc\nOffset=4e3\n");
    TToolList tools("Tools");
    tools.ReadFromIni(ini);
    ASSERT_EQ(tools.Count(), 1);
    const TToolData& t = *tools.Tool(0);
    EXPECT_EQ(t.FillMode(), tfm_Fill);
    EXPECT_EQ(t.ValueSrc(dfms_Einz), tfvs_Konst);
    EXPECT_EQ(t.MPQIndex(dfms_Minu), tmp_MP1);
    EXPECT_EQ(t.FillWert(dfms_Einz), 0);
    EXPECT_EQ(t.Offset(), 0);
    // An item index of INT_MIN selects no tool; the checked getters throw out_of_range rather than
    // returning null.
    EXPECT_EQ(tools.ItemTool(), nullptr);
    EXPECT_THROW(tools.ItemToolDebug(), std::out_of_range);
    EXPECT_THROW(tools.GetToolData(1), std::out_of_range);
}

TEST_F(TToolTest, AssignCopiesSlotsAndSwivelPlane) {
    TEbeneData& a = NewPlane({{0, 200, 10}, {200, 200, 10}, {100, 0, 10}});
    TToolData src("T");
    src.SetFillMode(tfm_Move);
    Konst(src, dfms_Minu, 8);
    Plane(src, dfms_Subt, a);
    src.SetOffset(2);
    src.SetMPQIndex(dfms_Subt, tmp_MP2);
    src.SwivelEbeneData()->SetPunktValOffset(ebp_B, 7);
    TToolData dst("U");
    // Assign shares plane links (the same &a) but gives dst its own swivel plane with copied
    // values, so the computed results still match.
    dst.Assign(&src);
    EXPECT_EQ(dst.FillMode(), tfm_Move);
    EXPECT_EQ(dst.FillWert(dfms_Minu), 8);
    EXPECT_EQ(dst.EbeneData(dfms_Subt), &a);
    EXPECT_EQ(dst.Offset(), 2);
    EXPECT_EQ(dst.MPQIndex(dfms_Subt), tmp_MP2);
    EXPECT_EQ(dst.SwivelEbeneData()->PunktValOffset(ebp_B), 7);
    EXPECT_NE(dst.SwivelEbeneData(), src.SwivelEbeneData());
    EXPECT_EQ(Wert(dst, 100, {3, 3}), Wert(src, 100, {3, 3}));
}

TEST_F(TToolTest, ManyThreadsGiveTheSameValuesAsOne) {
    // The two planes become Ebebe 0 and 1 of the fixture list, and the setups below look them up
    // by index.
    NewPlane({{0, 0, 10}, {1000, 0, 250}, {0, 1000, 130}});
    NewPlane({{0, 0, 200}, {1000, 0, 20}, {0, 1000, 90}});
    struct TSetup {
        const char* Name;
        std::function<void(TToolData&)> Apply;
    };
    const TSetup setups[] = {
        {"constant", [](TToolData& t) { Konst(t, dfms_Einz, 140); }},
        {"plane",
         [this](TToolData& t) {
             t.SetValueSrc(dfms_Einz, tfvs_Ebene);
             t.SetEbeneID(dfms_Einz, Ebenen.Ebene(0)->EbeneID());
         }},
        {"raise/lower of two planes",
         [this](TToolData& t) {
             t.SetFillMode(tfm_Move);
             Plane(t, dfms_Minu, *Ebenen.Ebene(0));
             Plane(t, dfms_Subt, *Ebenen.Ebene(1));
         }},
        {"swivel",
         [this](TToolData& t) {
             t.SetFillMode(tfm_Swiv);
             Plane(t, dfms_Swiv, *Ebenen.Ebene(1));
             // The destination runs from 0 to 255 across the area while the source falls from 200
             // to 20, so swivel results cover a wide spread.
             MakeKonstPlane(*t.SwivelEbeneData(), {{0, 0, 0}, {1000, 0, 255}, {0, 1000, 255}});
         }},
    };
    constexpr int W = 200, H = 120;
    const auto run = [&](const TToolData& t, int y0, int y1, std::vector<TResult>& out) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < W; ++x) {
                TClampResult c = clers_Range;
                // The depth (x*7 + y) & 255 cycles through 0..255, and the scaled points reach
                // about 1055 by 964, covering the 1000-unit planes.
                const int w = t.GetWertFrom((x * 7 + y) & 255, {x * 5.3f, y * 8.1f}, c);
                out[std::size_t(y * W + x)] = {w, c};
            }
    };
    for (const TSetup& s : setups) {
        TToolData t("T");
        s.Apply(t);
        std::vector<TResult> single(W * H);
        run(t, 0, H, single);
        // Every thread computes every pixel: the same objects are read at the same time.
        std::vector<std::vector<TResult>> results(4, std::vector<TResult>(W * H));
        std::vector<std::thread> threads;
        for (auto& r : results)
            threads.emplace_back([&] { run(t, 0, H, r); });
        for (auto& th : threads)
            th.join();
        for (const auto& r : results)
            EXPECT_EQ(r, single) << s.Name;
        bool sawOverflow = false, sawRange = false;
        for (const TResult& r : single) {
            sawOverflow |= r.Clamp != clers_Range;
            sawRange |= r.Clamp == clers_Range;
        }
        EXPECT_TRUE(sawRange) << s.Name;
        // Only raise/lower is required to clamp, because the difference of the two planes pushes
        // some depths past 0 or 255.
        if (std::string(s.Name) == "raise/lower of two planes") {
            EXPECT_TRUE(sawOverflow) << "the table covers the clamping paths";
        }
    }
}
