#include "masks/LiteralWizard.h"
#include "masks/Wizard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The wizard keeps its grid in words of 64 cells with a ring round the image, so image columns
// near 62, 64, 126 and 128 sit at word edges. Pictures of widths around those, with runs that end
// at each of those columns, and scans whose first or last column is one of them: the regions
// must be those of a plain flood fill, and the outlines and boundary list those of the
// step-by-step version.

namespace {

constexpr TColor32 kA = 0xFF3060A0u;
constexpr TColor32 kB = 0xFFA06030u;

const int kWidths[] = {61, 62, 63, 64, 65, 66, 125, 126, 127, 128, 129, 130};

// Columns at and next to the word edges, for run ends and scan edges.
std::vector<int> EdgeColumns(int width) {
    std::vector<int> columns;
    for (int base : {0, 64, 128})
        for (int d = -3; d <= 3; ++d)
            if (base + d >= 0 && base + d <= width)
                columns.push_back(base + d);
    if (columns.back() != width)
        columns.push_back(width);
    return columns;
}

// Row y is kA left of an edge column and kB from it on, the edge stepping through the word edges
// from row to row; every third row has a one-pixel kA speck just past its edge, which only a seed
// in that row can find.
Bitmap32 Stairs(int w, int h) {
    const std::vector<int> edges = EdgeColumns(w);
    Bitmap32 bmp(w, h, kB);
    for (int y = 0; y < h; ++y) {
        const int edge = edges[std::size_t(y) % edges.size()];
        for (int x = 0; x < edge && x < w; ++x)
            bmp.SetPixel(x, y, kA);
        if (y % 3 == 1 && edge + 1 < w)
            bmp.SetPixel(edge + 1, y, kA);
    }
    return bmp;
}

// Two colours at random, a quarter of them repeating the left neighbour: runs ending everywhere,
// specks and regions touching at corners.
Bitmap32 Noise(int w, int h, std::uint32_t seed) {
    Bitmap32 bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t r = seed >> 8;
            const bool repeat = x > 0 && (r & 3) == 0;
            bmp.SetPixel(x, y, repeat ? bmp.Pixel(x - 1, y) : ((r >> 4) & 1) ? kA : kB);
        }
    return bmp;
}

// Vertical stripes of kA one pixel wide at the edge columns, on kB: regions one column wide
// that touch the word edges only.
Bitmap32 Stripes(int w, int h) {
    Bitmap32 bmp(w, h, kB);
    for (int x : EdgeColumns(w))
        if (x < w && x % 2 == 0)
            for (int y = 0; y < h; ++y)
                bmp.SetPixel(x, y, kA);
    return bmp;
}

// The plain flood fill: 8-connected regions of pixels exactly of the start colour, from the
// given seeds in order.
class TReferenceRegions {
public:
    TReferenceRegions(const Bitmap32& img, TColor32 start)
        : FImg(img), FStart(start), FIn(std::size_t(img.Width() * img.Height()), false) {}

    void FloodFrom(int x0, int y0) {
        if (In(x0, y0))
            return;
        std::deque<TPoint> queue{TPoint{x0, y0}};
        Set(x0, y0);
        while (!queue.empty()) {
            const TPoint p = queue.front();
            queue.pop_front();
            for (int y = p.Y - 1; y <= p.Y + 1; ++y)
                for (int x = p.X - 1; x <= p.X + 1; ++x)
                    if (x >= 0 && y >= 0 && x < FImg.Width() && y < FImg.Height() && !In(x, y) &&
                        FImg.Pixel(x, y) == FStart) {
                        Set(x, y);
                        queue.push_back(TPoint{x, y});
                    }
        }
    }
    void SeedRect(const TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (FImg.Pixel(x, y) == FStart)
                    FloodFrom(x, y);
    }

    bool In(int x, int y) const { return FIn[std::size_t(y * FImg.Width() + x)]; }
    // A cell of the grid round the image (ring included) that touches a region but is none.
    bool Boundary(int x, int y) const {
        const bool inImage = x >= 0 && y >= 0 && x < FImg.Width() && y < FImg.Height();
        if (inImage && In(x, y))
            return false;
        for (int v = y - 1; v <= y + 1; ++v)
            for (int u = x - 1; u <= x + 1; ++u)
                if (u >= 0 && v >= 0 && u < FImg.Width() && v < FImg.Height() && In(u, v))
                    return true;
        return false;
    }

private:
    void Set(int x, int y) { FIn[std::size_t(y * FImg.Width() + x)] = true; }
    const Bitmap32& FImg;
    TColor32 FStart;
    std::vector<bool> FIn;
};

