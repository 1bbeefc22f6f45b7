#pragma once

#include <cstddef>

// Has the kernel provide the pages of [begin, begin + bytes) of fresh memory without touching
// their content: writes that come later find their pages there instead of faulting each one in
// (on this kind of machine the faults of a new 96 MB picture cost about a fifth of decoding it).
// Only whole pages inside the range are provided; pages already there, and their content, stay
// as they are, so another thread may be writing into the range at the same time. Does nothing
// where the kernel does not offer it.
void ProvidePages(void* begin, std::size_t bytes);
