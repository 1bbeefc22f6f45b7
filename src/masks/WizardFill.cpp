#include "masks/WizardFill.h"

#include "base/BandPool.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

constexpr int kReached = TWizardPlanes::pl_Reached;
constexpr int kSimilar = TWizardPlanes::pl_Similar;

// Similar and not yet taken: the cells a fill may take, in word k of an interleaved row.
inline std::uint64_t Free(const std::uint64_t* row, std::size_t k) {
    return row[2 * k + kSimilar] & ~row[2 * k + kReached];
}

// Bits [begin, end) of word k of a row, end > begin.
inline std::uint64_t RangeMask(std::size_t k, std::uint32_t begin, std::uint32_t end) {
    std::uint64_t mask = ~std::uint64_t(0);
    if (k == begin >> 6)
        mask &= ~std::uint64_t(0) << (begin & 63);
    if (k == (end - 1) >> 6)
        mask &= ~std::uint64_t(0) >> (63 - ((end - 1) & 63));
    return mask;
}

// Word by word, one plane of an interleaved row widened by a cell to each side; `invert` reads
// the plane inverted. Beyond the row's ends nothing is read: those are cells of the empty
// column round the grid, which nothing needs the widened value of.
void Widen(const std::uint64_t* row, int plane, bool invert, std::size_t groups,
           std::uint64_t* out) {
    const std::uint64_t flip = invert ? ~std::uint64_t(0) : 0;
    std::uint64_t left = 0; // the word before
    std::uint64_t here = row[plane] ^ flip;
    for (std::size_t k = 0; k < groups; ++k) {
        const std::uint64_t right = k + 1 < groups ? row[2 * (k + 1) + plane] ^ flip : 0;
        out[k] = here | here << 1 | here >> 1 | left >> 63 | right << 63;
        left = here;
        here = right;
    }
}

} // namespace

void TWizardFill::MarkSimilar(const Bitmap32& src, const TWizardSimilarity& similar) {
    const int width = src.Width();
    const int height = src.Height();
    const std::size_t rowWords = FPlanes.WordsPerRow();
    const std::size_t groups = rowWords / 2;
    // The empty rows round the grid and the ring's top and bottom rows: nothing at all.
    std::fill_n(FPlanes.FillRow(-1), 2 * rowWords, 0);
    std::fill_n(FPlanes.FillRow(height + 1), 2 * rowWords, 0);
    std::fill_n(FPlanes.MarkRow(-1), 2 * rowWords, 0);
    std::fill_n(FPlanes.MarkRow(height + 1), 2 * rowWords, 0);
    TBandPool& pool = TBandPool::Shared();
    const bool ok = pool.Run(height, [&](const TBand& band) {
        std::vector<std::uint64_t> pixels(groups);
        for (int y = band.Begin; y < band.End; ++y) {
            similar.Row(src.Row(y), width, pixels.data(), groups);
            // Pixel x is cell x + 1 of the grid and bit x + 2 of the padded row: the row's bits
            // two places up; the empty column and the ring stay 0.
            std::uint64_t* out = FPlanes.FillRow(y + 1);
            std::uint64_t carry = 0;
            for (std::size_t k = 0; k < groups; ++k) {
                out[2 * k + TWizardPlanes::pl_Reached] = 0;
                out[2 * k + TWizardPlanes::pl_Similar] = pixels[k] << 2 | carry;
                carry = pixels[k] >> 62;
            }
            std::fill_n(FPlanes.MarkRow(y + 1), rowWords, 0);
        }
    });
    if (!ok)
        throw std::runtime_error("wand: " + pool.LastError());
}

void TWizardFill::Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode,
                        int tolerance) {
    FPlanes.Resize(src.Width(), src.Height());
    MarkSimilar(src, TWizardSimilarity(mode, startColor, tolerance));
}

void TWizardFill::Take(int row, std::uint32_t bit) {
    std::uint64_t* const w = FPlanes.FillRow(row);
    // The run reaches left to just after the last cell that may not be taken, and right to
    // just before the next one; the empty columns round the grid end every search.
    std::size_t k = bit >> 6;
    std::uint64_t stop = ~Free(w, k) & ((std::uint64_t(1) << (bit & 63)) - 1);
    while (stop == 0)
        stop = ~Free(w, --k);
    const std::uint32_t begin = std::uint32_t(k * 64 + 64 - std::size_t(std::countl_zero(stop)));
    k = bit >> 6;
    stop = ~Free(w, k) & (~std::uint64_t(0) << (bit & 63));
    while (stop == 0)
        stop = ~Free(w, ++k);
    const std::uint32_t end = std::uint32_t(k * 64 + std::size_t(std::countr_zero(stop)));
    for (k = begin >> 6; k <= (end - 1) >> 6; ++k)
        w[2 * k + kReached] |= RangeMask(k, begin, end);
    FSpans.push_back(TSpan{row, begin, end});
}

