#include "files/PngRuns.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = 65535; // the most a stored block holds
constexpr int kLitLen = 286;               // literal and length symbols
constexpr int kEndOfBlock = 256;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxLengthCodeBits = 7;
constexpr int kMinRun = 3;
constexpr int kMaxRun = 258;
// The order in which a block header gives the code lengths of the code-length alphabet.
constexpr std::uint8_t kLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// Deflate packs values from the lowest bit up. After Drain fewer than 32 bits wait, so up to 32
// bits may be added before the next Drain.
class TBitWriter {
public:
    explicit TBitWriter(std::uint8_t* out) : FOut(out) {}

    void Add(std::uint64_t bits, int count) {
        FBits |= bits << FCount;
        FCount += count;
    }
    void Drain() {
        if (FCount >= 32) {
            for (int i = 0; i < 4; ++i)
                FOut[i] = std::uint8_t(FBits >> (8 * i));
            FOut += 4;
            FBits >>= 32;
            FCount -= 32;
        }
    }
    void Put(std::uint64_t bits, int count) {
        Add(bits, count);
        Drain();
    }
    // Pads the last byte with zeros and writes out every bit.
    void AlignToByte() {
        while (FCount > 0) {
            *FOut++ = std::uint8_t(FBits);
            FBits >>= 8;
            FCount = std::max(FCount - 8, 0);
        }
        FBits = 0;
    }
    void PutBytes(const std::uint8_t* data, std::size_t size) {
        if (size == 0) // an empty input may come without a buffer; memcpy takes none
            return;
        std::memcpy(FOut, data, size);
        FOut += size;
    }
    std::uint8_t* Out() const { return FOut; }

private:
    std::uint8_t* FOut;
    std::uint64_t FBits = 0;
    int FCount = 0;
};

// The length symbol of a run (3 to 258 bytes) with its extra bits.
struct TRunCode {
    std::uint16_t Symbol;
    std::uint8_t ExtraBits;
    std::uint16_t Extra;
};

const std::array<TRunCode, kMaxRun + 1>& RunCodes() {
    static const std::array<TRunCode, kMaxRun + 1> table = [] {
        static const int base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        std::array<TRunCode, kMaxRun + 1> t{};
        for (int length = kMinRun; length <= kMaxRun; ++length) {
            int i = 28;
            while (base[i] > length)
                --i;
            t[std::size_t(length)] = TRunCode{std::uint16_t(257 + i), std::uint8_t(extra[i]),
                                              std::uint16_t(length - base[i])};
        }
        return t;
    }();
    return table;
}

// Code lengths of at most maxBits for the symbols' frequencies: a Huffman code, its longest
// codes shortened as zlib's and miniz's coders do (the count per length is moved up until the
// code fits, the symbols keep their order by frequency). Fewer than two used symbols get two, so
// that the code is always complete.
void CodeLengths(std::uint32_t* freq, int n, int maxBits, std::uint8_t* lengths) {
    int used = 0;
    for (int i = 0; i < n; ++i)
        used += freq[i] != 0;
    for (int i = 0; used < 2 && i < n; ++i)
        if (freq[i] == 0) {
            freq[i] = 1;
            ++used;
        }
    // Symbols by rising frequency, then the two-queue Huffman construction: leaves in that
    // order, inner nodes in the order they are made (which is rising weight as well).
    std::array<std::pair<std::uint32_t, int>, kLitLen> symbols;
    int m = 0;
    for (int i = 0; i < n; ++i) {
        lengths[i] = 0;
        if (freq[i] != 0)
            symbols[std::size_t(m++)] = {freq[i], i};
    }
    std::sort(symbols.begin(), symbols.begin() + m);
    std::array<std::uint64_t, 2 * kLitLen> weight;
    std::array<int, 2 * kLitLen> parent;
    for (int i = 0; i < m; ++i)
        weight[std::size_t(i)] = symbols[std::size_t(i)].first;
    int leaf = 0, inner = m, made = m;
    const auto lightest = [&] {
        if (leaf < m && (inner >= made || weight[std::size_t(leaf)] <= weight[std::size_t(inner)]))
            return leaf++;
        return inner++;
    };
    for (int k = 0; k + 1 < m; ++k) {
        const int a = lightest();
        const int b = lightest();
        weight[std::size_t(made)] = weight[std::size_t(a)] + weight[std::size_t(b)];
        parent[std::size_t(a)] = parent[std::size_t(b)] = made++;
    }
    std::array<int, 2 * kLitLen> depth;
    depth[std::size_t(made - 1)] = 0;
    int count[64] = {};
    for (int i = made - 2; i >= 0; --i) {
        depth[std::size_t(i)] = depth[std::size_t(parent[std::size_t(i)])] + 1;
        if (i < m)
            ++count[std::min(depth[std::size_t(i)], 63)];
    }
    for (int bits = maxBits + 1; bits < 64; ++bits) {
        count[maxBits] += count[bits];
        count[bits] = 0;
    }
    std::uint32_t kraft = 0;
    for (int bits = maxBits; bits > 0; --bits)
        kraft += std::uint32_t(count[bits]) << (maxBits - bits);
    while (kraft != (1u << maxBits)) {
        --count[maxBits];
        for (int bits = maxBits - 1; bits > 0; --bits)
            if (count[bits] != 0) {
                --count[bits];
                count[bits + 1] += 2;
                break;
            }
        --kraft;
    }
    // The most frequent symbols get the shortest codes.
    int next = m - 1;
    for (int bits = 1; bits <= maxBits; ++bits)
        for (int c = 0; c < count[bits]; ++c)
            lengths[symbols[std::size_t(next--)].second] = std::uint8_t(bits);
}

