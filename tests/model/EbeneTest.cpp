/*
 * Unit tests for the plane model: space point comparison and shifting, enum text conversion,
 * solving a plane through three points and reading its depth, change events, measurement-point and
 * depth-map sources, swivelling one plane onto another, INI round trips, list lookup, and depth
 * rounding. Most tests build planes through the fixture's NewPlane from three (x, y, z) triples
 * and then check results that are worked out by hand. Event tests attach a TCounter before each
 * change, so every count covers exactly one call.
 */
#include "base/IniFile.h"
#include "model/EbeneList.h"
#include "model/ModelTestContext.h"
#include "support/TempDir.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Counts the three notifications a plane sends. Only the position event of point B is hooked, so
// moving A or C is never counted here.
struct TCounter {
    int Ebene = 0;
    int Data = 0;
    int Pos = 0;
    void OnEbene(TObject*) { ++Ebene; }
    void OnData(TObject*) { ++Data; }
    void OnPos(TObject*) { ++Pos; }
    void Listen(TEbeneData& e) {
        e.SetOnEbeneChanged(TNotifyEvent(this, &TCounter::OnEbene));
        e.SetOnDataChanged(TNotifyEvent(this, &TCounter::OnData));
        e.SetOnPktPosChange(ebp_B, TNotifyEvent(this, &TCounter::OnPos));
        // Clears the changed flag so that e.Changed() afterwards reflects only the change under
        // test.
        e.SetChanged(false);
    }
};

using TEbeneTest = TModelTest;

} // namespace

TEST(SpacePoint, EqualAndPosShift) {
    const TSpacePoint p{100, 50, 0};
    // Equal allows a small tolerance: 0.00009 off in X still counts as equal, but 0.0002 off in Y
    // or Z does not.
    EXPECT_TRUE(p.Equal({100.00009f, 50, 0}));
    EXPECT_FALSE(p.Equal({100, 50.0002f, 0}));
    EXPECT_FALSE(p.Equal({100, 50, 0.0002f}));
    const struct {
        TPaintToStatus Status;
        float Z;
        float X;
    } cases[] = {
        {ptst_L, 0, 90},    {ptst_R, 0, 110},      {ptst_Norm, 0, 110},
        {ptst_L, 255, 100}, {ptst_R, 127.5f, 105},
    };
    for (const auto& c : cases) {
        // With shift 10, the table shows L moving left and R or Norm moving right by the full
        // amount at Z 0. The shift shrinks as Z rises: at Z 127.5, R moves 5; at Z 255, L does not
        // move.
        const TFloatPoint s = TSpacePoint{100, 50, c.Z}.PosShift(c.Status, 10);
        EXPECT_FLOAT_EQ(s.X, c.X);
        EXPECT_EQ(s.Y, 50);
    }
}

TEST(EbeneDataTypes, TextsAndMeasurementPointMapping) {
    EXPECT_EQ(TextToTEbenenPunktValueSrc("eps_MP3"), eps_MP3);
    // Text lookup is case-sensitive. Wrong-case, empty or unknown text falls back to eps_TMap, or
    // to eapkq_MP1 for the copy-source enum.
    EXPECT_EQ(TextToTEbenenPunktValueSrc("EPS_MP3"), eps_TMap);
    EXPECT_EQ(TextToTEbenenPunktValueSrc(""), eps_TMap);
    EXPECT_EQ(TextToTEbenenAdjustPunktKonstQuelle("eapkq_Pkt_C"), eapkq_Pkt_C);
    EXPECT_EQ(TextToTEbenenAdjustPunktKonstQuelle("bogus"), eapkq_MP1);
    EXPECT_EQ(TEbenenPunktValueSrcToTMesspunkt(eps_MP8), tmp_MP8);
    EXPECT_TRUE(IsValueSrcMesspunkt(eps_MP2, tmp_MP2));
    EXPECT_FALSE(IsValueSrcMesspunkt(eps_MP2, tmp_MP3));
    // eps_Konst maps to no measurement point, so the conversion throws logic_error with the enum
    // name appended to its message.
    try {
        TEbenenPunktValueSrcToTMesspunkt(eps_Konst);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  "TEbenenPunktValueSrcToTMesspunkt: ungültige Typumwandlung!eps_Konst");
    }
}

