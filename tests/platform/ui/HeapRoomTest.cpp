// The heap room the warm-up makes after a file opens: sized by the file, made
// a step at a time, and left with the heap so that the blocks a first open
// takes next need no new page.

#include "runtime/HeapRoom.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;

TEST(HeapRoom, ForAFileIsTwelveTimesItInWholeStepsUpToTheMost)
{
    const struct
    {
        std::int64_t file;
        std::size_t room;
    } cases[] = {
        {-1, 0},
        {0, 0},
        {1, 1 * kMB},
        {std::int64_t(kMB) / 12, 1 * kMB},
        {std::int64_t(kMB) / 12 + 1, 2 * kMB},
        {std::int64_t(kMB), 12 * kMB},
        {std::int64_t(kMB) + 1, 13 * kMB},
        {std::int64_t(3 * kMB), 36 * kMB},
        {std::int64_t(10 * kMB) / 3, zor::HeapRoom::kMost},
        {std::int64_t(4 * kMB), zor::HeapRoom::kMost},
        {std::int64_t(1) << 40, zor::HeapRoom::kMost},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zor::HeapRoom::For(c.file), c.room) << "file of " << c.file << " bytes";
}

TEST(HeapRoom, IsMadeAStepAtATimeAndThenRests)
{
    zor::HeapRoom room(2 * kMB + kMB / 2);
    EXPECT_EQ(room.Made(), 0u);
    EXPECT_TRUE(room.Next());
    EXPECT_EQ(room.Made(), 1 * kMB);
    EXPECT_TRUE(room.Next());
    EXPECT_EQ(room.Made(), 2 * kMB);
    EXPECT_FALSE(room.Next());
    EXPECT_EQ(room.Made(), 2 * kMB + kMB / 2);
    EXPECT_FALSE(room.Next());
    EXPECT_EQ(room.Made(), 2 * kMB + kMB / 2);

    zor::HeapRoom none(0);
    EXPECT_FALSE(none.Next());
    EXPECT_EQ(none.Made(), 0u);
}

long PageFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Blocks of a list's rows (64 KB each) up to size, each page written, as a fill takes
// them; the page faults meanwhile.
long FaultsOfBlocks(std::size_t size)
{
    std::vector<char*> blocks;
    const long before = PageFaults();
    for (std::size_t taken = 0; taken < size; taken += 64 * 1024) {
        auto* block = static_cast<char*>(std::malloc(64 * 1024));
        if (!block)
            break;
        for (std::size_t i = 0; i < 64 * 1024; i += 4096)
            static_cast<volatile char*>(block)[i] = 1;
        blocks.push_back(block);
    }
    const long faults = PageFaults() - before;
    for (char* block : blocks)
        std::free(block);
    return faults;
}

TEST(HeapRoom, ItsPagesStayWithTheHeapForTheBlocksTakenNext)
{
#ifdef __GLIBC__
    if (!zor::HeapIsTheCLibrarys())
        GTEST_SKIP() << "another allocator serves the blocks (a sanitizer's): it keeps no freed heap";
    zor::KeepFreedHeap();
    // The most a room makes, then as much taken in small blocks: 10,240 pages, of which
    // only a few may be new (the list of blocks, a page table).
    zor::HeapRoom room(zor::HeapRoom::kMost);
    while (room.Next()) {}
    EXPECT_LT(FaultsOfBlocks(zor::HeapRoom::kMost), 64);
#else
    GTEST_SKIP() << "the heap keeps what is freed only where the program can set it";
#endif
}

}  // namespace
