#include "runtime/HeapRoom.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zor {

namespace {

constexpr std::size_t kPage = 4096;
// Blocks well below a mapping of their own, so that each comes from the heap's top.
constexpr std::size_t kBlock = std::size_t(8) << 20;
static_assert(kBlock < kHeapBlocksUpTo);

}  // namespace

void KeepFreedHeap()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, int(kHeapKeepsFreed));
    mallopt(M_MMAP_THRESHOLD, int(kHeapBlocksUpTo));
#endif
}

std::size_t HeapRoom::For(std::int64_t fileBytes)
{
    if (fileBytes <= 0)
        return 0;
    const std::size_t wanted = std::size_t(fileBytes) * 12;
    const std::size_t steps = (wanted + kStep - 1) / kStep;
    return std::min(steps * kStep, kMost);
}

bool HeapRoom::Next()
{
    if (m_made >= m_bytes)
        return false;
    const std::size_t size = std::min(m_made + kStep, m_bytes);
    // The blocks taken one after the other from the heap's top, every page
    // written, then freed: they join the top again, touched.
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < size; taken += kBlock) {
        const std::size_t n = std::min(kBlock, size - taken);
        void* block = std::malloc(n);
        if (!block)
            break;
        volatile char* bytes = static_cast<char*>(block);
        for (std::size_t i = 0; i < n; i += kPage)
            bytes[i] = 0;
        blocks.push_back(block);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    m_made = size;
    return m_made < m_bytes;
}

}  // namespace zor
