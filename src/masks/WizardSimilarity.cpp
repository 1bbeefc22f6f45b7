/*
 * Turns a fill mode, start colour and tolerance into fixed bounds, then tests pixels against them
 * one at a time or a row at a time. The constructor picks either per-channel byte bounds or a
 * range of weighted intensity sums. Row packs a row into 64-bit words four pixels per step, with
 * SSE2 when compiled in and the scalar test otherwise, then clears each word it did not write.
 */
#include "masks/WizardSimilarity.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TWizardSimilarity::TWizardSimilarity(TWizardFillMode mode, TColor32 start, int tolerance) {
    // The kind stays kNone, so every test answers false and Row writes only zeros.
    if (tolerance < 0)
        return; // kNone
    const int t = std::min(tolerance, 255);
    const int intensity = Intensity(start);
    switch (mode) {
    case wizfm_RGB:
    case wizfm_R:
    case wizfm_G:
    case wizfm_B: {
        FKind = kChannels;
        std::memcpy(FStart, &start, 4);
        const bool blue = mode == wizfm_RGB || mode == wizfm_B;
        const bool green = mode == wizfm_RGB || mode == wizfm_G;
        const bool red = mode == wizfm_RGB || mode == wizfm_R;
        // A channel that does not count gets tolerance 255, which any byte difference meets.
        FTolerance[0] = std::uint8_t(blue ? t : 255);
        FTolerance[1] = std::uint8_t(green ? t : 255);
        FTolerance[2] = std::uint8_t(red ? t : 255);
        // Alpha gets 255 as well, so the SSE2 test, which checks all four bytes of a pixel, never
        // fails on it.
        FTolerance[3] = 255;
        break;
    }
    case wizfm_Intensity:
    case wizfm_Sobel:
    default:
        FKind = kIntensity;
        // The sum is compared instead of sum / 256, which lies in [i - t, i + t] exactly when the
        // sum is within these bounds. Example: i = 100 and t = 10 give [23040, 28415].
        FLo = (intensity - t) * 256;
        FHi = (intensity + t) * 256 + 255;
        break;
    }
}

bool TWizardSimilarity::operator()(TColor32 c) const {
    switch (FKind) {
    case kChannels: {
        bool similar = true;
        for (int i = 0; i < 3; ++i) {
            const int byte = int((c >> (8 * i)) & 0xFF);
            const int diff = byte > FStart[i] ? byte - FStart[i] : FStart[i] - byte;
            similar = similar && diff <= FTolerance[i];
        }
        return similar;
    }
    case kIntensity: {
        const int sum = 61 * RedOf(c) + 174 * GreenOf(c) + 21 * BlueOf(c);
        return sum >= FLo && sum <= FHi;
    }
    case kNone:
        break;
    }
    return false;
}

template <class Four>
void TWizardSimilarity::RowWith(const Four& four, const TColor32* in, int width,
                                std::uint64_t* words, std::size_t& k) const {
    int x = 0;
    // Each full word takes 16 calls of `four`, placed at bits j to j + 3.
    for (; x + 64 <= width; x += 64, ++k) {
        std::uint64_t word = 0;
        for (int j = 0; j < 64; j += 4)
            word |= std::uint64_t(four(in + x + j)) << j;
        words[k] = word;
    }
    // For a tail of fewer than 64 pixels, groups of four are used while four remain, then single
    // pixels, so nothing past width is read. Example: width 70 gives one full word, then one group
    // and two single pixels.
    if (x < width) {
        std::uint64_t word = 0;
        int j = 0;
        for (; x + j + 4 <= width; j += 4)
            word |= std::uint64_t(four(in + x + j)) << j;
        for (; x + j < width; ++j)
            word |= std::uint64_t((*this)(in[x + j])) << j;
        words[k++] = word;
    }
}

void TWizardSimilarity::Row(const TColor32* in, int width, std::uint64_t* words,
                            std::size_t wordCount) const {
    std::size_t k = 0;
#if defined(__SSE2__)
    if (FKind == kChannels) {
        std::uint32_t start;
        std::uint32_t tolerance;
        std::memcpy(&start, FStart, 4);
        std::memcpy(&tolerance, FTolerance, 4);
        const __m128i s = _mm_set1_epi32(int(start));
        const __m128i t = _mm_set1_epi32(int(tolerance));
        RowWith(
            [&](const TColor32* p) {
                const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                // |c - s| per byte from two saturating differences; within the tolerance the
                // second subtraction leaves 0.
                const __m128i diff =
                    _mm_or_si128(_mm_subs_epu8(pixels, s), _mm_subs_epu8(s, pixels));
                const __m128i over = _mm_subs_epu8(diff, t);
                // A pixel is similar only when its whole 32-bit lane is zero; movemask gives one
                // bit per pixel, with pixel 0 in bit 0.
                const __m128i similar = _mm_cmpeq_epi32(over, _mm_setzero_si128());
                return std::uint32_t(_mm_movemask_ps(_mm_castsi128_ps(similar)));
            },
            in, width, words, k);
    } else if (FKind == kIntensity) {
        const __m128i zero = _mm_setzero_si128();
        // The weights are in the pixel's byte order (blue, green, red, alpha), so each 16-bit pair
        // lines up for madd.
        const __m128i weights = _mm_setr_epi16(21, 174, 61, 0, 21, 174, 61, 0);
        const __m128i lo = _mm_set1_epi32(FLo);
        const __m128i hi = _mm_set1_epi32(FHi);
        RowWith(
            [&](const TColor32* p) {
                const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                // Per pixel two partial sums, 21 B + 174 G and 61 R + 0 A, added pairwise.
                const __m128 a =
                    _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), weights));
                const __m128 b =
                    _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), weights));
                // Adding the even lanes of a and b to their odd lanes gives the four sums in pixel
                // order.
                const __m128i sum =
                    _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
                                  _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))));
                const __m128i outside =
                    _mm_or_si128(_mm_cmpgt_epi32(lo, sum), _mm_cmpgt_epi32(sum, hi));
                // Lanes outside [FLo, FHi] are all ones, so the inverted sign bits mark the
                // similar pixels.
                return ~std::uint32_t(_mm_movemask_ps(_mm_castsi128_ps(outside))) & 15u;
            },
            in, width, words, k);
    }
#else
    if (FKind != kNone)
        RowWith(
            [this](const TColor32* p) {
                return std::uint32_t((*this)(p[0])) | std::uint32_t((*this)(p[1])) << 1 |
                       std::uint32_t((*this)(p[2])) << 2 | std::uint32_t((*this)(p[3])) << 3;
            },
            in, width, words, k);
#endif
    // Zeroes the words past the row, and every word for kNone.
    std::fill(words + k, words + wordCount, std::uint64_t(0));
}
