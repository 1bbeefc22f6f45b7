/*
 * Tests BerechneHoehenlinienTabelle, which turns six input fields into rows of height and depth
 * value, or into an error text. In the cases the fields are ordered heights min and max, height
 * step, values min and max, and spacing. Values follow the heights linearly, the number of steps
 * is rounded half to even, and a spacing below 3 is raised to 3. Invalid or extreme input must not
 * break the table. The file also checks the text of one table line and StartEingabe, which
 * replaces refused equal heights with the depth map's range.
 */
#include "paint/HoehenlinienTabelle.h"
#include "base/Bitmap32.h"
#include "base/Colour.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

// One table case: a name for the test label, the input, and the expected rows as pairs of height
// and value.
struct TabelleCase {
    const char* Name;
    THoehenlinienEingabe In;
    std::vector<std::pair<int, int>> Lines; // height, value
};

class HoehenlinienTabelleTable : public ::testing::TestWithParam<TabelleCase> {};

TEST_P(HoehenlinienTabelleTable, HeightsAndValues) {
    const TabelleCase& c = GetParam();
    const THoehenlinienTabelle t = BerechneHoehenlinienTabelle(c.In);
    ASSERT_TRUE(t.Ok) << c.Name;
    ASSERT_EQ(t.Zeilen.size(), c.Lines.size()) << c.Name;
    for (std::size_t i = 0; i < c.Lines.size(); ++i) {
        EXPECT_EQ(t.Zeilen[i].Hoehe, c.Lines[i].first) << c.Name << " line " << i;
        EXPECT_EQ(t.Zeilen[i].Wert, c.Lines[i].second) << c.Name << " line " << i;
    }
}

