/*
 * Feeds assorted byte patterns to PngRunsDeflate, with the output buffer sized by PngRunsBound. It
 * checks that both libdeflate and zlib expand the result back to the exact input as a raw deflate
 * stream. Afterwards it bounds the compressed size for a long zero run and for noise.
 */
#include "files/PngRuns.h"

#include <gtest/gtest.h>

#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::size_t size,
                                const std::function<std::uint8_t(std::size_t)>& f) {
    std::vector<std::uint8_t> v(size);
    for (std::size_t i = 0; i < size; ++i)
        v[i] = f(i);
    return v;
}

// A deterministic hash of the index whose top byte serves as pseudo-random data, so every run sees
// the same inputs.
std::uint8_t Noise(std::size_t i) {
    std::uint32_t h = std::uint32_t(i) * 2654435761u;
    h ^= h >> 15;
    return std::uint8_t(h * 2246822519u >> 24);
}

} // namespace

// The stream inflates to the input with zlib and with libdeflate, whatever the input holds: runs
// of every length (across the edges of the 65535-byte blocks too), noise that is stored rather
// than coded, a few distinct bytes, and the smallest inputs.
TEST(PngRuns, StreamsInflateToTheInputWithZlibAndLibdeflate) {
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Input;
    };
    const TCase cases[] = {
        {"empty", {}},
        {"one byte", {7}},
        {"two equal bytes", {9, 9}},
        {"zeros over several blocks", std::vector<std::uint8_t>(200000, 0)},
        {"random bytes", Bytes(140000, Noise)},
        {"small noise with runs of every length", Bytes(300000,
                                                        [](std::size_t i) {
                                                            // Runs of 1 to 300 bytes of a value
                                                            // within a few levels of 128.
                                                            std::size_t at = 0, run = 1;
                                                            // Walks run lengths 1, 2, ..., 300, 1, 2, ... until
                                                            // it finds the run holding i. For i=4 the runs start
                                                            // at 0, 1 and 3, so at ends as 3 and the byte takes
                                                            // the value of that whole three-byte run.
                                                            while (at + run <= i) {
                                                                at += run;
                                                                run = run % 300 + 1;
                                                            }
                                                            // Noise(at) % 5 keeps every value within 126 to 130.
                                                            return std::uint8_t(126 +
                                                                                Noise(at) % 5);
                                                        })},
        {"a run across a block edge",
         Bytes(70000, [](std::size_t i) { return i >= 65500 && i < 65600 ? 3 : Noise(i) & 7; })},
        {"exactly one block", Bytes(65535, [](std::size_t i) { return Noise(i) & 3; })},
        {"one block and a byte", Bytes(65536, [](std::size_t i) { return Noise(i) & 3; })},
    };
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (const TCase& c : cases) {
        std::vector<std::uint8_t> stream(PngRunsBound(c.Input.size()));
        const std::size_t length = PngRunsDeflate(c.Input.data(), c.Input.size(), stream.data());
        ASSERT_LE(length, stream.size()) << c.Name;

        // One byte beyond the input, so surplus output shows as a length mismatch in the
        // comparison. The empty case still gets a one-byte buffer.
        std::vector<std::uint8_t> back(c.Input.size() + 1);
        std::size_t got = 0;
        ASSERT_EQ(
            libdeflate_deflate_decompress(d, stream.data(), length, back.data(), back.size(), &got),
            LIBDEFLATE_SUCCESS)
            << c.Name;
        back.resize(got);
        EXPECT_EQ(back, c.Input) << c.Name << " (libdeflate)";

        z_stream z{};
        // Negative window bits make zlib read raw deflate, with no zlib header or checksum around
        // the stream.
        ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
        back.assign(c.Input.size() + 1, 0);
        z.next_in = stream.data();
        z.avail_in = uInt(length);
        z.next_out = back.data();
        z.avail_out = uInt(back.size());
        EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << c.Name;
        EXPECT_EQ(z.avail_in, 0u) << c.Name << ": the stream ends where the coder says";
        back.resize(z.total_out);
        inflateEnd(&z);
        EXPECT_EQ(back, c.Input) << c.Name << " (zlib)";
    }
    libdeflate_free_decompressor(d);

    // Runs shrink, noise costs at most its stored size.
    const std::vector<std::uint8_t> zeros(200000, 0), noise = Bytes(140000, Noise);
    std::vector<std::uint8_t> stream(PngRunsBound(zeros.size()));
    // For 200000 zeros the stream must stay below 4000 bytes.
    EXPECT_LT(PngRunsDeflate(zeros.data(), zeros.size(), stream.data()), zeros.size() / 50);
    // For the 140000 noise bytes the limit works out to 140016 bytes.
    EXPECT_LE(PngRunsDeflate(noise.data(), noise.size(), stream.data()), noise.size() + 3 * 5 + 1);
}
