/*
 * Tests TWizard's wand (Wizard) and its area search (Import) through the outline polygons
 * (MaskUmriss), the mask grid (DebugBitmap_Mask), the boundary list (Rand) and the start colour.
 * In these tests a pixel covers [x, x + 1], and outlines pass through the centres of the boundary
 * cells next to a region. So a region of columns a..b gets vertical sides at a - 0.5 and b + 1.5.
 * Local helpers check outlines by an even-odd point test, by the sign of the area and by the
 * corners of a rectangle.
 */
#include "masks/Wizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace {

constexpr TColor32 kWhite = 0xFFFFFFFFu;
constexpr TColor32 kBlack = 0xFF000000u;
constexpr TColor32 kRed = 0xFFFF0000u;

// Even-odd test of a point against a polygon set.
bool InsideEvenOdd(const TArrayOfArrayOfFloatPoint& polys, double x, double y) {
    bool inside = false;
    for (const auto& p : polys) {
        const std::size_t n = p.size();
        // j trails i, so each pass tests the edge from p[j] to p[i], the closing edge included;
        // for an empty polygon n - 1 wraps, but i < n fails at once. The division only runs when
        // the two Y values lie on opposite sides of y, so they differ.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
            if ((p[i].Y > y) != (p[j].Y > y) &&
                x < double(p[j].X - p[i].X) * (y - p[i].Y) / double(p[j].Y - p[i].Y) + p[i].X)
                inside = !inside;
    }
    return inside;
}

// Twice the signed area in image coordinates (y down): positive for clockwise on screen.
double SignedArea2(const TArrayOfFloatPoint& p) {
    double a = 0;
    // Shoelace sum over each edge from the previous vertex to the current one; an empty polygon
    // skips the loop the same way as in InsideEvenOdd and gives 0.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += double(p[j].X) * p[i].Y - double(p[i].X) * p[j].Y;
    return a;
}

bool HasVertex(const TArrayOfFloatPoint& p, float x, float y) {
    // Exact float comparison: the tested vertices are half-pixel values, which floats hold
    // exactly.
    return std::find(p.begin(), p.end(), TFloatPoint{x, y}) != p.end();
}

// Every vertex lies on the rectangle's border and the four corners are vertices.
void ExpectRectangleOutline(const TArrayOfFloatPoint& p, float l, float t, float r, float b) {
    EXPECT_TRUE(HasVertex(p, l, t));
    EXPECT_TRUE(HasVertex(p, r, t));
    EXPECT_TRUE(HasVertex(p, r, b));
    EXPECT_TRUE(HasVertex(p, l, b));
    // Vertex order is not checked, and extra vertices along a side are allowed.
    for (const TFloatPoint& v : p)
        EXPECT_TRUE(((v.X == l || v.X == r) && v.Y >= t && v.Y <= b) ||
                    ((v.Y == t || v.Y == b) && v.X >= l && v.X <= r))
            << v.X << "," << v.Y;
}

TColor32 Cell(const TWizard& w, int x, int y) {
    // The mask grid is one cell larger on every side, so image pixel (x, y) is grid cell (x + 1, y
    // + 1); a 7 x 5 image gives a 9 x 7 grid.
    return w.DebugBitmap_Mask().Pixel(x + 1, y + 1);
}

} // namespace

