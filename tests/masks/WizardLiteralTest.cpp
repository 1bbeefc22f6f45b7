#include "masks/BitmapLayerMaske.h"
#include "masks/LiteralWizard.h"
#include "masks/Wizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

// The fast wizard must give exactly what the step-by-step version gives with its boundary list in
// row order: the same outlines in the same order, each starting at the same vertex, and the same
// boundary list with the same classes. In the order the breadth-first fill finds the boundary,
// the step-by-step version gives the same polygons (only where each starts and their order
// differ) and so the same mask raster.
// The pictures are made to be awkward: noise of few colours (regions touching only at corners,
// specks, holes in holes), shapes on the image's edge, thin diagonals.

namespace {

struct TRandom {
    std::uint32_t Seed;
    std::uint32_t Next() {
        Seed = Seed * 1664525u + 1013904223u;
        return Seed >> 8;
    }
};

// Pixels of `colours` picked at random, `keep` out of 256 times repeating the left neighbour so
// that runs and blobs form.
Bitmap32 Noise(int w, int h, std::uint32_t seed, std::initializer_list<TColor32> colours,
               unsigned keep) {
    const std::vector<TColor32> palette(colours);
    TRandom rnd{seed};
    Bitmap32 bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = rnd.Next();
            const bool repeat = x > 0 && (r & 0xFF) < keep;
            bmp.SetPixel(x, y, repeat ? bmp.Pixel(x - 1, y) : palette[(r >> 8) % palette.size()]);
        }
    return bmp;
}

// Discs and rings on a slightly noisy background, some cut by the image's edge, with specks.
Bitmap32 Blobs(int w, int h, std::uint32_t seed) {
    TRandom rnd{seed};
    Bitmap32 bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = rnd.Next();
            bmp.SetPixel(x, y,
                         (r & 0x3F) == 0 ? 0xFF202020u : Color32(120 + (r >> 8 & 3), 160, 200));
        }
    for (int i = 0; i < 9; ++i) {
        const int cx = int(rnd.Next() % unsigned(w));
        const int cy = int(rnd.Next() % unsigned(h));
        const int radius = 2 + int(rnd.Next() % 9);
        const int hole = i % 3 == 0 ? radius / 2 : -1;
        const TColor32 c = Color32(std::uint8_t(rnd.Next()), 40, 60);
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (x >= 0 && y >= 0 && x < w && y < h && d2 <= radius * radius && d2 > hole * hole)
                    bmp.SetPixel(x, y, c);
            }
    }
    return bmp;
}

// One-pixel diagonal lines in both directions: regions that meet only at corners.
Bitmap32 Diagonals(int w, int h) {
    Bitmap32 bmp(w, h, 0xFFFFFFFFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 7 == 0 || (x - y + 70) % 9 == 0)
                bmp.SetPixel(x, y, 0xFF000000u);
    return bmp;
}

struct TPicture {
    const char* Name;
    std::function<Bitmap32()> Make;
};

const TPicture kPictures[] = {
    {"noise2_sparse",
     [] {
         return Noise(41, 29, 7, {0xFFFFFFFFu, 0xFF000000u}, 40);
     }},
    {"noise2_runs",
     [] {
         return Noise(53, 37, 11, {0xFFFFFFFFu, 0xFF000000u}, 170);
     }},
    {"noise3",
     [] {
         return Noise(64, 48, 3, {0xFF808080u, 0xFF848080u, 0xFF101010u}, 120);
     }},
    {"noise_wide",
     [] {
         return Noise(200, 9, 5, {0xFFFFFFFFu, 0xFF000000u}, 100);
     }},
    {"noise_tall",
     [] {
         return Noise(7, 150, 9, {0xFFFFFFFFu, 0xFF000000u}, 60);
     }},
    {"blobs", [] { return Blobs(96, 64, 21); }},
    {"blobs_small", [] { return Blobs(30, 20, 99); }},
    {"diagonals", [] { return Diagonals(45, 33); }},
    {"one_row",
     [] {
         return Noise(31, 1, 13, {0xFFFFFFFFu, 0xFF000000u}, 60);
     }},
    {"one_column",
     [] {
         return Noise(1, 27, 17, {0xFFFFFFFFu, 0xFF000000u}, 60);
     }},
};