// In the linear case, height 100 of 0..200 maps to 0 + 100 x 100 / 200 = 50. In the downward case,
// 150 between 200 and 100 maps to 10 + 50 x 240 / 100 = 130. In the case where the count rounds
// up, 35 / 10 = 3.5 rounds to 4 steps, so the last height of 40 lies beyond the range 0..35.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoehenlinienTabelleTable,
    ::testing::Values(
        TabelleCase{"linear", {0, 200, 100, 0, 100, 10}, {{0, 0}, {100, 50}, {200, 100}}},
        // 0.5 and 1.5 round to the even neighbour
        TabelleCase{
            "halves to even", {0, 4, 1, 0, 2, 10}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},
        // 50 x 2.55 lies just below 127.5 in double precision
        TabelleCase{
            "double product", {100, 200, 50, 0, 255, 10}, {{100, 0}, {150, 127}, {200, 255}}},
        TabelleCase{"downward", {200, 100, 50, 10, 250, 10}, {{200, 10}, {150, 130}, {100, 250}}},
        // count = Round(2.5) = 2: the last height stops short of the range
        TabelleCase{
            "count rounds to even", {0, 25, 10, 0, 255, 10}, {{0, 0}, {10, 102}, {20, 204}}},
        TabelleCase{"count rounds up",
                    {0, 35, 10, 0, 35, 10},
                    {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}}}),
    [](const ::testing::TestParamInfo<TabelleCase>& i) {
        // Test names may hold only letters, digits and underscores, so "halves to even" becomes
        // halves_to_even.
        std::string n = i.param.Name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// Equal heights (50 and 50) and a zero step are both refused. Ok is false, there are no rows, and
// Fehler holds the localized error text.
TEST(HoehenlinienTabelle, EqualHeightsOrZeroStepGiveTheErrorText) {
    for (const THoehenlinienEingabe& in : {THoehenlinienEingabe{50, 50, 10, 0, 255, 10},
                                           THoehenlinienEingabe{0, 100, 0, 0, 255, 10}}) {
        const THoehenlinienTabelle t = BerechneHoehenlinienTabelle(in);
        EXPECT_FALSE(t.Ok);
        EXPECT_TRUE(t.Zeilen.empty());
        EXPECT_EQ(t.Fehler, Txt(t_ErrorCalcHoeLin));
        EXPECT_TRUE(t.Fehler.startsWith(QStringLiteral("Fehler!\nUngültige Eingabewerte!")));
    }
}

// Spacings 0, 1 and 2 come back as 3, and 17 is kept as given.
TEST(HoehenlinienTabelle, SpacingBelowThreeIsRaised) {
    for (int d : {0, 1, 2}) {
        THoehenlinienEingabe in{0, 10, 5, 0, 255, d};
        EXPECT_EQ(BerechneHoehenlinienTabelle(in).Distance, 3);
    }
    EXPECT_EQ(BerechneHoehenlinienTabelle(THoehenlinienEingabe{0, 10, 5, 0, 255, 17}).Distance, 17);
}

// A height span of four billion at step 1 still gives 2,000,001 rows. Values -5 and 900 end inside
// 0..255 at the first and last row.
TEST(HoehenlinienTabelle, AbsurdFieldValuesStayBounded) {
    // values a damaged state file could hold: the number of lines stays within the field ranges
    const THoehenlinienTabelle t =
        BerechneHoehenlinienTabelle(THoehenlinienEingabe{-2000000000, 2000000000, 1, -5, 900, 10});
    ASSERT_TRUE(t.Ok);
    EXPECT_EQ(t.Zeilen.size(), std::size_t(2000001));
    EXPECT_EQ(t.Zeilen.front().Wert, 0);
    EXPECT_EQ(t.Zeilen.back().Wert, 255);
}

// The line reads height, " m ", two tabs, value, two tabs, then the mask name.
TEST(HoehenlinienTabelle, LineText) {
    EXPECT_EQ(HoehenlinienZeile(THoehenlinieWert{150, 127}, QStringLiteral("Linie 150")),
              QStringLiteral("150 m \t\t127\t\tLinie 150"));
}

// The window's start: equal heights (which the table refuses) become the depth map's lowest to
// highest depth, for heights and values alike, so that "Berechnen" works at once and maps each
// height onto the same depth; any other input stays.
TEST(HoehenlinienStart, EqualHeightsTakeTheDepthMapsRange) {
    // Builds a two-row depth map whose column x has the depth values[x] in both rows.
    const auto depthMap = [](std::vector<int> values) {
        Bitmap32 b(int(values.size()), 2);
        for (int x = 0; x < b.Width(); ++x) {
            b.SetPixel(x, 0, DepthGrey(values[std::size_t(x)]));
            b.SetPixel(x, 1, DepthGrey(values[std::size_t(x)]));
        }
        return b;
    };
    const struct {
        const char* Case;
        THoehenlinienEingabe In;
        Bitmap32 Depth;
        int Low, High; // heights and values expected
    } cases[] = {
        {"first opening", {0, 0, 10, 0, 255, 10}, depthMap({40, 12, 230, 99}), 12, 230},
        {"equal heights from a file", {500, 500, 10, 0, 255, 10}, depthMap({0, 255}), 0, 255},
        {"flat depth map", {0, 0, 10, 0, 255, 10}, depthMap({77, 77}), 0, 255},
        {"set by the person", {100, 300, 10, 5, 250, 10}, depthMap({40, 230}), -1, -1},
    };
    // A Low of -1 marks input that must come back unchanged. Otherwise the heights and values take
    // the depth map's range, and step and spacing stay as given. A flat map of 77 gives 0..255.
    for (const auto& c : cases) {
        const THoehenlinienEingabe e = StartEingabe(c.In, c.Depth);
        if (c.Low < 0) {
            EXPECT_EQ(e.HLMin, c.In.HLMin) << c.Case;
            EXPECT_EQ(e.HLMax, c.In.HLMax) << c.Case;
            EXPECT_EQ(e.TMMin, c.In.TMMin) << c.Case;
            EXPECT_EQ(e.TMMax, c.In.TMMax) << c.Case;
            continue;
        }
        EXPECT_EQ(e.HLMin, c.Low) << c.Case;
        EXPECT_EQ(e.HLMax, c.High) << c.Case;
        EXPECT_EQ(e.TMMin, c.Low) << c.Case;
        EXPECT_EQ(e.TMMax, c.High) << c.Case;
        EXPECT_EQ(e.HLStep, c.In.HLStep) << c.Case;
        EXPECT_EQ(e.Distance, c.In.Distance) << c.Case;
        const THoehenlinienTabelle t = BerechneHoehenlinienTabelle(e);
        ASSERT_TRUE(t.Ok) << c.Case;
        // Each height maps onto the depth of the same number.
        for (const THoehenlinieWert& z : t.Zeilen) {
            // Heights 12..230 at step 10 give Round(21.8) = 22 steps, so the last row lies at 232,
            // beyond High. Only rows up to High are compared.
            if (z.Hoehe <= c.High) {
                EXPECT_EQ(z.Wert, z.Hoehe) << c.Case << " height " << z.Hoehe;
            }
        }
    }
}
