#pragma once
// Bringing the parts of a big crowd into the cache before a loop reaches them. A follower's
// box, object, components and body lie near each other on the heap, but ten thousand
// followers lie on more pages than the processor keeps address translations for.
#include <cstddef>

namespace pf {

// Asks for every cache line of [p, p + bytes): heap blocks are not line-aligned, so even a
// small part may straddle two. Always inlined: GCC takes a prefetch for no effect at all and
// drops the calls of a function that only prefetches before it would inline them.
[[gnu::always_inline]] inline void prefetchLines(const void* p, std::size_t bytes) {
    const char* at = static_cast<const char*>(p);
    for (std::size_t off = 0; off < bytes; off += 64) __builtin_prefetch(at + off);
    __builtin_prefetch(at + bytes - 1);
}

// Reads the first and the last byte of [p, p + bytes) for real. Prefetches alone barely
// helped the crowd: one into a page whose translation is not at hand is dropped. A read
// brings the page in, and prefetches of the lines near it then land. `p` must be readable:
// use it only on what the loop itself is about to read.
[[gnu::always_inline]] inline void touchLines(const void* p, std::size_t bytes) {
    const auto* at = static_cast<const volatile char*>(p);
    (void)at[0];
    (void)at[bytes - 1];
}

}  // namespace pf