struct TSetting {
    TWizardFillMode Mode;
    int Tolerance;
};

const TSetting kSettings[] = {
    {wizfm_RGB, 0}, {wizfm_RGB, 8}, {wizfm_Intensity, 3}, {wizfm_R, 0},
    {wizfm_G, 20},  {wizfm_B, 0},   {wizfm_Sobel, 1},
};

// Each polygon without the vertices that lie straight between their neighbours (an outline keeps
// its first vertex wherever it starts), turned to start at the rotation that is smallest vertex
// by vertex, and the set sorted: two outline sets are the same polygons when their forms are
// equal.
std::vector<TArrayOfFloatPoint> PolygonForms(const TArrayOfArrayOfFloatPoint& outlines) {
    const auto less = [](const TArrayOfFloatPoint& a, const TArrayOfFloatPoint& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](const TFloatPoint& p, const TFloatPoint& q) {
                                                return p.Y != q.Y ? p.Y < q.Y : p.X < q.X;
                                            });
    };
    std::vector<TArrayOfFloatPoint> forms;
    for (const TArrayOfFloatPoint& outline : outlines) {
        TArrayOfFloatPoint poly;
        const std::size_t n = outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TFloatPoint& a = outline[(i + n - 1) % n];
            const TFloatPoint& v = outline[i];
            const TFloatPoint& b = outline[(i + 1) % n];
            // Half-pixel coordinates: the products are exact.
            const bool straight = n > 2 && (v.X - a.X) * (b.Y - v.Y) == (v.Y - a.Y) * (b.X - v.X) &&
                                  (v.X - a.X) * (b.X - v.X) + (v.Y - a.Y) * (b.Y - v.Y) > 0;
            if (!straight)
                poly.push_back(v);
        }
        TArrayOfFloatPoint best = poly;
        for (std::size_t r = 1; r < poly.size(); ++r) {
            TArrayOfFloatPoint turned = poly;
            std::rotate(turned.begin(), turned.begin() + std::ptrdiff_t(r), turned.end());
            if (less(turned, best))
                best = turned;
        }
        forms.push_back(best);
    }
    std::sort(forms.begin(), forms.end(), less);
    return forms;
}

Bitmap32 MaskRaster(const Bitmap32& img, const TArrayOfArrayOfFloatPoint& outlines) {
    TBitmapLayerMaske layer;
    layer.SetBitMap(img);
    layer.AddPolyPolygon(outlines);
    return layer.Bitmap();
}

} // namespace

TEST(WizardLiteral, RowOrderKeepsThePolygonsAndTheMaskOfTheFoundOrder) {
    int moved = 0; // outlines that start elsewhere in row order
    for (const TPicture& picture : kPictures) {
        const Bitmap32 img = picture.Make();
        const TFloatPoint clicks[] = {{0, 0},
                                      {float(img.Width()) / 2, float(img.Height()) / 2},
                                      {float(img.Width() - 1), float(img.Height() / 3)}};
        for (const TSetting& s : kSettings) {
            std::vector<std::pair<TLiteralWizardResult, TLiteralWizardResult>> results;
            for (const TFloatPoint& click : clicks)
                results.emplace_back(
                    LiteralWand(img, click, s.Mode, s.Tolerance, TBoundaryOrder::Found),
                    LiteralWand(img, click, s.Mode, s.Tolerance, TBoundaryOrder::Rows));
            results.emplace_back(
                LiteralSameColour(img, img.Pixel(0, 0), s.Mode, s.Tolerance, img.BoundsRect(),
                                  nullptr, TBoundaryOrder::Found),
                LiteralSameColour(img, img.Pixel(0, 0), s.Mode, s.Tolerance, img.BoundsRect(),
                                  nullptr, TBoundaryOrder::Rows));
            for (const auto& [found, rows] : results) {
                const std::string what =
                    std::string(picture.Name) + " mode " + std::to_string(s.Mode);
                EXPECT_EQ(PolygonForms(found.Outlines), PolygonForms(rows.Outlines)) << what;
                EXPECT_TRUE(
                    MaskRaster(img, found.Outlines).SamePixels(MaskRaster(img, rows.Outlines)))
                    << what;
                for (std::size_t i = 0; i < found.Outlines.size() && i < rows.Outlines.size(); ++i)
                    moved += found.Outlines[i] != rows.Outlines[i];
            }
        }
    }
    EXPECT_GT(moved, 0) << "the pictures should have outlines that the two orders start apart";
}

