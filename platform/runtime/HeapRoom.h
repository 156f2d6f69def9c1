#pragma once
// Heap pages touched while the program waits. A fresh process's first fill of
// thousands of rows grows the heap by megabytes, and the first touch of each
// new page traps into the kernel (thousands of faults, the largest share of a
// first open beyond its instructions). Pages touched once and freed stay with
// the heap (KeepFreedHeap), so a fill later takes them without a fault.

#include <cstddef>
#include <cstdint>

namespace zor {

// Freed memory up to this much at the heap's top stays with the process.
inline constexpr std::size_t kHeapKeepsFreed = std::size_t(64) << 20;
// Blocks up to this size come from the heap, larger ones from mappings of their own.
inline constexpr std::size_t kHeapBlocksUpTo = std::size_t(16) << 20;

// Sets the heap to keep what is freed (glibc; elsewhere nothing): record sets
// allocate and free their rows' cells at every open, and giving the heap's top
// back after each (glibc trims above 128 KB) cost a TLB flush on every core.
void KeepFreedHeap();

// Whether the C library's allocator serves the program's blocks, the one KeepFreedHeap sets: not so
// under an address sanitizer, whose allocator keeps no freed heap (a room would only hold memory there).
constexpr bool HeapIsTheCLibrarys()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

class HeapRoom
{
public:
    // Pages touched per step.
    static constexpr std::size_t kStep = std::size_t(1) << 20;
    // Never so much that freeing it, beside what the heap holds free already,
    // would give it back.
    static constexpr std::size_t kMost = std::size_t(40) << 20;
    static_assert(kMost + (std::size_t(16) << 20) <= kHeapKeepsFreed);

    // The room for the first opens of a file of fileBytes: the game lists, the
    // largest, fill about twelve times the file; whole steps, kMost at most.
    static std::size_t For(std::int64_t fileBytes);

    explicit HeapRoom(std::size_t bytes) : m_bytes(bytes) {}

    // One more step's pages touched (those of the steps before again: no new
    // fault); nothing is held between steps, so a stop anywhere leaves the
    // heap as large as made so far. False when the room is made.
    bool Next();
    std::size_t Made() const { return m_made; }

private:
    std::size_t m_bytes;
    std::size_t m_made = 0;
};

}  // namespace zor
