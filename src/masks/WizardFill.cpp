#include "masks/WizardFill.h"

#include "base/BandPool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// The three bits from bit `shift` on.
inline std::uint32_t Three(std::uint64_t word, unsigned shift) {
    return std::uint32_t(word >> shift) & 7u;
}

} // namespace

void TWizardFill::MarkSimilar(const Bitmap32& src, const TWizardSimilarity& similar) {
    const std::size_t rowStride = 2 * FRowWords;
    // The ring's top and bottom rows: neither similar nor reached.
    std::fill_n(FPlanes.begin(), rowStride, 0);
    std::fill_n(FPlanes.begin() + std::ptrdiff_t(rowStride * std::size_t(FHeight + 1)), rowStride,
                0);
    TBandPool& pool = TBandPool::Shared();
    const bool ok = pool.Run(FHeight, [&](const TBand& band) {
        std::vector<std::uint64_t> pixels(FRowWords);
        for (int y = band.Begin; y < band.End; ++y) {
            similar.Row(src.Row(y), FWidth, pixels.data(), FRowWords);
            // Cell x + 1 for pixel x: the row's bits one place up, the ring cells 0.
            std::uint64_t* out = FPlanes.data() + std::size_t(y + 1) * rowStride;
            std::uint64_t carry = 0;
            for (std::size_t k = 0; k < FRowWords; ++k) {
                out[2 * k] = 0;
                out[2 * k + 1] = pixels[k] << 1 | carry;
                carry = pixels[k] >> 63;
            }
        }
    });
    if (!ok)
        throw std::runtime_error("wand: " + pool.LastError());
}

void TWizardFill::Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode,
                        int tolerance) {
    FWidth = src.Width();
    FHeight = src.Height();
    const std::size_t rowWords = (std::size_t(FWidth) + 2 + 63) / 64;
    const std::size_t rowBits = rowWords * 64;
    // Cell numbers, and a neighbour's number one row beyond, must fit 32 bits.
    if (rowBits * (std::size_t(FHeight) + 3) > std::numeric_limits<TCell>::max())
        throw std::length_error("wand: picture too large");
    if (rowBits != FRowBits || FMembers.empty()) {
        FRowWords = rowWords;
        FRowBits = rowBits;
        for (int i = 0; i < 9; ++i)
            FOffsets[i] = (i / 3 - 1) * std::int32_t(FRowBits) + (i % 3 - 1);
        FMembers.assign(512, TNeighbours{});
        for (std::uint32_t set = 0; set < 512; ++set)
            for (int i = 0; i < 9; ++i)
                if (set >> i & 1)
                    FMembers[set].Offsets[FMembers[set].Count++] = FOffsets[i];
    }
    FPlanes.resize(2 * FRowWords * (std::size_t(FHeight) + 2));
    FQueueHead = FQueueTail = 0;
    FRandCount = 0;
    if (src.Empty())
        std::fill(FPlanes.begin(), FPlanes.end(), 0);
    else
        MarkSimilar(src, TWizardSimilarity(mode, startColor, tolerance));
}

void TWizardFill::GrowQueue() {
    // Unroll the ring into a larger one so that the oldest item is first again.
    const std::size_t count = FQueueTail - FQueueHead;
    const std::size_t oldMask = FQueue.size() - 1;
    std::vector<TCell> items(std::max<std::size_t>(4096, FQueue.size() * 2));
    for (std::size_t i = 0; i < count; ++i)
        items[i] = FQueue[(FQueueHead + i) & oldMask];
    FQueue.swap(items);
    FQueueHead = 0;
    FQueueTail = count;
}

void TWizardFill::GrowRand() {
    FRand.resize(std::max<std::size_t>(4096, FRand.size() * 2));
}

