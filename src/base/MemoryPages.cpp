/*
 * Prefaults writable pages of a range with madvise where the system headers define the request.
 */
#include "base/MemoryPages.h"

#include <cstdint>

#include <sys/mman.h>

void ProvidePages(void* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t kPage = 4096;
    // from rounds begin up and to rounds the end down: begin 0x1010 with 8192 bytes gives the one
    // page 0x2000 to 0x3000.
    const std::uintptr_t from = (std::uintptr_t(begin) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = (std::uintptr_t(begin) + bytes) & ~(kPage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}
