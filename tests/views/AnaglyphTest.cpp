/*
 * Checks the anaglyph row kernels and ProcessAnaglyph against the pixel rule in
 * AnaglyphDefinition.h. For each mode, every kernel, the usual ones and those for rows without
 * holes, must give the bits of Definition on fixed colours, noise photos, near-grey rows and
 * random pairs whose sums lie near a half. Further tests pin down what ProcessAnaglyph adds around
 * the kernels: pixels transparent in either view are left untouched, only the area inside both
 * views is written and reported once through OnChange, the output takes the left view's size, and
 * the result is the same for any number of workers.
 */
#include "views/Anaglyph.h"

#include "AnaglyphDefinition.h"
#include "ViewsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Opaque colours: alpha sits in the top byte, as in Definition's starting value 0xFF000000.
constexpr TColor32 kWhite = 0xFFFFFFFFu;
constexpr TColor32 kBlack = 0xFF000000u;

// The usual kernels and those for rows without holes: all must give the definition's bits.
std::vector<TAnaglyphRowKernel> EveryKernel(TStereoMode mode) {
    // A copy of the usual kernels with the opaque ones appended, so a failing kernel index counts
    // the usual kernels first.
    std::vector<TAnaglyphRowKernel> kernels = AnaglyphRowKernels(mode);
    const std::vector<TAnaglyphRowKernel>& opaque = AnaglyphOpaqueRowKernels(mode);
    kernels.insert(kernels.end(), opaque.begin(), opaque.end());
    return kernels;
}

// One pair of view colours and the pixel that both DuboisAnaglyphPixel and ProcessAnaglyph must
// give for it.
struct TColourCase {
    TColor32 Left;
    TColor32 Right;
    TColor32 Expected;
};

} // namespace

TEST(Anaglyph, DuboisColourTable) {
    // Worked case for pure red in both views: red is 255 × (0.456 − 0.043) = 105.3, so 105; green
    // is 255 × (−0.040 + 0.378) = 86.2, so 86; blue is 255 × (−0.015 − 0.072), below 0, so it
    // clamps to 0.
    const TColourCase cases[] = {
        {kWhite, kWhite, kWhite}, // the red sum 254.745 rounds to 255
        {kBlack, kBlack, kBlack},
        {Color32(128, 128, 128), Color32(128, 128, 128), Color32(128, 128, 128)},
        {Color32(255, 0, 0), Color32(255, 0, 0), Color32(105, 86, 0)},
        {Color32(0, 255, 0), Color32(0, 255, 0), Color32(105, 177, 0)},
        {Color32(0, 0, 255), Color32(0, 0, 255), Color32(44, 0, 255)},
        {kWhite, kBlack, Color32(255, 0, 0)}, // red above 255, green and blue below 0
        {kBlack, kWhite, Color32(0, 255, 255)},
    };
    for (const TColourCase& c : cases) {
        EXPECT_EQ(DuboisAnaglyphPixel(c.Left, c.Right), c.Expected) << std::hex << c.Left;
        // The same through the row kernel, at every position of a wide register.
        for (int n : {1, 3, 8, 17}) {
            // Two rows, so a row is processed more than once, and every pixel is given the same
            // pair.
            Bitmap32 l(n, 2, c.Left), r(n, 2, c.Right), a(n, 2, 0);
            ProcessAnaglyph(l, r, a, l.BoundsRect());
            EXPECT_TRUE(a.SamePixels(Bitmap32(n, 2, c.Expected))) << n << " " << std::hex << c.Left;
        }
    }
}