// Canonical codes for the lengths, bit-reversed as deflate sends them; each entry holds the code
// and its length above bit 16.
void Codes(const std::uint8_t* lengths, int n, std::uint32_t* codes) {
    int perLength[kMaxCodeBits + 1] = {};
    for (int i = 0; i < n; ++i)
        ++perLength[lengths[i]];
    perLength[0] = 0;
    int next[kMaxCodeBits + 1] = {};
    for (int bits = 1, code = 0; bits <= kMaxCodeBits; ++bits) {
        code = (code + perLength[bits - 1]) << 1;
        next[bits] = code;
    }
    for (int i = 0; i < n; ++i) {
        const int bits = lengths[i];
        std::uint32_t reversed = 0;
        if (bits != 0)
            for (int v = next[bits]++, k = 0; k < bits; ++k, v >>= 1)
                reversed = reversed << 1 | std::uint32_t(v & 1);
        codes[i] = reversed | std::uint32_t(bits) << 16;
    }
}

void PutCode(TBitWriter& w, std::uint32_t code) {
    w.Put(code & 0xFFFF, int(code >> 16));
}

// One block's literals and runs: a token below 256 is a literal, 256 + n a run of n bytes.
struct TBlock {
    std::vector<std::uint16_t> Tokens;
    std::uint32_t Freq[kLitLen];
    std::uint64_t ExtraBits; // of the runs' lengths and distances
};

void Tokenize(const std::uint8_t* in, std::size_t begin, std::size_t end, TBlock& block) {
    const auto& runs = RunCodes();
    std::fill(std::begin(block.Freq), std::end(block.Freq), 0u);
    block.ExtraBits = 0;
    block.Tokens.resize(end - begin);
    std::uint16_t* t = block.Tokens.data();
    std::size_t i = begin;
    while (i < end) {
        const std::uint8_t b = in[i];
        // A run repeats the byte before it (distance 1); that byte may lie in the block before.
        if (i > 0 && b == in[i - 1] && i + kMinRun <= end && in[i + 1] == b && in[i + 2] == b) {
            std::size_t length = kMinRun;
            while (length < kMaxRun && i + length < end && in[i + length] == b)
                ++length;
            const TRunCode& code = runs[length];
            *t++ = std::uint16_t(256 + length);
            ++block.Freq[code.Symbol];
            block.ExtraBits += code.ExtraBits + 1u;
            i += length;
        } else {
            *t++ = b;
            ++block.Freq[b];
            ++i;
        }
    }
    block.Tokens.resize(std::size_t(t - block.Tokens.data()));
    block.Freq[kEndOfBlock] = 1;
}

void PutStored(TBitWriter& w, const std::uint8_t* data, std::size_t size, bool final) {
    w.Put(final ? 1 : 0, 3); // BFINAL, type 00
    w.AlignToByte();
    const std::uint8_t head[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(~size),
                                  std::uint8_t(~size >> 8)};
    w.PutBytes(head, 4);
    w.PutBytes(data, size);
}

