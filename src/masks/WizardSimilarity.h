#pragma once

#include "base/Colour.h"
#include "model/MaskSettings.h"

#include <cstddef>
#include <cstdint>

// The wizard's similarity test of a pixel colour c against the start colour s with tolerance t,
// every comparison "less than or equal":
//   wizfm_Intensity, wizfm_Sobel: |intensity(c) - intensity(s)| <= t, where
//       intensity = (61 R + 174 G + 21 B) div 256;
//   wizfm_RGB: each of the three channel differences <= t;
//   wizfm_R, wizfm_G, wizfm_B: that channel's difference <= t.
// Alpha never counts. A tolerance above 255 acts as 255; below 0 nothing is similar.
//
// Row answers a whole row as bits, four pixels at a time with SSE2 where the compiler has it.
// Read-only after construction, so band workers share one.
class TWizardSimilarity {
public:
    TWizardSimilarity(TWizardFillMode mode, TColor32 start, int tolerance);

    bool operator()(TColor32 c) const;
    // Bit x of words[x / 64] for pixel x of `in` (width pixels); words has wordCount entries,
    // at least (width + 63) / 64, and bits past the row are 0.
    void Row(const TColor32* in, int width, std::uint64_t* words, std::size_t wordCount) const;

    static int Intensity(TColor32 c) {
        return (61 * RedOf(c) + 174 * GreenOf(c) + 21 * BlueOf(c)) / 256;
    }

private:
    // Row with `four` answering four pixels at a time as bits 0..3; from words[k] on, k is
    // advanced past the words written.
    template <class Four>
    void RowWith(const Four& four, const TColor32* in, int width, std::uint64_t* words,
                 std::size_t& k) const;

    enum TKind { kNone, kChannels, kIntensity } FKind = kNone;
    // kChannels: per channel the start byte and its tolerance (255 for channels that do not
    // count), in the byte order of a pixel: blue, green, red, alpha.
    std::uint8_t FStart[4] = {};
    std::uint8_t FTolerance[4] = {};
    // kIntensity: the weighted sum 61 R + 174 G + 21 B within [FLo, FHi].
    int FLo = 0;
    int FHi = 0;
};
