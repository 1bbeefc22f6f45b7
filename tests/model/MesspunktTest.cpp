/*
 * Tests the eight measurement points of a point list and the depth lookup in a depth bitmap. Point
 * tests subscribe a TLog to one point and compare the recorded texts, so they check both which
 * events fire and their order. List tests cover index checks, INI storage with one section per
 * point, enabling the whole list, and history restore inside nested brackets. The lookup test
 * covers rounding and clamping of coordinates. The last test needs a fresh process because list
 * keys count up per run.
 */
#include "base/Bitmap32.h"
#include "base/IniFile.h"
#include "model/MesspunktList.h"
#include "model/TiefeAtPoint.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Records every notification of one point, in order, as short texts.
struct TLog {
    std::vector<std::string> Lines;
    void Tiefe(TObject*, TMessPunkt mp, int t) {
        // Point numbers are logged counting from one, so tmp_MP3 (index 2) with depth 40 is logged
        // as T3=40.
        Lines.push_back("T" + std::to_string(int(mp) + 1) + "=" + std::to_string(t));
    }
    void Color(TObject*) { Lines.push_back("color"); }
    void Pos(TObject*) { Lines.push_back("pos"); }
    void Vis(TObject*) { Lines.push_back("vis"); }
    void En(TObject*) { Lines.push_back("en"); }
    void Lock(TObject*) { Lines.push_back("lock"); }
    void Listen(TMesspunktData& p) {
        p.OnTiefeChangeList().Add(TNotifyTiefeMPChanged(this, &TLog::Tiefe));
        p.OnColorChangeList().Add(TNotifyEvent(this, &TLog::Color));
        p.OnVisibleChangeList().Add(TNotifyEvent(this, &TLog::Vis));
        p.OnEnabledChangeList().Add(TNotifyEvent(this, &TLog::En));
        p.OnEditLockedList().Add(TNotifyEvent(this, &TLog::Lock));
        p.SetOnChangePosition(TNotifyEvent(this, &TLog::Pos));
        // Subscribing to the position event fires it at once, so the log is emptied here and holds
        // only what the test itself causes.
        Lines.clear();
    }
};

using TLines = std::vector<std::string>;

} // namespace

// A fresh list has fixed points: only the first is visible, x steps by 50 from 100, both depths
// start at 255, and section names count from zero under the list's name. NewStData returns null,
// and an index outside 0..7 throws.
TEST(Messpunkt, NewListHasEightPointsInTheirInitialState) {
    TMesspunktList list("Messpunke");
    ASSERT_EQ(list.Count(), 8);
    const TColor32 colors[] = {0xFF7F0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF,
                               0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF, 0xFFC0DCC0};
    for (int i = 0; i < 8; ++i) {
        const TMesspunktData* p = list.GetMesspunkt(i);
        EXPECT_EQ(p->Name(), "MP " + QString::number(i + 1));
        EXPECT_EQ(p->Messpunkt(), TMessPunkt(i));
        EXPECT_EQ(p->Color(), colors[i]);
        EXPECT_EQ(p->Position(), (TFloatPoint{100.0f + 50.0f * float(i), 100.0f}));
        EXPECT_EQ(p->Visible(), i == 0) << i;
        EXPECT_TRUE(p->Enabled());
        EXPECT_EQ(p->Tiefe(), 255);
        EXPECT_EQ(p->TiefeMove(), 255);
        EXPECT_EQ(p->SectionName(i), "Messpunke_" + QString::number(i));
        EXPECT_FALSE(p->Changed());
    }
    EXPECT_EQ(list.NewStData(), nullptr);
    for (int bad : {-1, 8, 1 << 30})
        EXPECT_THROW(list.GetMesspunkt(bad), std::out_of_range);
}

// Setting a depth to the value it already has fires nothing. Tiefe and TiefeMove both report
// through one depth event that carries the point and the new value, so the repeated 41 fires once.
TEST(Messpunkt, DepthSettersNotifyOnlyOnChange) {
    TMesspunktList list("M");
    TMesspunktData& p = *list.Messpunkt(tmp_MP3);
    TLog log;
    log.Listen(p);
    p.SetTiefeMove(255);
    p.SetTiefe(255);
    EXPECT_TRUE(log.Lines.empty());
    p.SetTiefeMove(40);
    p.SetTiefe(41);
    p.SetTiefe(41);
    EXPECT_EQ(log.Lines, (TLines{"T3=40", "T3=41"}));
}

