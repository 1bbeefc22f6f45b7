#include "masks/WizardSimilarity.h"

#include <gtest/gtest.h>

#include <vector>

// A row answered in bits, four pixels at a time, must say for every pixel what the single test
// says, at every row length (whole words, groups of four and the pixels left over).
TEST(WizardSimilarity, RowBitsAgreeWithTheSingleTest) {
    std::uint32_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    const TColor32 start = 0x80807060u;
    std::vector<TColor32> row(140);
    for (TColor32& c : row) {
        // Colours near the start colour in each channel, so that both answers are common.
        const std::uint32_t r = next();
        c = start;
        for (int shift = 0; shift < 32; shift += 8)
            c = (c & ~(0xFFu << shift)) |
                (std::uint32_t(int((start >> shift) & 0xFF) + int(r >> shift & 0x1F) - 16) & 0xFF)
                    << shift;
    }
    struct TCase {
        TWizardFillMode Mode;
        int Tolerance;
    };
    for (const TCase c : {TCase{wizfm_RGB, 5}, TCase{wizfm_R, 0}, TCase{wizfm_G, 9},
                          TCase{wizfm_B, 12}, TCase{wizfm_Intensity, 2}, TCase{wizfm_Sobel, 7},
                          TCase{wizfm_RGB, 255}, TCase{wizfm_RGB, -3}}) {
        const TWizardSimilarity similar(c.Mode, start, c.Tolerance);
        for (int width : {0, 1, 3, 4, 5, 63, 64, 65, 131, 140}) {
            std::vector<std::uint64_t> words(4, ~std::uint64_t(0));
            similar.Row(row.data(), width, words.data(), words.size());
            for (int x = 0; x < 256; ++x) {
                const bool bit = words[std::size_t(x) / 64] >> (x % 64) & 1;
                ASSERT_EQ(bit, x < width && similar(row[std::size_t(x)]))
                    << "mode " << c.Mode << " tolerance " << c.Tolerance << " width " << width
                    << " pixel " << x;
            }
        }
    }
}

TEST(WizardSimilarity, SingleTestFollowsTheModeAndIgnoresAlpha) {
    struct TCase {
        TWizardFillMode Mode;
        int Tolerance;
        TColor32 Colour;
        bool Similar;
    };
    const TColor32 start = 0xFF646464u; // intensity 100
    for (const TCase c : {
             TCase{wizfm_RGB, 4, 0x00686060u, true},        // alpha and +-4 per channel
             TCase{wizfm_RGB, 4, 0xFF696464u, false},       // red 5 off
             TCase{wizfm_R, 0, 0xFF64FF00u, true},          // only red counts
             TCase{wizfm_G, 0, 0xFF656465u, true},          // only green counts
             TCase{wizfm_B, 1, 0xFF000065u, true},          // only blue counts
             TCase{wizfm_Intensity, 2, 0xFF6E6464u, true},  // intensity 102
             TCase{wizfm_Intensity, 1, 0xFF6E6464u, false}, //
             TCase{wizfm_Sobel, 0, 0xFF646464u, true},      //
             TCase{wizfm_Intensity, 400, 0xFFFFFFFFu, true},
             TCase{wizfm_RGB, -1, 0xFF646464u, false}, // even the start colour
         }) {
        const TWizardSimilarity similar(c.Mode, start, c.Tolerance);
        EXPECT_EQ(similar(c.Colour), c.Similar) << c.Mode << " " << std::hex << c.Colour;
        std::uint64_t word = 0;
        const TColor32 four[4] = {c.Colour, c.Colour, c.Colour, c.Colour};
        similar.Row(four, 4, &word, 1);
        EXPECT_EQ(word, c.Similar ? 15u : 0u) << c.Mode << " " << std::hex << c.Colour;
    }
}