TEST(Wizard, UniformImageGivesOneOutlineThroughTheRingAroundIt) {
    const Bitmap32 img(7, 5, 0xFF406080u);
    TWizard wizard;
    // The image is one colour, so whichever pixel the fractional click maps to gives the same
    // region.
    wizard.Wizard(img, TFloatPoint{3.2f, 2.0f}, wizfm_RGB, 0);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    const TArrayOfFloatPoint& outline = wizard.MaskUmriss()[0];
    // The ring cells at -1 and 7 across and at -1 and 5 down have their centres at -0.5, 7.5 and
    // -0.5, 5.5.
    ExpectRectangleOutline(outline, -0.5f, -0.5f, 7.5f, 5.5f);
    EXPECT_GT(SignedArea2(outline), 0.0) << "region on the right: clockwise on screen";
    const Bitmap32& grid = wizard.DebugBitmap_Mask();
    ASSERT_EQ(grid.Width(), 9);
    ASSERT_EQ(grid.Height(), 7);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(Cell(wizard, x, y), WizardCell::Inside) << x << "," << y;
    // The ring is the boundary: 2 * (9 + 7) - 4 cells, each listed once.
    EXPECT_EQ(wizard.Rand().size(), 28u);
    std::set<std::pair<int, int>> seen;
    for (const TRandInfo& r : wizard.Rand()) {
        // Each ring cell is a plain boundary cell, and the set catches any cell listed twice.
        EXPECT_EQ(r.Status, rndst_Rand);
        EXPECT_TRUE(seen.insert({r.Point.X, r.Point.Y}).second) << "listed twice";
    }
}

TEST(Wizard, SinglePixelSpeckIsFilledOverWithoutInnerOutline) {
    Bitmap32 img(9, 9, kWhite);
    img.SetPixel(4, 4, kBlack);
    TWizard wizard;
    wizard.Wizard(img, TFloatPoint{0, 0}, wizfm_RGB, 0);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    ExpectRectangleOutline(wizard.MaskUmriss()[0], -0.5f, -0.5f, 9.5f, 9.5f);
    // The black speck inside the white fill is marked Enclosed, and no hole outline is made for
    // it.
    EXPECT_EQ(Cell(wizard, 4, 4), WizardCell::Enclosed);
    const auto speck =
        std::find_if(wizard.Rand().begin(), wizard.Rand().end(), [](const TRandInfo& r) {
            return r.Point == TPoint{4, 4};
        });
    ASSERT_NE(speck, wizard.Rand().end());
    // The speck still appears in the boundary list, but with status rndst_Clean rather than
    // rndst_Rand.
    EXPECT_EQ(speck->Status, rndst_Clean);
}

TEST(Wizard, BlockOfThreeByThreeGetsAnInnerOutline) {
    Bitmap32 img(11, 10, kWhite);
    img.FillRect(TRect{4, 3, 7, 6}, kBlack);
    TWizard wizard;
    // Intensity mode with tolerance 10 keeps the white background apart from the black block.
    wizard.Wizard(img, TFloatPoint{1, 1}, wizfm_Intensity, 10);
    ASSERT_EQ(wizard.MaskUmriss().size(), 2u);
    ExpectRectangleOutline(wizard.MaskUmriss()[0], -0.5f, -0.5f, 11.5f, 10.5f);
    const TArrayOfFloatPoint& hole = wizard.MaskUmriss()[1];
    // The block covers columns 4..6 and rows 3..5, so the hole runs through the centres of its own
    // edge pixels: 4.5..6.5 across and 3.5..5.5 down.
    ExpectRectangleOutline(hole, 4.5f, 3.5f, 6.5f, 5.5f);
    EXPECT_LT(SignedArea2(hole), 0.0) << "a hole runs the other way round";
    // Only the block's edge pixels are met as boundary; its centre pixel (5, 4) is tested at its
    // centre (5.5, 4.5) just below.
    EXPECT_EQ(Cell(wizard, 5, 4), WizardCell::Unvisited) << "the block's centre is never reached";
    EXPECT_FALSE(InsideEvenOdd(wizard.MaskUmriss(), 5.5, 4.5));
    EXPECT_TRUE(InsideEvenOdd(wizard.MaskUmriss(), 2.5, 2.5));
}