void TWizardFill::TakeRunsIn(int row, std::uint32_t begin, std::uint32_t end) {
    const std::uint64_t* const w = FPlanes.FillRow(row);
    for (std::size_t k = begin >> 6; k <= (end - 1) >> 6;) {
        const std::uint64_t free = Free(w, k) & RangeMask(k, begin, end);
        if (free == 0) {
            ++k;
            continue;
        }
        // Taking the run clears its cells from `free`: the same word is looked at again.
        Take(row, std::uint32_t(k * 64 + std::size_t(std::countr_zero(free))));
    }
}

void TWizardFill::Flood(int row, std::uint32_t bit) {
    Take(row, bit);
    // Runs are taken only in image rows, so the rows searched are rows of the grid, and the
    // widened columns stay within the padded row (its first and last cells are empty).
    while (!FSpans.empty()) {
        const TSpan span = FSpans.back();
        FSpans.pop_back();
        TakeRunsIn(span.Row - 1, span.Begin - 1, span.End + 1);
        TakeRunsIn(span.Row + 1, span.Begin - 1, span.End + 1);
    }
}

void TWizardFill::Fill(int x, int y) {
    // Pixel (x, y) is cell (x + 1, y + 1), bit x + 2 of its padded row.
    const std::uint32_t bit = std::uint32_t(x) + 2;
    std::uint64_t* const w = FPlanes.FillRow(y + 1);
    // The seed counts as similar whatever its colour.
    w[2 * (bit >> 6) + kSimilar] |= std::uint64_t(1) << (bit & 63);
    if (Free(w, bit >> 6) >> (bit & 63) & 1)
        Flood(y + 1, bit);
}

void TWizardFill::FillRun(int y, int left, int right) {
    if (right <= left)
        return;
    const std::uint64_t* const w = FPlanes.FillRow(y + 1);
    const std::uint32_t begin = std::uint32_t(left) + 2;
    const std::uint32_t end = std::uint32_t(right) + 2;
    for (std::size_t k = begin >> 6; k <= (end - 1) >> 6;) {
        const std::uint64_t seeds = Free(w, k) & RangeMask(k, begin, end);
        if (seeds == 0) {
            ++k;
            continue;
        }
        Flood(y + 1, std::uint32_t(k * 64 + std::size_t(std::countr_zero(seeds))));
    }
}

void TWizardFill::Finish(std::vector<TRandInfo>& rand) {
    rand.clear();
    const int gridHeight = FPlanes.GridHeight();
    const std::size_t groups = FPlanes.WordsPerRow() / 2;
    for (auto& r : FRows)
        r.assign(groups, 0);
    std::uint64_t* above = FRows[0].data();
    std::uint64_t* here = FRows[1].data();
    std::uint64_t* below = FRows[2].data();

    // Reached: the regions widened by a cell in every direction. Each row is widened across
    // before the row above is overwritten; the rows round the grid hold no region.
    std::fill_n(above, groups, 0);
    Widen(FPlanes.FillRow(0), kReached, false, groups, here);
    for (int gy = 0; gy < gridHeight; ++gy) {
        Widen(FPlanes.FillRow(gy + 1), kReached, false, groups, below);
        std::uint64_t* const w = FPlanes.FillRow(gy);
        for (std::size_t k = 0; k < groups; ++k)
            w[2 * k + kReached] = above[k] | here[k] | below[k];
        std::swap(above, here);
        std::swap(here, below);
    }

    // Enclosed: boundary cells with no unreached cell round them; the rows round the grid are
    // unreached throughout.
    std::fill_n(above, groups, ~std::uint64_t(0));
    Widen(FPlanes.FillRow(0), kReached, true, groups, here);
    for (int gy = 0; gy < gridHeight; ++gy) {
        Widen(FPlanes.FillRow(gy + 1), kReached, true, groups, below);
        const std::uint64_t* const w = FPlanes.FillRow(gy);
        std::uint64_t* const marks = FPlanes.MarkRow(gy);
        for (std::size_t k = 0; k < groups; ++k) {
            const std::uint64_t boundary = w[2 * k + kReached] & ~w[2 * k + kSimilar];
            if (boundary == 0)
                continue;
            const std::uint64_t enclosed = boundary & ~(above[k] | here[k] | below[k]);
            marks[2 * k + (TWizardPlanes::pl_Enclosed & 1)] = enclosed;
            for (std::uint64_t bits = boundary; bits != 0; bits &= bits - 1) {
                const int b = std::countr_zero(bits);
                // Bit b of the padded row is grid column k * 64 + b - 1, image x one less.
                rand.push_back(TRandInfo{(enclosed >> b & 1) ? rndst_Clean : rndst_Rand,
                                         TPoint{int(k * 64) + b - 2, gy - 1}});
            }
        }
        std::swap(above, here);
        std::swap(here, below);
    }
}
