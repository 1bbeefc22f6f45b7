/*
 * Tests brush, edge-filler and mask settings: setter ranges and events, INI writing and reading,
 * and the mask fill area. Setters clamp their inputs and fire when the stored value changes.
 * Reading from INI takes numbers as stored, sometimes only their low byte, and keeps current
 * values for missing or unreadable keys. The fill area is edited point by point or as a whole, and
 * GetMaskFillBereich turns it into a rectangle cut to given bounds.
 */
#include "base/IniFile.h"
#include "base/PolygonBlock.h"
#include "model/EdgefillersData.h"
#include "model/MaskSettings.h"
#include "model/PinselData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts notifications. Event binds a handler that increments N, so the counter must outlive the
// object it is set on.
struct TCount {
    int N = 0;
    TNotifyEvent Event() {
        return TNotifyEvent(this, 0, [this](TObject*) { ++N; });
    }
};

// An 80 by 50 rectangle from (10, 10) to (90, 60), which reaches past the bottom of the 100 by 50
// bounds used below.
const TArrayOfFloatPoint Square = {{10, 10}, {90, 10}, {90, 60}, {10, 60}};

} // namespace

// Each case runs on a new brush. Size is clamped to 1..400, gradient to 0..100 and transparency to
// at most 100, and the event fires whenever the stored value changes, clamped or not. Setting size
// 50 fires nothing because 50 is the starting size.
TEST(PinselData, SettersKeepTheirRangesAndFireOnChange) {
    const struct {
        const char* Name;
        std::function<void(TPinselData&)> Set;
        std::function<int(const TPinselData&)> Get;
        int Expect;
        int Fired;
    } cases[] = {
        {"size 0", [](TPinselData& p) { p.SetSize(0); }, &TPinselData::Size, 1, 1},
        {"size -5", [](TPinselData& p) { p.SetSize(-5); }, &TPinselData::Size, 1, 1},
        {"size 401", [](TPinselData& p) { p.SetSize(401); }, &TPinselData::Size, 400, 1},
        {"size same", [](TPinselData& p) { p.SetSize(50); }, &TPinselData::Size, 50, 0},
        {"gradient -1", [](TPinselData& p) { p.SetGradient(-1); }, &TPinselData::Gradient, 0, 1},
        {"gradient 101", [](TPinselData& p) { p.SetGradient(101); }, &TPinselData::Gradient, 100,
         1},
        {"transparency 150", [](TPinselData& p) { p.SetTransparenz(150); },
         &TPinselData::Transparenz, 100, 1},
        {"form", [](TPinselData& p) { p.SetForm(tpf_Eckig); },
         [](const TPinselData& p) { return int(p.Form()); }, int(tpf_Eckig), 1},
    };
    for (const auto& c : cases) {
        TPinselData p("Pinsel");
        TCount n;
        p.SetOnChange(n.Event());
        c.Set(p);
        EXPECT_EQ(c.Get(p), c.Expect) << c.Name;
        EXPECT_EQ(n.N, c.Fired) << c.Name;
    }
}