TEST(Wizard, OutlinesEncloseTheFilledPixelsOfRoundShapes) {
    // A ring (disc with a hole) and a separate blob touching the image edge.
    Bitmap32 img(40, 32, kBlack);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x) {
            const int d2 = (x - 15) * (x - 15) + (y - 14) * (y - 14);
            // A white ring with 16 < d² <= 121 around (15, 14), so radius above 4 up to 11, plus a
            // disc of radius 5 around (38, 5) that the right edge at x = 39 cuts.
            if ((d2 <= 121 && d2 > 16) || (x - 38) * (x - 38) + (y - 5) * (y - 5) <= 25)
                img.SetPixel(x, y, kWhite);
        }
    TWizard wizard;
    // Import searches the whole image for white, so every white part comes out in one call.
    wizard.Import(img, kWhite, wizfm_RGB, 10, img.BoundsRect());
    // At least three outlines are expected: the ring's outer edge, its hole and the blob; more are
    // allowed.
    ASSERT_GE(wizard.MaskUmriss().size(), 3u) << "outer ring, its hole and the blob";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x) {
            const TColor32 c = Cell(wizard, x, y);
            // Each pixel is tested at its centre; only Inside and Unvisited cells are checked, and
            // cells of other states are left out.
            const bool in = InsideEvenOdd(wizard.MaskUmriss(), x + 0.5, y + 0.5);
            if (c == WizardCell::Inside) {
                ASSERT_TRUE(in) << "filled pixel " << x << "," << y << " outside the outlines";
            } else if (c == WizardCell::Unvisited) {
                ASSERT_FALSE(in) << "unreached pixel " << x << "," << y << " inside the outlines";
            }
        }
}

// Start fills the 5 x 5 image, Other is the middle pixel, and Similar says whether that pixel
// should join the fill.
struct SimilarCase {
    const char* Name;
    TWizardFillMode Mode;
    int Tolerance;
    TColor32 Start;
    TColor32 Other;
    bool Similar;
};

void PrintTo(const SimilarCase& c, std::ostream* os) {
    *os << c.Name;
}

class WizardSimilarity : public ::testing::TestWithParam<SimilarCase> {};

// A 5 x 5 image of the start colour with one other pixel in the middle: a similar pixel is
// filled (inside), a dissimilar one is left as an enclosed speck.
TEST_P(WizardSimilarity, DecidesWhetherTheMiddlePixelJoins) {
    const SimilarCase& c = GetParam();
    Bitmap32 img(5, 5, c.Start);
    img.SetPixel(2, 2, c.Other);
    TWizard wizard;
    wizard.Wizard(img, TFloatPoint{0, 0}, c.Mode, c.Tolerance);
    // A similar middle pixel joins the fill; a dissimilar one is surrounded and so ends Enclosed.
    EXPECT_EQ(Cell(wizard, 2, 2), c.Similar ? WizardCell::Inside : WizardCell::Enclosed);
}

// Intensity of FF646464 is (61 + 174 + 21) * 100 div 256 = 100; of FF6E6464 it is
// (61 * 110 + 195 * 100) div 256 = 102.
INSTANTIATE_TEST_SUITE_P(
    Table, WizardSimilarity,
    ::testing::Values(
        SimilarCase{"rgb_tol0_same", wizfm_RGB, 0, 0xFF102030u, 0xFF102030u, true},
        SimilarCase{"rgb_tol0_blue_off_by_one", wizfm_RGB, 0, 0xFF102030u, 0xFF102031u, false},
        SimilarCase{"rgb_alpha_ignored", wizfm_RGB, 0, 0xFF102030u, 0x00102030u, true},
        SimilarCase{"rgb_tol_exact", wizfm_RGB, 5, 0xFF102030u, 0xFF15252Bu, true},
        SimilarCase{"rgb_one_channel_over", wizfm_RGB, 5, 0xFF102030u, 0xFF162030u, false},
        SimilarCase{"rgb_tol255_everything", wizfm_RGB, 255, kBlack, kWhite, true},
        SimilarCase{"red_ignores_green", wizfm_R, 0, 0xFF10FF30u, 0xFF100030u, true},
        SimilarCase{"red_sees_red", wizfm_R, 3, 0xFF102030u, 0xFF142030u, false},
        SimilarCase{"green_ignores_red", wizfm_G, 0, 0xFF002030u, 0xFFFF2030u, true},
        SimilarCase{"green_sees_green", wizfm_G, 3, 0xFF102030u, 0xFF102430u, false},
        SimilarCase{"blue_ignores_green", wizfm_B, 0, 0xFF100030u, 0xFF10FF30u, true},
        SimilarCase{"blue_sees_blue", wizfm_B, 3, 0xFF102030u, 0xFF102034u, false},
        SimilarCase{"intensity_within", wizfm_Intensity, 2, 0xFF646464u, 0xFF6E6464u, true},
        SimilarCase{"intensity_beyond", wizfm_Intensity, 1, 0xFF646464u, 0xFF6E6464u, false},
        // Same intensity from a different colour: pure blue 255 -> 20, grey 20 -> 20.
        SimilarCase{"intensity_colour_blind", wizfm_Intensity, 0, 0xFF0000FFu, 0xFF141414u, true},
        SimilarCase{"sobel_is_intensity", wizfm_Sobel, 0, 0xFF0000FFu, 0xFF141414u, true},
        SimilarCase{"intensity_tol255", wizfm_Intensity, 255, kBlack, kWhite, true}));

