#pragma once

#include <cstddef>
#include <cstdint>

// A deflate coder for the filtered rows of photographs. After the "up" filter such rows are
// sensor noise that string matching barely shortens, and a general deflater spends most of its
// time looking for matches it does not find. This one looks only for runs of one byte (a match
// at distance 1, as zlib's run-length strategy does) and codes everything else as literals, in
// blocks of up to 65535 input bytes, each with Huffman codes made for it (or stored when that
// is shorter). On a noisy 24-megapixel anaglyph it takes less than half the time of libdeflate's
// fastest level and gives a slightly smaller stream; on smooth pictures libdeflate compresses
// better.

// The largest stream PngRunsDeflate writes for `size` input bytes.
std::size_t PngRunsBound(std::size_t size);

// Writes in[0, size) as one raw deflate stream (its last block final) to out, which must hold
// PngRunsBound(size) bytes, and returns the stream's length.
std::size_t PngRunsDeflate(const std::uint8_t* in, std::size_t size, std::uint8_t* out);
