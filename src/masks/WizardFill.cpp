#include "masks/WizardFill.h"

#include "base/BandPool.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

// Places past the ring's end for the neighbours of one pixel.
constexpr std::size_t kQueueSlack = 8;

// The three bits from bit `shift` on.
inline std::uint32_t Three(std::uint64_t word, unsigned shift) {
    return std::uint32_t(word >> shift) & 7u;
}

// The three columns left of, at and right of `cell` in the rows above, of and below it: the
// unreached ones among them as bits 0..8 (TUmgebung order), split into similar and other, and
// all of them marked reached. False when the columns do not lie in one word (nothing done).
inline bool Around(std::uint64_t* words, std::size_t rowWords, std::uint32_t cell,
                   std::uint32_t& similar, std::uint32_t& other) {
    const std::uint32_t left = cell - 1;
    const unsigned shift = left & 63;
    if (shift > 61)
        return false;
    std::uint64_t* const mid = words + 2 * std::size_t(left >> 6);
    std::uint64_t* const above = mid - rowWords;
    std::uint64_t* const below = mid + rowWords;
    const std::uint64_t a = above[TWizardPlanes::pl_Reached];
    const std::uint64_t m = mid[TWizardPlanes::pl_Reached];
    const std::uint64_t b = below[TWizardPlanes::pl_Reached];
    const std::uint32_t unreached =
        Three(~a, shift) | Three(~m, shift) << 3 | Three(~b, shift) << 6;
    const std::uint32_t like = Three(above[TWizardPlanes::pl_Similar], shift) |
                               Three(mid[TWizardPlanes::pl_Similar], shift) << 3 |
                               Three(below[TWizardPlanes::pl_Similar], shift) << 6;
    similar = unreached & like;
    other = unreached & ~like;
    const std::uint64_t all = std::uint64_t(7) << shift;
    above[TWizardPlanes::pl_Reached] = a | all;
    mid[TWizardPlanes::pl_Reached] = m | all;
    below[TWizardPlanes::pl_Reached] = b | all;
    return true;
}

// The same for the lower row alone, `cell` being the one below the pixel (bits 6..8).
inline bool Below(std::uint64_t* words, std::uint32_t cell, std::uint32_t& similar,
                  std::uint32_t& other) {
    const std::uint32_t left = cell - 1;
    const unsigned shift = left & 63;
    if (shift > 61)
        return false;
    std::uint64_t* const row = words + 2 * std::size_t(left >> 6);
    const std::uint64_t reached = row[TWizardPlanes::pl_Reached];
    const std::uint32_t unreached = Three(~reached, shift);
    const std::uint32_t like = Three(row[TWizardPlanes::pl_Similar], shift);
    similar = (unreached & like) << 6;
    other = (unreached & ~like) << 6;
    row[TWizardPlanes::pl_Reached] = reached | std::uint64_t(7) << shift;
    return true;
}

// The same for the right column alone, `cell` being the one right of the pixel (bits 2, 5, 8).
inline void Right(std::uint64_t* words, std::size_t rowWords, std::uint32_t cell,
                  std::uint32_t& similar, std::uint32_t& other) {
    const unsigned bit = cell & 63;
    std::uint64_t* const mid = words + 2 * std::size_t(cell >> 6);
    std::uint64_t* const above = mid - rowWords;
    std::uint64_t* const below = mid + rowWords;
    const auto one = [bit](std::uint64_t w) { return std::uint32_t(w >> bit) & 1u; };
    const std::uint64_t a = above[TWizardPlanes::pl_Reached];
    const std::uint64_t m = mid[TWizardPlanes::pl_Reached];
    const std::uint64_t b = below[TWizardPlanes::pl_Reached];
    const std::uint32_t unreached = one(~a) << 2 | one(~m) << 5 | one(~b) << 8;
    const std::uint32_t like = one(above[TWizardPlanes::pl_Similar]) << 2 |
                               one(mid[TWizardPlanes::pl_Similar]) << 5 |
                               one(below[TWizardPlanes::pl_Similar]) << 8;
    similar = unreached & like;
    other = unreached & ~like;
    const std::uint64_t mark = std::uint64_t(1) << bit;
    above[TWizardPlanes::pl_Reached] = a | mark;
    mid[TWizardPlanes::pl_Reached] = m | mark;
    below[TWizardPlanes::pl_Reached] = b | mark;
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
    FRandCount = 0;
    if (FPlanes.RowBits() != FMembersRowBits) {
        FMembersRowBits = FPlanes.RowBits();
        FMembers.assign(512, TNeighbours{});
        for (std::uint32_t set = 0; set < 512; ++set)
            for (int i = 0; i < 9; ++i)
                if (set >> i & 1)
                    FMembers[set].Offsets[FMembers[set].Count++] = FPlanes.Offset(i);
    }
    MarkSimilar(src, TWizardSimilarity(mode, startColor, tolerance));
}