TEST(PinselData, IniKeepsFileValuesAndWritesNoBaseKeys) {
    TTestDir dir;
    const QString file = dir.path("pinsel.ini");
    {
        TPinselData p("Pinsel");
        p.SetForm(tpf_Eckig);
        p.SetSize(77);
        p.SetGradient(30);
        p.SetTransparenz(40);
        TIniFile ini(file);
        p.WriteToIni(ini, 0);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile ini(file);
    // Only the four brush keys are written; the base keys Name and EditLocked are absent.
    EXPECT_EQ(ini.ReadSection("Pinsel_0"),
              (QStringList{"Form", "Size", "Gradient", "Transparenz"}));
    TPinselData p("Pinsel");
    TCount n;
    p.SetOnChange(n.Event());
    p.ReadFromIni(ini, 0);
    EXPECT_EQ(p.Form(), tpf_Eckig);
    EXPECT_EQ(p.Size(), 77);
    EXPECT_EQ(p.Gradient(), 30);
    EXPECT_EQ(p.Transparenz(), 40);
    // A whole read fires OnChange once, not once per key.
    EXPECT_EQ(n.N, 1);

    TIniFile raw;
    // Name is still read when present, and the unknown form name yields tpf_Rund. Size 1000 and
    // gradient -7 are taken without clamping, and the missing Transparenz keeps 40.
    raw.LoadFromData("[Pinsel_0]\nName=\"B\"\nForm=tpf_Oval\nSize=1000\nGradient=-7\n");
    p.ReadFromIni(raw, 0);
    EXPECT_EQ(p.Name(), "B");
    EXPECT_EQ(p.Form(), tpf_Rund);
    EXPECT_EQ(p.Size(), 1000);
    EXPECT_EQ(p.Gradient(), -7);
    EXPECT_EQ(p.Transparenz(), 40);
}

// Edge-filler size is clamped to 3..400: 2 becomes 3 and 500 becomes 400, each firing once. Unlike
// the brush, its section holds the base keys before Size, and a read takes 1 unchanged.
TEST(EdgefillersData, RangeIniAndAssign) {
    TEdgefillersData e("Edgefillers");
    TCount n;
    e.SetOnChange(n.Event());
    e.SetSize(2);
    EXPECT_EQ(e.Size(), 3);
    e.SetSize(500);
    EXPECT_EQ(e.Size(), 400);
    EXPECT_EQ(n.N, 2);

    TIniFile ini;
    e.SetName("Rand");
    e.WriteToIni(ini, 0);
    EXPECT_EQ(ini.ReadSection("Edgefillers_0"), (QStringList{"Name", "EditLocked", "Size"}));
    TEdgefillersData back("Edgefillers");
    back.ReadFromIni(ini, 0);
    EXPECT_EQ(back.Size(), 400);
    EXPECT_EQ(back.Name(), "Rand");
    ini.WriteInteger("Edgefillers_0", "Size", 1);
    back.ReadFromIni(ini, 0);
    EXPECT_EQ(back.Size(), 1) << "file values are taken unchanged";

    TEdgefillersData copy("X");
    copy.Assign(&e);
    EXPECT_EQ(copy.Size(), 400);
}

// Threshold and radius each fire their own event once over two calls, so one of each pair kept the
// value. Making the area visible fires no area event.
TEST(MaskSettings, SettersFireTheirOwnEvents) {
    TMaskSettings m("MaskSettings");
    TCount change, sobel, radius, bereich;
    m.SetOnChange(change.Event());
    m.SetSobelThresholdChange(sobel.Event());
    m.SetOnEdgeSearchRadiusChange(radius.Event());
    m.SetOnMaskFillBereichChange(bereich.Event());
    m.SetSobelThreshold(127);
    m.SetSobelThreshold(100);
    m.SetEdgeSearchRadius(10);
    m.SetEdgeSearchRadius(12);
    m.SetWizardToleranz(30);
    m.SetWizardFillMode(wizfm_RGB);
    m.SetWizardFillMode(wizfm_Sobel);
    m.SetMaskFillBereichVisible(true);
    EXPECT_EQ(sobel.N, 1);
    EXPECT_EQ(radius.N, 1);
    EXPECT_EQ(change.N, 2);
    EXPECT_EQ(bereich.N, 0);
    EXPECT_EQ(m.WizardToleranz(), 30);
}

// Each of the six calls fires the area event, even those that change nothing. These are Move on an
// empty area and the second point, which rounds to the same pixel (10, 10) as the first. Plain Add
// then appends (20, 10) a second time, and Move shifts that last point to (20, 30).
TEST(MaskSettings, FillAreaPointByPoint) {
    TMaskSettings m("MaskSettings");
    TCount bereich;
    m.SetOnMaskFillBereichChange(bereich.Event());
    m.SetMaskFillBereichPoint(lpt_Move, {1, 1}); // nothing to move yet
    EXPECT_TRUE(m.MaskFillBereich().empty());
    m.SetMaskFillBereichPoint(lpt_First, {10.2f, 10});
    m.SetMaskFillBereichPoint(lpt_Add_NoDuplikate, {9.8f, 10.4f}); // same pixel
    m.SetMaskFillBereichPoint(lpt_Add_NoDuplikate, {20, 10});
    m.SetMaskFillBereichPoint(lpt_Add, {20, 10});
    m.SetMaskFillBereichPoint(lpt_Move, {20, 30});
    EXPECT_EQ(m.MaskFillBereich(), (TArrayOfFloatPoint{{10.2f, 10}, {20, 10}, {20, 30}}));
    EXPECT_EQ(bereich.N, 6);
    m.SetMaskFillBereichPoly(Square);
    EXPECT_EQ(m.MaskFillBereich(), Square);
    EXPECT_EQ(bereich.N, 7);
}

// A hidden area yields the bounds unchanged. A visible area yields its bounding box, rounded half
// to even (2.5 to 2, 3.5 to 4, 20.5 to 20, 9.5 to 10) and cut to the bounds. If nothing overlaps,
// the result is an empty rect, and a box starting at x 100 only touches the right edge.
TEST(MaskSettings, GetMaskFillBereich) {
    const TRect bounds{0, 0, 100, 50};
    const struct {
        const char* Name;
        bool Visible;
        TArrayOfFloatPoint Poly;
        TRect Expect;
    } cases[] = {
        {"not in use", false, Square, bounds},
        {"inside, cut at the bottom", true, Square, {10, 10, 90, 50}},
        {"rounded half to even",
         true,
         {{2.5f, 3.5f}, {20.5f, 3.5f}, {20.5f, 9.5f}},
         {2, 4, 20, 10}},
        {"wholly outside", true, {{200, 200}, {300, 200}, {300, 300}}, {0, 0, 0, 0}},
        {"touching the right edge", true, {{100, 0}, {120, 0}, {120, 10}}, {0, 0, 0, 0}},
        {"absurd coordinates", true, {{-1e30f, -1e30f}, {1e30f, 1e30f}}, bounds},
    };
    for (const auto& c : cases) {
        TMaskSettings m("M");
        m.SetMaskFillBereichPoly(c.Poly);
        m.SetMaskFillBereichVisible(c.Visible);
        EXPECT_EQ(m.GetMaskFillBereich(bounds), c.Expect) << c.Name;
    }
}

TEST(MaskSettings, IniRoundTripAndShortPolygons) {
    TTestDir dir;
    const QString file = dir.path("mask.ini");
    {
        TMaskSettings m("MaskSettings");
        m.SetSobelThreshold(200);
        m.SetEdgeSearchRadius(25);
        m.SetWizardToleranz(9);
        m.SetWizardFillMode(wizfm_G);
        m.SetMaskFillBereichVisible(true);
        m.SetMaskFillBereichPoly(Square);
        TIniFile ini(file);
        m.WriteToIni(ini, 0);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile ini(file);
    // The area is stored as a polygon list holding one four-point polygon, and the fill mode as
    // its enum name.
    EXPECT_EQ(ini.ReadInteger("MaskSettings_0", "Count", 0), 1);
    EXPECT_EQ(ini.ReadInteger("MaskSettings_0", "Bereich_Points", 0), 4);
    EXPECT_EQ(ini.ReadInteger("MaskSettings_0", "Bereich_Size", 0), 40);
    EXPECT_EQ(ini.ReadRaw("MaskSettings_0", "WizardFillMode", ""), "wizfm_G");
    TMaskSettings m("MaskSettings");
    TCount bereich;
    m.SetOnMaskFillBereichChange(bereich.Event());
    m.ReadFromIni(ini, 0);
    EXPECT_EQ(m.SobelThreshold(), 200);
    EXPECT_EQ(m.EdgeSearchRadius(), 25);
    EXPECT_EQ(m.WizardToleranz(), 9);
    EXPECT_EQ(m.WizardFillMode(), wizfm_G);
    EXPECT_TRUE(m.MaskFillBereichVisible());
    EXPECT_EQ(m.MaskFillBereich(), Square);
    // Reading replaces the area in one step and fires the area event once.
    EXPECT_EQ(bereich.N, 1);

    // A stored triangle does not replace the area; the current one is brought to 4 points.
    const struct {
        TArrayOfFloatPoint Current;
        TArrayOfFloatPoint Expect;
    } cases[] = {
        {{{1, 2}, {3, 4}}, {{1, 2}, {3, 4}, {0, 0}, {0, 0}}},
        {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    };
    for (const auto& c : cases) {
        TIniFile tri;
        // The triangle is written to M_0, the section a settings object named M reads for index 0.
        WritePolygonList(tri, "M_0", "Bereich", {{{0, 0}, {5, 0}, {0, 5}}});
        TMaskSettings s("M");
        s.SetMaskFillBereichPoly(c.Current);
        s.ReadFromIni(tri, 0);
        EXPECT_EQ(s.MaskFillBereich(), c.Expect);
    }

    TIniFile bad;
    // SobelThreshold 300 keeps its low byte, 44, and WizardToleranz -1 keeps its low byte, 255.
    // The lower-case enum name is not matched and gives wizfm_Intensity. The unreadable polygon
    // leaves a four-point area, as with the short polygons above.
    bad.LoadFromData("[M_0]\nSobelThreshold=300\nWizardToleranz=-1\nWizardFillMode=wizfm_rgb\n"
                     "Bereich_0=FFFFFFFF\n");
    TMaskSettings b("M");
    b.ReadFromIni(bad, 0);
    EXPECT_EQ(b.SobelThreshold(), 44);
    EXPECT_EQ(b.WizardToleranz(), 255);
    EXPECT_EQ(b.WizardFillMode(), wizfm_Intensity);
    EXPECT_EQ(b.MaskFillBereich().size(), 4u);
}

// Assign copies threshold, radius, tolerance and fill mode, while the target's fill area stays
// empty.
TEST(MaskSettings, AssignLeavesTheFillArea) {
    TMaskSettings a("A");
    a.SetSobelThreshold(1);
    a.SetEdgeSearchRadius(2);
    a.SetWizardToleranz(3);
    a.SetWizardFillMode(wizfm_B);
    a.SetMaskFillBereichPoly(Square);
    TMaskSettings b("B");
    b.Assign(&a);
    EXPECT_EQ(b.SobelThreshold(), 1);
    EXPECT_EQ(b.EdgeSearchRadius(), 2);
    EXPECT_EQ(b.WizardToleranz(), 3);
    EXPECT_EQ(b.WizardFillMode(), wizfm_B);
    EXPECT_TRUE(b.MaskFillBereich().empty());
}