TEST(Anaglyph, RowKernelGivesTheBitsOfTheDefinition) {
    const auto definition = [](TColor32 l, TColor32 r) {
        return Definition(kDefinitions[stm_DuboisRedCyan], l, r);
    };
    const int w = 1021; // odd: the scalar tail runs too
    const Bitmap32 l = MakeNoisePhoto(w, 97, 5);
    const Bitmap32 r = MakeNoisePhoto(w, 97, 6);
    // Greys and near-greys, where sums come closest to halves.
    Bitmap32 greysL(256 * 3, 1), greysR(256 * 3, 1);
    // Each grey level v fills three columns, v*3+dv+1, covering 0..767; u is clamped, so v = 0
    // with dv = −1 still gives 0. Each pixel's channels differ by at most one, in opposite places
    // in the two views.
    for (int v = 0; v < 256; ++v)
        for (int dv = -1; dv <= 1; ++dv) {
            const auto u = std::uint8_t(Clamp(v + dv, 0, 255));
            const auto b = std::uint8_t(v);
            greysL.SetPixel(v * 3 + dv + 1, 0, Color32(b, u, b));
            greysR.SetPixel(v * 3 + dv + 1, 0, Color32(u, b, u));
        }
    // Without kernels, the loop below would check nothing and the test would pass empty.
    ASSERT_FALSE(AnaglyphRowKernels().empty());
    const std::vector<TAnaglyphRowKernel> kernels = EveryKernel(stm_DuboisRedCyan);
    for (std::size_t k = 0; k < kernels.size(); ++k) {
        const TAnaglyphRowKernel kernel = kernels[k];
        using TViews = std::pair<const Bitmap32*, const Bitmap32*>;
        for (const auto& [left, right] : {TViews{&l, &r}, TViews{&greysL, &greysR}}) {
            Bitmap32 a(left->Width(), left->Height(), 0);
            // The kernel is called once per row with the full width, so the odd width reaches its
            // tail.
            for (int y = 0; y < a.Height(); ++y)
                kernel(left->Row(y), right->Row(y), a.Row(y), a.Width());
            for (int y = 0; y < a.Height(); ++y)
                for (int x = 0; x < a.Width(); ++x)
                    ASSERT_EQ(a.Pixel(x, y), definition(left->Pixel(x, y), right->Pixel(x, y)))
                        << "kernel " << k << " at " << x << "," << y;
        }
    }
}

// The kernels that sum in single precision must still give the bits of the double sum where it
// lies closest to a half: pairs whose exact sum falls within 2^-9 of a half in some channel,
// picked out of random pairs, for every colour mode, and as many random pairs besides.
TEST(Anaglyph, EveryKernelMatchesTheDefinitionNearHalves) {
    for (const TMatrixDefinition& m : kDefinitions) {
        std::vector<TColor32> lefts, rights;
        // The seed differs per mode, so each mode draws its own pairs; the step is a 32-bit linear
        // congruential generator that wraps modulo 2^32.
        std::uint32_t seed = 12345u + std::uint32_t(m.Mode);
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed;
        };
        int nearHalves = 0;
        for (int i = 0; i < 400000 && nearHalves < 4000; ++i) {
            // The top 24 bits of the draw become red, green and blue, and alpha is forced opaque,
            // so no pair holds a hole.
            const TColor32 l = 0xFF000000u | (next() >> 8);
            const TColor32 r = 0xFF000000u | (next() >> 8);
            bool near = false;
            for (int c = 0; c < 3; ++c) {
                const double sum = double(m.L[c][0]) * RedOf(l) + double(m.L[c][1]) * GreenOf(l) +
                                   double(m.L[c][2]) * BlueOf(l) + double(m.R[c][0]) * RedOf(r) +
                                   double(m.R[c][1]) * GreenOf(r) + double(m.R[c][2]) * BlueOf(r);
                // Near means the fractional part lies within 1/512 of 0.5, in any channel; for
                // example, a sum of 105.4985 counts and 105.49 does not.
                near = near || std::abs(sum - std::floor(sum) - 0.5) < 1.0 / 512;
            }
            // Every near pair is kept, plus every 64th draw whatever it is. nearHalves counts only
            // the near ones, and drawing stops after 4000 of them or 400000 draws.
            if (near || i % 64 == 0) {
                lefts.push_back(l);
                rights.push_back(r);
                nearHalves += near;
            }
        }
        // Ensures that the near-half cases, the point of this test, were found in number.
        ASSERT_GT(nearHalves, 500) << "mode " << m.Mode;
        const int n = int(lefts.size());
        const std::vector<TAnaglyphRowKernel> kernels = EveryKernel(m.Mode);
        for (std::size_t k = 0; k < kernels.size(); ++k) {
            std::vector<TColor32> out(lefts.size(), 0);
            // In two parts, the second starting off the alignment of wide registers.
            kernels[k](lefts.data(), rights.data(), out.data(), 5);
            kernels[k](lefts.data() + 5, rights.data() + 5, out.data() + 5, n - 5);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(out[std::size_t(i)],
                          Definition(m, lefts[std::size_t(i)], rights[std::size_t(i)]))
                    << "mode " << m.Mode << ", kernel " << k << ", pair " << i << std::hex << " "
                    << lefts[std::size_t(i)] << " " << rights[std::size_t(i)];
        }
    }
}