TEST(Messpunkt, PositionToleranceGrowsWithTheCoordinate) {
    const struct {
        TFloatPoint From;
        TFloatPoint To;
        bool Fires;
    } cases[] = {
        {{100, 100}, {100.009f, 100}, false},
        {{100, 100}, {100.02f, 100}, true},
        {{10000, 5}, {10000.9f, 5}, false}, // 1e-4 of 10000 is 1
        {{10000, 5}, {10002, 5}, true},
        {{0, 0}, {0.00009f, 0}, false}, // never less than 1e-4
        {{0, 0}, {0.0002f, 0}, true},
    };
    for (const auto& c : cases) {
        TMesspunktData p("M", tmp_MP1);
        p.SetPosition(c.From);
        TLog log;
        log.Listen(p);
        p.SetPosition(c.To);
        EXPECT_EQ(!log.Lines.empty(), c.Fires) << c.From.X << " -> " << c.To.X;
    }
}

// Subscribing reports the current position once; unsubscribing with nullptr fires nothing.
TEST(Messpunkt, PositionListenerIsSynchronisedOnSubscription) {
    TMesspunktData p("M", tmp_MP2);
    TLog log;
    p.SetOnChangePosition(TNotifyEvent(&log, &TLog::Pos));
    EXPECT_EQ(log.Lines, TLines{"pos"});
    p.SetOnChangePosition(nullptr);
    EXPECT_EQ(log.Lines.size(), 1u);
}

// Assign copies through the public setters, so each differing field fires its own event in setter
// order. No lock event appears because neither point is locked.
TEST(Messpunkt, AssignGoesThroughTheSettersInOrder) {
    TMesspunktData src("M", tmp_MP1);
    src.SetTiefe(10);
    src.SetTiefeMove(20);
    src.SetColor(0xFF123456);
    src.SetPosition({5, 6});
    src.SetVisible(true);
    src.SetEnabled(false);
    TMesspunktData dst("M", tmp_MP1);
    TLog log;
    log.Listen(dst);
    dst.Assign(&src);
    EXPECT_EQ(log.Lines, (TLines{"T1=10", "T1=20", "color", "pos", "vis", "en"}));

    log.Lines.clear();
    // UpdateChangeds fires its own set of events in its own order. It reports the current depth 10
    // rather than TiefeMove 20, and it fires neither the position nor the enabled event.
    dst.UpdateChangeds();
    EXPECT_EQ(log.Lines, (TLines{"color", "T1=10", "lock", "vis"}));
}