void TWizardFill::MakeQueueRoom(TCell*& head, TCell*& tail) {
    // The waiting cells move to the start; only when they fill half the queue does it grow.
    // Each cell is thus moved a bounded number of times on average.
    const std::size_t waiting = std::size_t(tail - head);
    const std::size_t capacity = FQueue.size() > kQueueSlack ? FQueue.size() - kQueueSlack : 0;
    if (2 * waiting >= capacity) {
        std::vector<TCell> items(std::max<std::size_t>(4096, 2 * capacity) + kQueueSlack);
        std::copy(head, tail, items.begin());
        FQueue.swap(items);
    } else {
        // Forward copy into the free places before head.
        std::copy(head, tail, FQueue.begin());
    }
    head = FQueue.data();
    tail = head + waiting;
}

void TWizardFill::GrowRand() {
    FRand.resize(std::max<std::size_t>(4096, FRand.size() * 2));
}

void TWizardFill::Flood(TCell seed) {
    std::uint64_t* const words = FPlanes.FillWords();
    const std::size_t rowWords = FPlanes.WordsPerRow();
    const TNeighbours* const members = FMembers.data();

    // The queue is a line of cells: taken at head, added at tail, moved back to the start
    // when the tail comes near the end.
    TCell* head = FQueue.data();
    TCell* tail = head;
    if (FQueue.size() < kQueueSlack + 16)
        MakeQueueRoom(head, tail);
    TCell* limit = FQueue.data() + (FQueue.size() - kQueueSlack);

    const TCell rowBits = TCell(FPlanes.RowBits());
    // No pixel lies at cell 0 (the empty rows round the grid), so none follows it.
    TCell previous = 0;
    FPlanes.Set(TWizardPlanes::pl_Reached, seed);
    *tail++ = seed;
    while (head != tail) {
        // Room for the eight neighbours of the next pixel.
        if (tail >= limit) [[unlikely]] {
            MakeQueueRoom(head, tail);
            limit = FQueue.data() + (FQueue.size() - kQueueSlack);
        }
        const TCell cell = *head++;
        // Queued cells are image pixels, so their neighbours are cells of the grid. After a
        // pixel is done all nine cells round it are reached. So when the next pixel lies just
        // below the last one, only its lower row can hold unreached cells, and when it lies just
        // right of it, only its right column: the fronts of a fill are long runs of such steps.
        std::uint32_t similar;
        std::uint32_t other;
        if (cell == previous + rowBits && Below(words, cell + rowBits, similar, other)) {
        } else if (cell == previous + 1) {
            Right(words, rowWords, cell + 1, similar, other);
        } else if (!Around(words, rowWords, cell, similar, other)) {
            similar = other = 0;
            for (int i = 0; i < 9; ++i) {
                const TCell n = cell + TCell(FPlanes.Offset(i));
                if (FPlanes.Test(TWizardPlanes::pl_Reached, n))
                    continue;
                FPlanes.Set(TWizardPlanes::pl_Reached, n);
                (FPlanes.Test(TWizardPlanes::pl_Similar, n) ? similar : other) |= 1u << i;
            }
        }
        previous = cell;
        // Similar neighbours join the queue in order. Three places are written whether used or
        // not (most pixels add one or none), more only when needed.
        const TNeighbours& add = members[similar];
        tail[0] = cell + TCell(add.Offsets[0]);
        tail[1] = cell + TCell(add.Offsets[1]);
        tail[2] = cell + TCell(add.Offsets[2]);
        for (std::uint32_t j = 3; j < add.Count; ++j)
            tail[j] = cell + TCell(add.Offsets[j]);
        tail += add.Count;
        if (other != 0) [[unlikely]] {
            if (FRand.size() - FRandCount < 8)
                GrowRand();
            for (std::uint32_t bits = other; bits != 0; bits &= bits - 1)
                FRand[FRandCount++] = cell + TCell(FPlanes.Offset(std::countr_zero(bits)));
        }
    }
}

void TWizardFill::Fill(int x, int y) {
    const TCell seed = FPlanes.Cell(x + 1, y + 1);
    // The seed counts as similar whatever its colour.
    FPlanes.Set(TWizardPlanes::pl_Similar, seed);
    Flood(seed);
}

void TWizardFill::FillRun(int y, int left, int right) {
    const std::uint64_t* const row = FPlanes.FillRow(y + 1);
    // Bit numbers within the padded row: pixel x is bit x + 2.
    std::size_t bit = std::size_t(left) + 2;
    const std::size_t end = std::size_t(right) + 2;
    while (bit < end) {
        // Similar and unreached cells of this group from `bit` on, before `end`.
        const std::size_t k = bit >> 6;
        std::uint64_t seeds = row[2 * k + TWizardPlanes::pl_Similar] &
                              ~row[2 * k + TWizardPlanes::pl_Reached] &
                              (~std::uint64_t(0) << (bit & 63));
        const std::size_t groupEnd = (k + 1) * 64;
        if (end < groupEnd)
            seeds &= (std::uint64_t(1) << (end & 63)) - 1;
        if (seeds == 0) {
            bit = groupEnd;
            continue;
        }
        bit = k * 64 + std::size_t(std::countr_zero(seeds));
        Flood(FPlanes.Cell(int(bit) - 1, y + 1));
        ++bit;
    }
}