TEST(Anaglyph, HolesKeepThePreviousPixel) {
    // Holes in both views, in the vector part of every kernel's row and in its tail.
    const int w = 40;
    Bitmap32 l(w, 3, kWhite), r(w, 3, kWhite);
    // A hole is any pixel whose alpha byte is 0, whatever its colour bits. Column 21 is a hole in
    // both views, 2 only in the left, and 9 and 37 only in the right.
    l.SetPixel(2, 1, 0x00FFFFFFu);
    l.SetPixel(21, 1, 0);
    r.SetPixel(9, 1, 0);
    r.SetPixel(21, 1, 0x00123456u);
    r.SetPixel(37, 1, 0);
    // The hole rule the kernels must follow: alpha 0 in either view.
    const auto hole = [&](int x, int y) {
        return (l.Pixel(x, y) >> 24) == 0 || (r.Pixel(x, y) >> 24) == 0;
    };
    const auto expectKept = [&](const Bitmap32& a, const std::string& what) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(a.Pixel(x, y), hole(x, y) ? 0xFF112233u : kWhite)
                    << what << " at " << x << "," << y;
    };
    // Prefilled with a marker colour, so a kept pixel is told apart from a computed one; white
    // views give white elsewhere.
    Bitmap32 a(w, 3, 0xFF112233u);
    ProcessAnaglyph(l, r, a, l.BoundsRect());
    expectKept(a, "ProcessAnaglyph");
    const std::vector<TAnaglyphRowKernel>& kernels = AnaglyphRowKernels(stm_DuboisRedCyan);
    for (std::size_t k = 0; k < kernels.size(); ++k) {
        Bitmap32 b(w, 3, 0xFF112233u);
        for (int y = 0; y < 3; ++y)
            kernels[k](l.Row(y), r.Row(y), b.Row(y), w);
        expectKept(b, "kernel " + std::to_string(k));
    }
}

TEST(Anaglyph, OnlyTheAreaInsideBothViewsChanges) {
    const Bitmap32 l = MakeNoisePhoto(30, 20, 1);
    const Bitmap32 r = MakeNoisePhoto(25, 20, 2); // narrower: columns 25.. have no right view
    struct TCase {
        TRect Area;
        TRect Done;
    };
    // The first area is cut off at column 25, where the right view ends; the second is clipped to
    // the image's top left corner.
    const TCase cases[] = {
        {{5, 5, 28, 9}, {5, 5, 25, 9}}, {{-4, -4, 3, 2}, {0, 0, 3, 2}},
        {{26, 0, 30, 20}, {}},  // only where the right view is missing
        {{40, 40, 50, 50}, {}}, // outside
        {{10, 10, 10, 15}, {}}, // empty
    };
    for (const TCase& c : cases) {
        Bitmap32 a(30, 20, 0xFF010203u);
        int notified = 0;
        // ProcessAnaglyph must report a changed area exactly once, and not at all when nothing is
        // done.
        a.OnChange = [&](const TRect&) { ++notified; };
        EXPECT_EQ(ProcessAnaglyph(l, r, a, c.Area), c.Done);
        EXPECT_EQ(notified, c.Done.IsEmpty() ? 0 : 1);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const TColor32 expect = c.Done.Contains(x, y)
                                            ? DuboisAnaglyphPixel(l.Pixel(x, y), r.Pixel(x, y))
                                            : 0xFF010203u;
                ASSERT_EQ(a.Pixel(x, y), expect) << x << "," << y;
            }
    }
}

TEST(Anaglyph, AnaglyphTakesTheLeftViewSize) {
    const Bitmap32 l = MakeNoisePhoto(16, 4, 1);
    Bitmap32 a(3, 3, kWhite);
    // Only a 1×1 area is given, yet the output is resized to the left view's 16×4, and pixels
    // outside the area keep the resized bitmap's start value.
    ProcessAnaglyph(l, l, a, TRect{0, 0, 1, 1});
    EXPECT_EQ(a.Width(), 16);
    EXPECT_EQ(a.Height(), 4);
    EXPECT_EQ(a.Pixel(5, 2), 0u); // resized bitmaps start transparent
}

TEST(Anaglyph, SameResultForAnyNumberOfWorkers) {
    const Bitmap32 l = MakeNoisePhoto(77, 41, 8);
    const Bitmap32 r = MakeNoisePhoto(77, 41, 9);
    for (const TRect area : {TRect{0, 0, 77, 41}, TRect{3, 39, 70, 41}}) {
        Bitmap32 ref(77, 41, 0);
        // One worker gives the reference. The second area covers only rows 39 and 40, fewer rows
        // than most worker counts.
        ProcessAnaglyph(l, r, ref, area, PoolOf(1));
        for (int workers : WorkerCounts()) {
            Bitmap32 a(77, 41, 0);
            ProcessAnaglyph(l, r, a, area, PoolOf(workers));
            EXPECT_TRUE(a.SamePixels(ref)) << workers << " workers";
        }
    }
}