void TWizardFill::Flood(TCell seed) {
    std::uint64_t* const planes = FPlanes.data();
    const std::size_t rowStride = 2 * FRowWords;
    const TNeighbours* const members = FMembers.data();

    // The hot loop keeps the queue and list positions in locals, as the planes are written
    // through pointers the compiler must assume could change any member.
    if (FQueue.size() - (FQueueTail - FQueueHead) < 9)
        GrowQueue();
    TCell* queue = FQueue.data();
    std::size_t mask = FQueue.size() - 1;
    std::size_t head = FQueueHead;
    std::size_t tail = FQueueTail;

    planes[2 * (seed >> 6)] |= std::uint64_t(1) << (seed & 63);
    queue[tail++ & mask] = seed;
    while (head != tail) {
        // Room for the eight neighbours of the next pixel.
        if (mask + 1 - (tail - head) < 9) {
            FQueueHead = head;
            FQueueTail = tail;
            GrowQueue();
            queue = FQueue.data();
            mask = FQueue.size() - 1;
            head = FQueueHead;
            tail = FQueueTail;
        }
        const TCell cell = queue[head++ & mask];
        // Queued cells are image pixels, so the rows above and below are rows of the grid. The
        // three columns left of, at and right of the pixel mostly lie in one word.
        const TCell left = cell - 1;
        const unsigned shift = left & 63;
        std::uint32_t similar;
        std::uint32_t other;
        if (shift <= 61) [[likely]] {
            std::uint64_t* const mid = planes + 2 * std::size_t(left >> 6);
            std::uint64_t* const above = mid - rowStride;
            std::uint64_t* const below = mid + rowStride;
            const std::uint64_t a = above[0];
            const std::uint64_t m = mid[0];
            const std::uint64_t b = below[0];
            const std::uint32_t unreached =
                Three(~a, shift) | Three(~m, shift) << 3 | Three(~b, shift) << 6;
            const std::uint32_t like =
                Three(above[1], shift) | Three(mid[1], shift) << 3 | Three(below[1], shift) << 6;
            similar = unreached & like;
            other = unreached & ~like;
            // All nine are reached from now on.
            const std::uint64_t all = std::uint64_t(7) << shift;
            above[0] = a | all;
            mid[0] = m | all;
            below[0] = b | all;
        } else {
            similar = other = 0;
            for (int i = 0; i < 9; ++i) {
                const TCell n = cell + TCell(FOffsets[i]);
                std::uint64_t* const pair = planes + 2 * std::size_t(n >> 6);
                const std::uint64_t bit = std::uint64_t(1) << (n & 63);
                if (pair[0] & bit)
                    continue;
                pair[0] |= bit;
                (pair[1] & bit ? similar : other) |= 1u << i;
            }
        }
        // Similar neighbours join the queue in order. Three places are written whether used or
        // not (most pixels add one or none), more only when needed.
        const TNeighbours& add = members[similar];
        queue[tail & mask] = cell + TCell(add.Offsets[0]);
        queue[(tail + 1) & mask] = cell + TCell(add.Offsets[1]);
        queue[(tail + 2) & mask] = cell + TCell(add.Offsets[2]);
        for (std::uint32_t j = 3; j < add.Count; ++j)
            queue[(tail + j) & mask] = cell + TCell(add.Offsets[j]);
        tail += add.Count;
        if (other != 0) [[unlikely]] {
            if (FRand.size() - FRandCount < 8)
                GrowRand();
            for (std::uint32_t bits = other; bits != 0; bits &= bits - 1)
                FRand[FRandCount++] = cell + TCell(FOffsets[std::countr_zero(bits)]);
        }
    }
    FQueueHead = head;
    FQueueTail = tail;
}

void TWizardFill::Fill(int x, int y) {
    const TCell seed = TCell(std::size_t(y + 1) * FRowBits + std::size_t(x + 1));
    // The seed counts as similar whatever its colour.
    FPlanes[2 * (seed >> 6) + 1] |= std::uint64_t(1) << (seed & 63);
    Flood(seed);
}

void TWizardFill::FillRun(int y, int left, int right) {
    const std::uint64_t* const row = FPlanes.data() + 2 * FRowWords * std::size_t(y + 1);
    std::size_t column = std::size_t(left) + 1;
    const std::size_t end = std::size_t(right) + 1;
    while (column < end) {
        // Similar and unreached cells of this word from `column` on, before `end`.
        const std::size_t k = column >> 6;
        std::uint64_t seeds = row[2 * k + 1] & ~row[2 * k] & (~std::uint64_t(0) << (column & 63));
        const std::size_t wordEnd = (k + 1) * 64;
        if (end < wordEnd)
            seeds &= (std::uint64_t(1) << (end & 63)) - 1;
        if (seeds == 0) {
            column = wordEnd;
            continue;
        }
        column = k * 64 + std::size_t(std::countr_zero(seeds));
        Flood(TCell(std::size_t(y + 1) * FRowBits + column));
        ++column;
    }
}

TPoint TWizardFill::BoundaryPoint(std::size_t i) const {
    const TCell cell = FRand[i];
    return TPoint{int(cell % FRowBits) - 1, int(cell / FRowBits) - 1};
}

std::uint8_t TWizardFill::State(int gx, int gy) const {
    const std::size_t cell = std::size_t(gy) * FRowBits + std::size_t(gx);
    const std::uint64_t* pair = FPlanes.data() + 2 * (cell >> 6);
    const bool reached = pair[0] >> (cell & 63) & 1;
    const bool similar = pair[1] >> (cell & 63) & 1;
    if (reached)
        return similar ? wcs_Inside : wcs_Boundary;
    return similar ? wcs_UnvisitedSimilar : wcs_Unvisited;
}