TEST(Wizard, ToleranceZeroSelectsOnlyTheExactColour) {
    // Columns alternate between the start colour and colours one step away in each channel.
    Bitmap32 img(8, 4, 0xFF808080u);
    // Each nearby colour is one step off in a single channel: red +1, green -1, blue +1.
    const TColor32 nearby[3] = {0xFF818080u, 0xFF807F80u, 0xFF808081u};
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 8; x += 2)
            img.SetPixel(x, y, nearby[(x / 2) % 3]);
    TWizard wizard;
    wizard.Wizard(img, TFloatPoint{0, 0}, wizfm_RGB, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Cell(wizard, x, y) == WizardCell::Inside, x == 0) << x << "," << y;
    // Tolerance 255 admits every colour, so the whole 8 x 4 image is one region.
    wizard.Wizard(img, TFloatPoint{0, 0}, wizfm_RGB, 255);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    ExpectRectangleOutline(wizard.MaskUmriss()[0], -0.5f, -0.5f, 8.5f, 4.5f);
}

TEST(Wizard, ClickOffTheImageUsesTheNearestPixel) {
    Bitmap32 img(6, 6, kWhite);
    img.FillRect(TRect{3, 0, 6, 6}, kRed); // right half red
    TWizard reference;
    // The reference clicks the top-right red pixel (5, 0), the pixel nearest to the red clicks
    // below.
    reference.Wizard(img, TFloatPoint{5, 0}, wizfm_RGB, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Click {
        float X, Y;
        TColor32 Colour;
    };
    // (7, -3) and the huge and infinite clicks lie beyond the top-right corner and must start on
    // red; -0.6 lies left of column 0, and NaN must also start on white.
    for (Click c : {Click{7.0f, -3.0f, kRed}, Click{1e30f, -1e30f, kRed}, Click{inf, -inf, kRed},
                    Click{-0.6f, 2.0f, kWhite}, Click{nan, nan, kWhite}}) {
        TWizard wizard;
        wizard.Wizard(img, TFloatPoint{c.X, c.Y}, wizfm_RGB, 0);
        EXPECT_EQ(wizard.StartColor(), c.Colour) << c.X << "," << c.Y;
        ASSERT_EQ(wizard.MaskUmriss().size(), 1u) << c.X << "," << c.Y;
        if (c.Colour == kRed) {
            EXPECT_EQ(wizard.MaskUmriss(), reference.MaskUmriss());
            // The red columns 3..5 give sides at 2.5 and 6.5, and the white columns 0..2 below
            // give -0.5 and 3.5.
            ExpectRectangleOutline(wizard.MaskUmriss()[0], 2.5f, -0.5f, 6.5f, 6.5f);
        } else {
            ExpectRectangleOutline(wizard.MaskUmriss()[0], -0.5f, -0.5f, 3.5f, 6.5f);
        }
    }
}

TEST(Wizard, EmptyAndTinyImages) {
    TWizard wizard;
    const Bitmap32 empty;
    wizard.Wizard(empty, TFloatPoint{0, 0}, wizfm_RGB, 8);
    // An empty image gives no outline from either call, whatever the scan rectangle.
    EXPECT_TRUE(wizard.MaskUmriss().empty());
    wizard.Import(empty, kWhite, wizfm_RGB, 8, TRect{0, 0, 10, 10});
    EXPECT_TRUE(wizard.MaskUmriss().empty());

    const Bitmap32 one(1, 1, kWhite);
    wizard.Wizard(one, TFloatPoint{0, 0}, wizfm_RGB, 0);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    ExpectRectangleOutline(wizard.MaskUmriss()[0], -0.5f, -0.5f, 1.5f, 1.5f);
    // The white 1 x 1 image has no black pixel at tolerance 0, so Import leaves no outline, and
    // the one the wand made before is gone as well.
    wizard.Import(one, kBlack, wizfm_RGB, 0, one.BoundsRect());
    EXPECT_TRUE(wizard.MaskUmriss().empty());
}

TEST(Wizard, ImportFindsEverySeparateRegion) {
    Bitmap32 img(12, 8, kBlack);
    img.FillRect(TRect{1, 1, 4, 4}, kWhite);
    img.FillRect(TRect{7, 2, 11, 7}, kWhite);
    TWizard wizard;
    wizard.Import(img, kWhite, wizfm_RGB, 10, img.BoundsRect());
    ASSERT_EQ(wizard.MaskUmriss().size(), 2u);
    // Seeds are scanned row by row, so the region met first comes first.
    ExpectRectangleOutline(wizard.MaskUmriss()[0], 0.5f, 0.5f, 4.5f, 4.5f);
    ExpectRectangleOutline(wizard.MaskUmriss()[1], 6.5f, 1.5f, 11.5f, 7.5f);
    // The wand at one of them gets only that one.
    wizard.Wizard(img, TFloatPoint{8, 3}, wizfm_RGB, 10);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    ExpectRectangleOutline(wizard.MaskUmriss()[0], 6.5f, 1.5f, 11.5f, 7.5f);
}

TEST(Wizard, ImportSeedsOnlyInsideTheSearchArea) {
    Bitmap32 img(12, 8, kBlack);
    img.FillRect(TRect{1, 1, 4, 4}, kWhite);
    img.FillRect(TRect{7, 2, 11, 7}, kWhite);
    TWizard wizard;
    // A triangle reaching only the corner (7, 2) of the right region: the fill still takes the
    // whole region.
    const TArrayOfFloatPoint corner{{6.0f, 1.0f}, {8.5f, 1.0f}, {6.0f, 4.0f}};
    wizard.Import(img, kWhite, wizfm_RGB, 10, TRect{6, 1, 9, 4}, &corner);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    ExpectRectangleOutline(wizard.MaskUmriss()[0], 6.5f, 1.5f, 11.5f, 7.5f);

    // The scan rectangle covers the left region but the polygon does not.
    const TArrayOfFloatPoint right{{6, 0}, {12, 0}, {12, 8}, {6, 8}};
    // The polygon covers x 6..12 only, and the single outline has the right region's corner (11.5,
    // 7.5).
    wizard.Import(img, kWhite, wizfm_RGB, 10, img.BoundsRect(), &right);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    EXPECT_TRUE(HasVertex(wizard.MaskUmriss()[0], 11.5f, 7.5f));
}

TEST(Wizard, ImportWithUselessSearchAreaFindsNothing) {
    const Bitmap32 img(10, 10, kWhite);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TArrayOfFloatPoint outside{{20, 20}, {30, 20}, {30, 30}, {20, 30}};
    const TArrayOfFloatPoint line{{0, 0}, {9, 9}};
    const TArrayOfFloatPoint none;
    const TArrayOfFloatPoint broken{{0, 0}, {nan, 0}, {9, 9}, {0, 9}};
    TWizard wizard;
    // A polygon outside the image, a two-point line, no points and a NaN vertex each leave both
    // the outlines and the boundary list empty.
    for (const TArrayOfFloatPoint* area : {&outside, &line, &none, &broken}) {
        wizard.Import(img, kWhite, wizfm_RGB, 10, img.BoundsRect(), area);
        EXPECT_TRUE(wizard.MaskUmriss().empty()) << area->size() << " points";
        EXPECT_TRUE(wizard.Rand().empty());
    }
    // The same polygon outside, with its own (empty) scan rectangle.
    wizard.Import(img, kWhite, wizfm_RGB, 10, TRect{}, &outside);
    EXPECT_TRUE(wizard.MaskUmriss().empty());
}

TEST(Wizard, EachCallStartsFromScratch) {
    Bitmap32 img(10, 6, kBlack);
    img.FillRect(TRect{0, 0, 5, 6}, kWhite);
    TWizard wizard;
    wizard.Import(img, kWhite, wizfm_RGB, 0, img.BoundsRect());
    const TArrayOfArrayOfFloatPoint first = wizard.MaskUmriss();
    // The wand on the black right half runs in between; the second Import must match the first
    // exactly, so no state from either call carries over.
    wizard.Wizard(img, TFloatPoint{8, 3}, wizfm_RGB, 0);
    wizard.Import(img, kWhite, wizfm_RGB, 0, img.BoundsRect());
    EXPECT_EQ(wizard.MaskUmriss(), first);
}

TEST(Wizard, RandInfoText) {
    const TRandInfo info{rndst_Clean, TPoint{-1, 7}};
    // The text is the label, the point as (x,y), a tab, two spaces and the status name after
    // "Status:".
    EXPECT_EQ(info.ToString(QStringLiteral("Rand")),
              QStringLiteral("Rand (-1,7)\t  Status: rndst_Clean"));
}

TEST(Wizard, SettingsChooseModeToleranceAndSearchArea) {
    Bitmap32 img(12, 8, kBlack);
    // 0xF8 is 7 below 0xFF in each channel: within tolerance 10 but not within 5.
    img.FillRect(TRect{1, 1, 4, 4}, 0xFFF8F8F8u); // near white: within tolerance 10 only
    img.FillRect(TRect{7, 2, 11, 7}, kWhite);
    TMaskSettings settings(QStringLiteral("ImportMaske"));
    settings.SetWizardFillMode(wizfm_RGB);
    settings.SetWizardToleranz(10);
    TWizard wizard;
    wizard.Import(img, kWhite, settings);
    EXPECT_EQ(wizard.MaskUmriss().size(), 2u);
    settings.SetWizardToleranz(5);
    wizard.Import(img, kWhite, settings);
    EXPECT_EQ(wizard.MaskUmriss().size(), 1u);

    // Shown search area around the left region only.
    settings.SetWizardToleranz(10);
    // The fill-area polygon only counts once it is made visible.
    settings.SetMaskFillBereichPoly({{0, 0}, {5, 0}, {5, 5}, {0, 5}});
    settings.SetMaskFillBereichVisible(true);
    wizard.Import(img, kWhite, settings);
    ASSERT_EQ(wizard.MaskUmriss().size(), 1u);
    ExpectRectangleOutline(wizard.MaskUmriss()[0], 0.5f, 0.5f, 4.5f, 4.5f);
    // ... and wholly outside the image.
    settings.SetMaskFillBereichPoly({{20, 20}, {30, 20}, {30, 30}, {20, 30}});
    wizard.Import(img, kWhite, settings);
    EXPECT_TRUE(wizard.MaskUmriss().empty());
    // Hidden again: the polygon no longer matters.
    settings.SetMaskFillBereichVisible(false);
    wizard.Import(img, kWhite, settings);
    EXPECT_EQ(wizard.MaskUmriss().size(), 2u);

    // The wand takes the same mode and tolerance.
    settings.SetWizardFillMode(wizfm_B);
    settings.SetWizardToleranz(0);
    // In blue mode at tolerance 0 the start pixel (0, 0) has blue 0, while the two squares have
    // blue 0xF8 or 0xFF, so both squares stay out.
    wizard.Wizard(img, TFloatPoint{0, 0}, settings);
    EXPECT_EQ(wizard.MaskUmriss().size(), 3u) << "background around two holes";
}