TEST(WizardLiteral, WandMatchesTheStepByStepVersion) {
    TWizard wizard; // one wizard for every call: leftovers of a call must not leak into the next
    for (const TPicture& picture : kPictures) {
        const Bitmap32 img = picture.Make();
        TRandom rnd{std::uint32_t(img.Width() * 31 + img.Height())};
        std::vector<TFloatPoint> clicks{{0, 0},
                                        {float(img.Width() - 1), float(img.Height() - 1)},
                                        {float(img.Width()) / 2, float(img.Height()) / 2}};
        for (int i = 0; i < 6; ++i)
            clicks.push_back(TFloatPoint{float(rnd.Next() % unsigned(img.Width())),
                                         float(rnd.Next() % unsigned(img.Height()))});
        for (const TSetting& s : kSettings)
            for (const TFloatPoint& click : clicks) {
                wizard.Wizard(img, click, s.Mode, s.Tolerance);
                ExpectSameAsLiteral(wizard, LiteralWand(img, click, s.Mode, s.Tolerance),
                                    std::string(picture.Name) + " mode " + std::to_string(s.Mode) +
                                        " tol " + std::to_string(s.Tolerance) + " at " +
                                        std::to_string(click.X) + "," + std::to_string(click.Y));
            }
    }
}

TEST(WizardLiteral, SameColourMatchesTheStepByStepVersion) {
    const TArrayOfFloatPoint triangle{{3.5f, 2.0f}, {30.0f, 8.25f}, {9.0f, 25.5f}};
    const TArrayOfFloatPoint bowTie{{0, 0}, {40, 30}, {40, 0}, {0, 30}}; // crosses itself
    struct TArea {
        const char* Name;
        TRect Scan;
        const TArrayOfFloatPoint* Polygon;
    };
    const TArea areas[] = {
        {"whole", TRect{0, 0, 1000, 1000}, nullptr},
        {"rect", TRect{5, 3, 22, 17}, nullptr},
        {"triangle", TRect{3, 2, 30, 26}, &triangle},
        {"bow_tie", TRect{0, 0, 40, 30}, &bowTie},
    };
    TWizard wizard;
    for (const TPicture& picture : kPictures) {
        const Bitmap32 img = picture.Make();
        const TColor32 starts[] = {img.Pixel(0, 0), img.Pixel(img.Width() / 2, img.Height() / 2),
                                   0xFF000000u};
        for (const TSetting& s : kSettings)
            for (const TColor32 start : starts)
                for (const TArea& area : areas) {
                    wizard.Import(img, start, s.Mode, s.Tolerance, area.Scan, area.Polygon);
                    ExpectSameAsLiteral(
                        wizard,
                        LiteralSameColour(img, start, s.Mode, s.Tolerance, area.Scan, area.Polygon),
                        std::string(picture.Name) + " mode " + std::to_string(s.Mode) + " tol " +
                            std::to_string(s.Tolerance) + " area " + area.Name);
                }
    }
}