TEST_F(TEbeneTest, SolvesThePlaneAndGivesItsDepth) {
    // Normal = (B-A)×(C-A) = (200,0,0)×(100,-200,100) = (0,-20000,-40000), and D = N·A = -8000000.
    // ZValue solves (D - Nx·x - Ny·y)/Nz, so at (100,100) it gives (-8000000+2000000)/-40000 =
    // 150, and at (-50,400) it gives 0.
    TEbeneData& e = NewPlane({{0, 200, 100}, {200, 200, 100}, {100, 0, 200}});
    EXPECT_FLOAT_EQ(e.Normal().X, 0);
    EXPECT_FLOAT_EQ(e.Normal().Y, -20000);
    EXPECT_FLOAT_EQ(e.Normal().Z, -40000);
    EXPECT_FLOAT_EQ(e.D(), -8000000);
    const struct {
        TFloatPoint P;
        float Z;
    } cases[] = {{{100, 100}, 150}, {{100, 200}, 100}, {{0, 0}, 200}, {{-50, 400}, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(e.ZValue(c.P), c.Z);
        EXPECT_TRUE(e.ZValueValid());
    }
}

TEST_F(TEbeneTest, DegenerateAndHugePlanesGiveZeroAndInvalid) {
    // Coincident or collinear points leave no plane, giving Z 0 and invalid. "beyond 2^31" rises
    // 2e9 per unit of x, so at x 2 it would be 4e9, which is refused with 0; at half that slope,
    // 2e9 is still valid.
    const struct {
        const char* Name;
        float Pts[3][3];
        TFloatPoint At;
        float Z;
        bool Valid;
    } cases[] = {
        {"flat constant", {{0, 200, 50}, {200, 200, 50}, {100, 0, 50}}, {1e6f, -3}, 50, true},
        {"A on B", {{10, 10, 0}, {10, 10, 100}, {100, 0, 50}}, {5, 5}, 0, false},
        {"on one line", {{0, 0, 0}, {10, 10, 100}, {20, 20, 50}}, {5, 5}, 0, false},
        {"beyond 2^31", {{0, 0, 0}, {1, 0, 2000000000}, {0, 1, 0}}, {2, 0}, 0, false},
        {"up to 2^31", {{0, 0, 0}, {1, 0, 1000000000}, {0, 1, 0}}, {2, 0}, 2e9f, true},
    };
    for (const auto& c : cases) {
        TEbeneData& e = NewPlane(c.Pts);
        EXPECT_FLOAT_EQ(e.ZValue(c.At), c.Z) << c.Name;
        EXPECT_EQ(e.ZValueValid(), c.Valid) << c.Name;
        // valid starts as the opposite of the expected value, which proves that ZValueAt writes
        // it.
        bool valid = !c.Valid;
        EXPECT_FLOAT_EQ(e.ZValueAt(c.At, &valid), c.Z) << c.Name;
        EXPECT_EQ(valid, c.Valid) << c.Name;
    }
}

TEST_F(TEbeneTest, SettersFireExactlyTheirEvents) {
    TEbeneData& e = NewPlane({{0, 200, 100}, {200, 200, 100}, {100, 0, 200}});
    // Rows: what is changed, then the expected (OnEbeneChanged, OnDataChanged, position event).
    const struct {
        const char* Name;
        std::function<void(TEbeneData&)> Change;
        int Ebene, Data, Pos;
        bool Changed;
    } cases[] = {
        {"same constant", [](TEbeneData& p) { p.SetPunktKonstVal(ebp_A, 100); }, 0, 0, 0, false},
        {"new constant", [](TEbeneData& p) { p.SetPunktKonstVal(ebp_A, 120); }, 1, 1, 0, true},
        {"offset", [](TEbeneData& p) { p.SetPunktValOffset(ebp_A, 5); }, 1, 0, 0, true},
        {"depth map value", [](TEbeneData& p) { p.SetPunktTMapValTM(ebp_C, 9); }, 0, 1, 0, true},
        {"colour", [](TEbeneData& p) { p.SetPunktColor(ebp_A, 0xFF000000); }, 0, 0, 0, true},
        {"copy source", [](TEbeneData& p) { p.SetMPQIndex(ebp_A, eapkq_Pkt_B); }, 0, 0, 0, true},
        {"position B",
         [](TEbeneData& p) {
             // Moving B 10 to the right fires the plane event and B's position event, but not the
             // data event.
             p.SetPunktPosition(ebp_B, {210, 200});
         },
         1, 0, 1, true},
        {"position within tolerance",
         [](TEbeneData& p) {
             // A move of 0.01 from the 210 set by the previous case is within tolerance, so
             // nothing fires and Changed stays false.
             p.SetPunktPosition(ebp_B, {210.01f, 200});
         },
         0, 0, 0, false},
    };
    // All cases share one plane and run in order. "same constant" relies on A's constant still
    // being 100 from NewPlane, and the tolerance case relies on the position set just before it.
    for (const auto& c : cases) {
        TCounter n;
        n.Listen(e);
        c.Change(e);
        EXPECT_EQ(n.Ebene, c.Ebene) << c.Name;
        EXPECT_EQ(n.Data, c.Data) << c.Name;
        EXPECT_EQ(n.Pos, c.Pos) << c.Name;
        EXPECT_EQ(e.Changed(), c.Changed) << c.Name;
    }
    // No OnDataChanged inside an update bracket.
    TCounter n;
    n.Listen(e);
    // Inside the update bracket the data event is held back, but the plane event still fires once.
    e.BeginUpdate();
    e.SetPunktKonstVal(ebp_A, 130);
    e.EndUpdate();
    EXPECT_EQ(n.Data, 0);
    EXPECT_EQ(n.Ebene, 1);
}

TEST_F(TEbeneTest, MeasurementPointSourcesAndDepthMap) {
    // Every depth-map pixel is grey 60. A new plane's points read the map by default, so the whole
    // plane lies at 60.
    Bitmap32 bmp(300, 300, DepthGrey(60));
    UseTiefenmap(&bmp);
    TEbeneData& e = *Ebenen.New();
    EXPECT_FLOAT_EQ(e.ZValue({50, 50}), 60) << "all points read the depth map";

    // The placed depth (Move) and the current depth are both set to 80. All three points read MP3,
    // so A is at 80, C is at 80+20 = 100 at its position (100,0), and B is at 80.
    Messpunkte.Messpunkt(tmp_MP3)->SetTiefeMove(80);
    Messpunkte.Messpunkt(tmp_MP3)->SetTiefe(80);
    for (int i = 0; i < 3; ++i)
        e.SetPunktValueSrc(TEbenenPunkt(i), eps_MP3);
    e.SetPunktValOffset(ebp_C, 20);
    EXPECT_EQ(e.PunktMPVal(ebp_A), 80);
    EXPECT_EQ(e.PunktMPVal(ebp_C), 80);
    EXPECT_FLOAT_EQ(e.ZValue({100, 0}), 100);

    // The region under MP 3 is repainted: the point's current depth changes, its placed depth
    // does not. Without AdjustDuringFilling the plane keeps the placed depth.
    Messpunkte.Messpunkt(tmp_MP3)->OnTiefeChangeList().Add(
        TNotifyTiefeMPChanged(&Ebenen, &TEbeneList::HandlerNewTiefe));
    Messpunkte.Messpunkt(tmp_MP3)->SetTiefe(30);
    EXPECT_FLOAT_EQ(e.ZValue({0, 200}), 80);
    // Switching every point to adjust during filling makes them use MP3's current depth of 30
    // instead of its placed 80.
    e.SetAdjustDuringFilling(ebp_A, true);
    e.SetAdjustDuringFilling(ebp_B, true);
    e.SetAdjustDuringFilling(ebp_C, true);
    EXPECT_FLOAT_EQ(e.ZValue({0, 200}), 30);
    Messpunkte.Messpunkt(tmp_MP3)->SetTiefe(35); // the handler solves every plane again
    EXPECT_FLOAT_EQ(e.ZValue({0, 200}), 35);
    e.SetPunktValueSrc(ebp_A, eps_Konst);
    // A point with a constant source reports -1 as its measurement-point value.
    EXPECT_EQ(e.PunktMPVal(ebp_A), -1);

    // Samples the depth map at every point: B at (200,200) reads 60. After that pixel is set to 7,
    // the Move variant updates only B's Move value, and A's stays 0.
    e.UpdateTiefeVomEbenenPunkt(&bmp);
    EXPECT_EQ(e.PunktTMapValTM(ebp_B), 60);
    bmp.SetPixel(200, 200, DepthGrey(7));
    e.UpdateTiefeVomEbenenPunktMove(&bmp, ebp_B);
    EXPECT_EQ(e.PunktTMapValMove(ebp_B), 7);
    EXPECT_EQ(e.PunktTMapValMove(ebp_A), 0);
    EXPECT_EQ(e.GetBitfeldFromPunktValueSrc(eps_MP3), 0b001);
    EXPECT_EQ(e.GetBitfeldFromPunktValueSrc(eps_TMap), 0b111);
}

TEST_F(TEbeneTest, LastDrawPosReportsChanges) {
    TEbeneData& e = NewPlane({{0, 200, 10}, {200, 200, 10}, {100, 0, 10}});
    // The first call stores the draw positions and reports a change; repeating it reports none.
    // Changing C's constant from 10 to 11 makes the next call report a change again.
    EXPECT_TRUE(e.UpdateLastDrwPos());
    EXPECT_FALSE(e.UpdateLastDrwPos());
    EXPECT_EQ(e.LastDrawPos(ebp_C).Z, 10);
    e.SetPunktKonstVal(ebp_C, 11);
    EXPECT_TRUE(e.UpdateLastDrwPos());
}

TEST_F(TEbeneTest, SwivelDataTakesTheSourcePlanesDepthsAndPositions) {
    // The source's depth at each of its points is the point's constant plus its offset; a
    // source whose points lie on one line has depth 0 everywhere.
    const struct {
        const char* Name;
        float Points[3][3];
        int Offsets[3];
        int Depths[3];
    } cases[] = {
        {"plane", {{0, 200, 100}, {200, 200, 100}, {100, 0, 200}}, {7, -5, 3}, {107, 95, 203}},
        {"points on a line", {{0, 200, 100}, {0, 200, 150}, {100, 0, 200}}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEbeneData& src = NewPlane(c.Points);
        for (int i = 0; i < 3; ++i)
            src.SetPunktValOffset(TEbenenPunkt(i), c.Offsets[i]);
        TEbeneData dst("Dst");
        dst.SetPunktValueSrc(ebp_A, eps_Konst);
        dst.SetPunktKonstVal(ebp_A, 42);
        dst.SetPunktValOffset(ebp_B, -9);
        // Expected depths are the source's Z plus its offset: 100+7, 100-5, 200+3. dst takes the
        // source's positions, puts that depth into both TM and Move, and turns on adjusting, but
        // keeps its own source, constant and offset.
        dst.UpdateSwivelDatas(&src);
        for (int i = 0; i < 3; ++i) {
            const auto p = TEbenenPunkt(i);
            EXPECT_EQ(dst.PunktPosition(p), (TFloatPoint{c.Points[i][0], c.Points[i][1]})) << i;
            EXPECT_EQ(dst.PunktTMapValTM(p), c.Depths[i]) << i;
            EXPECT_EQ(dst.PunktTMapValMove(p), c.Depths[i]) << i;
            EXPECT_TRUE(dst.AdjustDuringFilling(p)) << i;
        }
        // Its own sources, constants and offsets say where the points are swivelled to.
        EXPECT_EQ(dst.PunktValueSrc(ebp_A), eps_Konst);
        EXPECT_EQ(dst.PunktKonstVal(ebp_A), 42);
        EXPECT_EQ(dst.PunktValOffset(ebp_B), -9);
    }
    TEbeneData& src = NewPlane({{0, 200, 100}, {200, 200, 100}, {100, 0, 200}});
    TEbeneData dst("Dst");
    dst.UpdateSwivelDatas(&src);

    // A listener that swivels again from inside the update is not let in a second time.
    int depth = 0;
    // The handler calls UpdateSwivelDatas again from inside the update. The count below shows that
    // the nested call fires no second event.
    dst.SetOnEbeneChanged(TNotifyEvent(&dst, 0, [&](TObject*) {
        ++depth;
        dst.UpdateSwivelDatas(&src);
    }));
    src.SetPunktPosition(ebp_A, {0, 150});
    dst.UpdateSwivelDatas(&src);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(dst.PunktPosition(ebp_A), (TFloatPoint{0, 150}));
    // Called with null as the last step; nothing is checked afterwards, so the test only requires
    // that it returns.
    dst.UpdateSwivelDatas(nullptr);
}

TEST_F(TEbeneTest, IniRoundTripWithKeySpellingsAndBadValues) {
    TTestDir dir;
    const QString file = dir.path("ebenen.ini");
    QString id;
    {
        // The trailing space in the name must survive the round trip.
        TEbeneData& e = NewPlane({{1.5f, 2, 3}, {4, 5.25f, 6}, {7, 8, 9}});
        e.SetName("Boden ");
        e.SetPunktValueSrc(ebp_B, eps_MP5);
        e.SetPunktValOffset(ebp_C, -4);
        e.SetPunktTMapValTM(ebp_A, 17);
        e.SetPunktTMapValMove(ebp_A, 18);
        e.SetAdjustDuringFilling(ebp_B, true);
        e.SetMPQIndex(ebp_C, eapkq_Pkt_A);
        id = e.EbeneID();
        TIniFile ini(file);
        Ebenen.WriteToIni(ini);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile ini(file);
    // Sections are named after the list's store ID plus an index, and keys end in the point's enum
    // name. The ID is written in quotes, and 5.25 is written as plain "5.25".
    const QString s = "Ebenen_Ebene_0";
    EXPECT_EQ(ini.ReadRaw(s, "ValueScr_ebp_B", ""), "eps_MP5");
    EXPECT_EQ(ini.ReadRaw(s, "MPQIndex_ebp_C", ""), "eapkq_Pkt_A");
    EXPECT_EQ(ini.ReadRaw(s, "Position_Y_ebp_B", ""), "5.25");
    EXPECT_EQ(ini.ReadRaw(s, "EbeneID", ""), '"' + id + '"');

    TEbeneList back("Ebenen");
    back.ReadFromIni(ini);
    ASSERT_EQ(back.Count(), 1);
    TEbeneData& e = *back.Ebene(0);
    EXPECT_EQ(e.Name(), "Boden ");
    EXPECT_EQ(e.EbeneID(), id);
    EXPECT_EQ(e.PunktValueSrc(ebp_B), eps_MP5);
    EXPECT_EQ(e.PunktValOffset(ebp_C), -4);
    EXPECT_EQ(e.PunktTMapValTM(ebp_A), 17);
    EXPECT_EQ(e.PunktTMapValMove(ebp_A), 18);
    EXPECT_TRUE(e.AdjustDuringFilling(ebp_B));
    EXPECT_EQ(e.MPQIndex(ebp_C), eapkq_Pkt_A);
    EXPECT_EQ(e.PunktPosition(ebp_A), (TFloatPoint{1.5f, 2}));
    EXPECT_FALSE(e.Changed()) << "reading marks nothing";
    // C's constant 9 plus its offset -4 gives 5, so the plane was solved again after reading.
    EXPECT_FLOAT_EQ(e.P(ebp_C).Z, 5) << "solved after reading";
    EXPECT_EQ(back.GetEbeneDataS(id), &e);
    EXPECT_EQ(back.GetEbeneDataS("{nope}"), nullptr);

    TIniFile bad;
    // A misspelled source falls back to eps_TMap and "?" falls back to eapkq_MP1. An overflowing
    // position leaves C's default (100,0), and an overflowing constant reads as 0.
    bad.LoadFromData("[Ebenen_Ebene_0]\nValueScr_ebp_B=eps_Kosnt\nMPQIndex_ebp_A=?\n"
                     "Position_X_ebp_C=1e999\nKonstVal_ebp_A=99999999999\n");
    back.ReadFromIni(bad);
    TEbeneData& b = *back.Ebene(0);
    EXPECT_EQ(b.PunktValueSrc(ebp_B), eps_TMap);
    EXPECT_EQ(b.MPQIndex(ebp_A), eapkq_MP1);
    EXPECT_EQ(b.PunktPosition(ebp_C), (TFloatPoint{100, 0}));
    EXPECT_EQ(b.PunktKonstVal(ebp_A), 0);
}

TEST_F(TEbeneTest, ListNamesLookupAndAssign) {
    TEbeneData* first = Ebenen.New();
    TEbeneData* second = Ebenen.New();
    // New names planes "Ebene n", counting from 1.
    EXPECT_EQ(first->Name(), "Ebene 1");
    EXPECT_EQ(second->Name(), "Ebene 2");
    EXPECT_EQ(first->StoreID(), "Ebenen_Ebene");
    EXPECT_EQ(Ebenen.IndexOfEbeneID(second->EbeneID()), 1);
    // Indexes outside 0..Count-1 give null. No item is selected until SetItemIndex, and an
    // out-of-range index selects nothing.
    EXPECT_EQ(Ebenen.GetEbeneData(-1), nullptr);
    EXPECT_EQ(Ebenen.GetEbeneData(2), nullptr);
    EXPECT_EQ(Ebenen.ItemEbene(), nullptr);
    Ebenen.SetItemIndex(1);
    EXPECT_EQ(Ebenen.ItemEbene(), second);
    Ebenen.SetItemIndex(2147483647);
    EXPECT_EQ(Ebenen.ItemEbene(), nullptr);

    // The ID is a 36-character uppercase GUID in braces.
    const QRegularExpression guid("^\\{[0-9A-F-]{36}\\}$");
    EXPECT_TRUE(guid.match(first->EbeneID()).hasMatch());
    const QString oldID = first->EbeneID();
    first->NewEbeneID();
    EXPECT_NE(first->EbeneID(), oldID);

    // The constants give z = 10 + x + 2y, so after Assign the copy gives 10+10+20 = 40 at (10,10).
    MakeKonstPlane(*second, {{0, 0, 10}, {10, 0, 20}, {0, 10, 30}});
    second->SetPunktTMapValTM(ebp_A, 5);
    second->SetPunktTMapValMove(ebp_A, 6);
    TEbeneData copy("X");
    copy.Assign(second);
    EXPECT_EQ(copy.EbeneID(), second->EbeneID());
    EXPECT_EQ(copy.StoreID(), "Ebenen_Ebene");
    // Assign copies the ID and store ID, and sets Move from the source's TM value 5, not from its
    // Move value 6.
    EXPECT_EQ(copy.PunktTMapValMove(ebp_A), 5) << "both take the source's current value";
    EXPECT_FLOAT_EQ(copy.ZValue({10, 10}), 40);
    // An empty store ID is ignored and the old one is kept.
    copy.SetStoreID("");
    EXPECT_EQ(copy.StoreID(), "Ebenen_Ebene");
}

TEST_F(TEbeneTest, NewPlaneIsSolvedAndUnchanged) {
    // A fresh plane sits at A(0,200), B(200,200), C(100,0) with depth 0, is already solved, and is
    // not marked changed.
    TEbeneData e("X");
    EXPECT_FALSE(e.Changed());
    EXPECT_EQ(e.PunktPosition(ebp_A), (TFloatPoint{0, 200}));
    EXPECT_EQ(e.PunktPosition(ebp_B), (TFloatPoint{200, 200}));
    EXPECT_EQ(e.PunktPosition(ebp_C), (TFloatPoint{100, 0}));
    EXPECT_EQ(e.PunktColor(ebp_C), 0xFFFFFF00u);
    EXPECT_EQ(e.P(ebp_B).X, 200) << "solved at creation";
    EXPECT_FLOAT_EQ(e.ZValue({50, 50}), 0);
    EXPECT_TRUE(e.ZValueValid());
}

// RoundDepth rounds halves to even, also where floats are spaced 0.5 apart near 2^22. Values at or
// above 2^31 saturate to INT_MAX, and values below -2^31 saturate to INT_MIN.
TEST(SpacePoint, RoundDepthIsHalfToEvenOverTheWholeRange) {
    const struct {
        float Z;
        int Expect;
    } cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.49999997f, 0},
        {149.5f, 150},
        {4194303.5f, 4194304},
        {4194304.5f, 4194304},
        {5000001.5f, 5000002},
        {2e9f, 2000000000},
        {2147483520.0f, 2147483520}, // the largest float below 2^31 is still an int
        {2147483648.0f, 2147483647},
        {-2147483648.0f, -2147483647 - 1},
        {-3e9f, -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundDepth(c.Z), c.Expect) << c.Z;
    // Quarter steps over -300..300 hit every half case, and each must match Round.
    for (float z = -300.0f; z <= 300.0f; z += 0.25f)
        EXPECT_EQ(RoundDepth(z), Round(z)) << z;
}

// The whole value is rounded before its low byte is taken: 255.5 becomes 256 and gives 0, -1 gives
// 255, -129.5 becomes -130 and gives 126, and 2147483520 gives 128. In the cases shown, values
// from 2^31 up, -2^31, 1e20 and NaN give 0.
TEST(SpacePoint, RoundDepthLowByteRoundsTheWholeValueFirst) {
    const struct {
        float Z;
        int Expect;
    } cases[] = {
        {2.5f, 2},          {255.5f, 0},          {-1.0f, 255},       {-129.5f, 126},
        {4194305.0f, 1},    {2147483520.0f, 128}, {2147483648.0f, 0}, {-2147483648.0f, 0},
        {4294967040.0f, 0}, {1e20f, 0},           {std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundDepthLowByte(c.Z), c.Expect) << c.Z;
}
