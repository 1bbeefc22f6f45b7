#include "base/MemoryPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// Providing pages never changes what they hold: every written byte stays, in the pages inside
// the range and in those it starts and ends in.
TEST(MemoryPages, ProvidingKeepsTheContent) {
    constexpr std::size_t kBytes = 64 * 4096;
    std::unique_ptr<std::uint8_t, decltype(&std::free)> block(
        static_cast<std::uint8_t*>(std::aligned_alloc(4096, kBytes)), &std::free);
    ASSERT_TRUE(block);
    std::uint8_t* p = block.get();
    for (std::size_t i = 0; i < kBytes; ++i)
        p[i] = std::uint8_t(i * 7 + 1);
    ProvidePages(p + 100, kBytes - 200);
    ProvidePages(p, 0);
    for (std::size_t i = 0; i < kBytes; ++i)
        ASSERT_EQ(p[i], std::uint8_t(i * 7 + 1)) << i;
}