// The wizard's grid against the reference regions: region pixels inside, cells touching a
// region boundary of some class, every other cell untouched.
void ExpectRaster(const TWizard& wizard, const TReferenceRegions& ref, const Bitmap32& img,
                  const std::string& what) {
    const Bitmap32& grid = wizard.DebugBitmap_Mask();
    ASSERT_EQ(grid.Width(), img.Width() + 2) << what;
    ASSERT_EQ(grid.Height(), img.Height() + 2) << what;
    for (int y = -1; y <= img.Height(); ++y)
        for (int x = -1; x <= img.Width(); ++x) {
            const TColor32 cell = grid.Pixel(x + 1, y + 1);
            const bool inImage = x >= 0 && y >= 0 && x < img.Width() && y < img.Height();
            if (inImage && ref.In(x, y)) {
                ASSERT_EQ(cell, WizardCell::Inside) << what << " at " << x << "," << y;
            } else if (ref.Boundary(x, y)) {
                ASSERT_TRUE(cell == WizardCell::Boundary || cell == WizardCell::Enclosed ||
                            cell == WizardCell::Traced || cell == WizardCell::TraceStart)
                    << what << " at " << x << "," << y;
            } else {
                ASSERT_EQ(cell, WizardCell::Unvisited) << what << " at " << x << "," << y;
            }
        }
}

struct TPicture {
    const char* Name;
    Bitmap32 Image;
};

std::vector<TPicture> Pictures(int w) {
    return {{"stairs", Stairs(w, 17)},
            {"noise", Noise(w, 9, std::uint32_t(w) * 7919u)},
            {"stripes", Stripes(w, 5)}};
}

} // namespace

TEST(WizardWordEdges, WandRegionsAndOutlinesAtWordEdges) {
    TWizard wizard;
    for (const int w : kWidths)
        for (const TPicture& picture : Pictures(w)) {
            const Bitmap32& img = picture.Image;
            for (const int x : EdgeColumns(w)) {
                if (x >= w)
                    continue;
                for (int y = 0; y < img.Height(); y += 2) {
                    const std::string what = std::string(picture.Name) + " width " +
                                             std::to_string(w) + " click " + std::to_string(x) +
                                             "," + std::to_string(y);
                    const TFloatPoint click{float(x), float(y)};
                    wizard.Wizard(img, click, wizfm_RGB, 0);
                    TReferenceRegions ref(img, img.Pixel(x, y));
                    ref.FloodFrom(x, y);
                    ASSERT_NO_FATAL_FAILURE(ExpectRaster(wizard, ref, img, what));
                    ASSERT_NO_FATAL_FAILURE(
                        ExpectSameAsLiteral(wizard, LiteralWand(img, click, wizfm_RGB, 0), what));
                }
            }
        }
}

TEST(WizardWordEdges, SameColourScansStartingAndEndingAtWordEdges) {
    TWizard wizard;
    for (const int w : kWidths)
        for (const TPicture& picture : Pictures(w)) {
            const Bitmap32& img = picture.Image;
            const std::vector<int> columns = EdgeColumns(w);
            std::vector<TRect> scans{img.BoundsRect()};
            for (const int c : columns) {
                scans.push_back(TRect{0, 0, c, img.Height()});     // ends at the column
                scans.push_back(TRect{c, 0, w, img.Height()});     // starts at it
                scans.push_back(TRect{c, 1, c + 1, img.Height()}); // that column alone
            }
            for (const TColor32 start : {kA, kB})
                for (const TRect& scan : scans) {
                    const std::string what =
                        std::string(picture.Name) + " width " + std::to_string(w) + " scan " +
                        std::to_string(scan.Left) + ".." + std::to_string(scan.Right) +
                        " rows from " + std::to_string(scan.Top) +
                        (start == kA ? " colour A" : " colour B");
                    wizard.Import(img, start, wizfm_RGB, 0, scan);
                    TReferenceRegions ref(img, start);
                    ref.SeedRect(IntersectRect(scan, img.BoundsRect()));
                    ASSERT_NO_FATAL_FAILURE(ExpectRaster(wizard, ref, img, what));
                    ASSERT_NO_FATAL_FAILURE(ExpectSameAsLiteral(
                        wizard, LiteralSameColour(img, start, wizfm_RGB, 0, scan), what));
                }
        }
}