TEST(Messpunkt, IniRoundTripAndDepthKeepsLowByteSilently) {
    TTestDir dir;
    const QString file = dir.path("mp.ini");
    {
        TMesspunktList list("Messpunke");
        TMesspunktData& p = *list.Messpunkt(tmp_MP4);
        p.SetColor(0x80FF0001);
        p.SetVisible(true);
        p.SetPosition({12.25f, 345.5f});
        p.SetTiefe(77);
        p.SetTiefeMove(66);
        TIniFile ini(file);
        list.WriteToIni(ini);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile ini(file);
    // TiefeMove is what gets stored, under the key Tiefe; tmp_MP4 has index 3, so its section is
    // Messpunke_3.
    EXPECT_EQ(ini.ReadInteger("Messpunke_3", "Tiefe", 0), 66);
    TMesspunktList back("Messpunke");
    TMesspunktData& p = *back.Messpunkt(tmp_MP4);
    back.ReadFromIni(ini);
    EXPECT_EQ(p.Color(), 0x80FF0001u);
    EXPECT_TRUE(p.Visible());
    EXPECT_EQ(p.Position(), (TFloatPoint{12.25f, 345.5f}));
    EXPECT_EQ(p.TiefeMove(), 66);
    EXPECT_EQ(p.Tiefe(), 255) << "the current depth is not stored";

    TIniFile bad;
    // Tiefe 300 keeps its low byte, 300 - 256 = 44. The unreadable position and colour keys leave
    // the defaults in place, and the read changes TiefeMove without firing the depth event.
    bad.LoadFromData("[Messpunke_0]\nTiefe=300\nPosX=abc\nPosY=nan\nColor=x\n");
    TMesspunktData& first = *back.Messpunkt(tmp_MP1);
    TLog log;
    log.Listen(first);
    back.ReadFromIni(bad);
    EXPECT_EQ(first.TiefeMove(), 44);
    EXPECT_EQ(first.Tiefe(), 255);
    EXPECT_EQ(first.Position(), (TFloatPoint{100, 100}));
    EXPECT_EQ(first.Color(), 0xFF7F0000u);
    EXPECT_TRUE(log.Lines.empty());
}

TEST(Messpunkt, ListAssignEnabledAndHistoryBrackets) {
    TMesspunktList a("Messpunke");
    TMesspunktList b("Messpunke");
    // List IDs differ per instance. HistKey is the 15-character prefix followed by eight
    // characters that upper-casing leaves unchanged.
    EXPECT_NE(a.MesspunkListID(), b.MesspunkListID());
    EXPECT_TRUE(a.HistKey().startsWith("TMesspunktList_"));
    EXPECT_EQ(a.HistKey().size(), 15 + 8);
    EXPECT_EQ(a.HistKey().mid(15), a.HistKey().mid(15).toUpper());

    b.SetEnabled(false);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(b.GetMesspunkt(i)->Enabled());
    b.Messpunkt(tmp_MP8)->SetPosition({1, 2});

    int changeData = 0;
    a.SetOnChangeData(TNotifyEvent(&a, 0, [&](TObject*) { ++changeData; }));
    TLog log;
    log.Listen(*a.Messpunkt(tmp_MP8));
    // With two nested brackets, OnChangeData is held until the outer EndHistUpdate and then fires
    // once. The restore reaches point 8 as one position event and one enabled event, and a restore
    // outside any bracket fires OnChangeData at once.
    a.BeginHistUpdate();
    a.BeginHistUpdate();
    a.RestoreHist(b);
    a.EndHistUpdate();
    EXPECT_EQ(changeData, 0);
    a.EndHistUpdate();
    EXPECT_EQ(changeData, 1);
    EXPECT_EQ(log.Lines, (TLines{"pos", "en"}));
    EXPECT_FALSE(a.Messpunkt(tmp_MP1)->Enabled());
    a.RestoreHist(b);
    EXPECT_EQ(changeData, 2);
}

TEST(TiefeAtPoint, RoundsHalfToEvenAndClampsIntoTheClipRect) {
    Bitmap32 bmp(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bmp.SetPixel(x, y, DepthGrey(10 * y + x) ^ 0x0000FFFFu); // depth lives in red only
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        TFloatPoint P;
        int Expect;
    } cases[] = {
        {{1, 1}, 11},  {{1.5f, 0}, 2}, {{2.5f, 0}, 2},       {{0.5f, 2.5f}, 20}, {{-7, -7}, 0},
        {{99, 1}, 13}, {{3, 99}, 23},  {{1e30f, -1e30f}, 3}, {{nan, nan}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TiefeAtPoint(&bmp, c.P), c.Expect) << c.P.X << "," << c.P.Y;

    // With the clip rect {1, 1, 3, 2} only x 1..2 at y 1 can be reached, so (0, 0) clamps to (1,
    // 1) and reads 11, and (9, 9) clamps to (2, 1) and reads 12.
    bmp.SetClipRect({1, 1, 3, 2});
    EXPECT_EQ(TiefeAtPoint(&bmp, {0, 0}), 11);
    EXPECT_EQ(TiefeAtPoint(&bmp, {9, 9}), 12);

    Bitmap32 empty;
    // A bitmap without pixels and a null bitmap both read depth 0.
    EXPECT_EQ(TiefeAtPoint(&empty, {0, 0}), 0);
    EXPECT_EQ(TiefeAtPoint(nullptr, {0, 0}), 0);
}

// The numbering is per process, so the first list is made in a fresh run of this program.
TEST(MesspunktDeathTest, TheFirstListOfARunHasKeyZero) {
    // The threadsafe style runs the statement in a newly started copy of the test program, so no
    // list made earlier in this run has taken a number.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only when both keys match, and any output is accepted.
    EXPECT_EXIT(
        {
            TMesspunktList first("Messpunke");
            TMesspunktList second("Messpunke");
            const bool ok = first.HistKey() == QStringLiteral("TMesspunktList_00000000") &&
                            second.HistKey() == QStringLiteral("TMesspunktList_00000001");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