// The block with its own codes, or stored when that is shorter.
void PutBlock(TBitWriter& w, const std::uint8_t* data, std::size_t size, TBlock& block,
              bool final) {
    std::uint8_t lengths[kLitLen + 2];
    CodeLengths(block.Freq, kLitLen, kMaxCodeBits, lengths);
    int litLen = kLitLen;
    while (litLen > 257 && lengths[litLen - 1] == 0)
        --litLen;
    // Two distance codes of one bit (only distance 1 is used): a complete code.
    lengths[litLen] = lengths[litLen + 1] = 1;
    const int all = litLen + 2;

    // The code lengths, zeros in runs (17: 3 to 10, 18: 11 to 138).
    struct TLengthItem {
        std::uint8_t Symbol, Extra;
    };
    std::vector<TLengthItem> items;
    std::uint32_t lengthFreq[19] = {};
    for (int i = 0; i < all;) {
        int zeros = 0;
        while (i + zeros < all && lengths[i + zeros] == 0 && zeros < 138)
            ++zeros;
        if (zeros >= 11) {
            items.push_back({18, std::uint8_t(zeros - 11)});
            i += zeros;
        } else if (zeros >= 3) {
            items.push_back({17, std::uint8_t(zeros - 3)});
            i += zeros;
        } else {
            items.push_back({lengths[i], 0});
            ++i;
        }
        ++lengthFreq[items.back().Symbol];
    }
    std::uint8_t lengthLengths[19];
    CodeLengths(lengthFreq, 19, kMaxLengthCodeBits, lengthLengths);
    std::uint32_t lengthCodes[19];
    Codes(lengthLengths, 19, lengthCodes);
    int order = 19;
    while (order > 4 && lengthLengths[kLengthOrder[order - 1]] == 0)
        --order;

    std::uint32_t codes[kLitLen];
    Codes(lengths, kLitLen, codes);
    std::uint64_t bits = 3 + 14 + 3u * std::uint64_t(order) + block.ExtraBits;
    for (const TLengthItem& item : items)
        bits += lengthLengths[item.Symbol] + (item.Symbol == 18 ? 7u : item.Symbol == 17 ? 3u : 0u);
    for (int s = 0; s < kLitLen; ++s)
        bits += std::uint64_t(block.Freq[s]) * lengths[s];
    if (bits > 3 + 7 + 32 + 8 * std::uint64_t(size)) {
        PutStored(w, data, size, final);
        return;
    }

    w.Put((final ? 1 : 0) | 2 << 1, 3); // BFINAL, type 10: codes of its own
    w.Put(std::uint64_t(litLen - 257) | std::uint64_t(1) << 5 | std::uint64_t(order - 4) << 10, 14);
    for (int i = 0; i < order; ++i)
        w.Put(lengthLengths[kLengthOrder[i]], 3);
    for (const TLengthItem& item : items) {
        PutCode(w, lengthCodes[item.Symbol]);
        if (item.Symbol >= 17)
            w.Put(item.Extra, item.Symbol == 18 ? 7 : 3);
    }

    const auto& runs = RunCodes();
    const std::uint16_t* t = block.Tokens.data();
    const std::uint16_t* const end = t + block.Tokens.size();
    while (t < end) {
        const std::uint16_t a = *t++;
        if (a < 256) {
            // Two literals (at most 30 bits) between drains.
            w.Add(codes[a] & 0xFFFF, int(codes[a] >> 16));
            if (t < end && *t < 256) {
                const std::uint16_t b = *t++;
                w.Add(codes[b] & 0xFFFF, int(codes[b] >> 16));
            }
            w.Drain();
            continue;
        }
        const TRunCode& run = runs[a - 256u];
        const std::uint32_t code = codes[run.Symbol];
        w.Add(code & 0xFFFF, int(code >> 16));
        w.Add(run.Extra, run.ExtraBits);
        w.Add(0, 1); // distance 1: distance code 0, whose code is the bit 0
        w.Drain();
    }
    PutCode(w, codes[kEndOfBlock]);
}

} // namespace

std::size_t PngRunsBound(std::size_t size) {
    // Every block is at most its stored form: 5 bytes of header, and one more for the bits
    // before it.
    return size + (size / kBlockBytes + 1) * 6 + 16;
}

std::size_t PngRunsDeflate(const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
    TBitWriter w(out);
    if (size == 0) {
        PutStored(w, in, 0, true);
        return std::size_t(w.Out() - out);
    }
    TBlock block;
    for (std::size_t begin = 0; begin < size; begin += kBlockBytes) {
        const std::size_t end = std::min(size, begin + kBlockBytes);
        Tokenize(in, begin, end, block);
        PutBlock(w, in + begin, end - begin, block, end == size);
    }
    w.AlignToByte();
    return std::size_t(w.Out() - out);
}
