// The block pool under engine objects: block sizes, alignment, reuse and blocks side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/BlockPool.h"

using namespace lge;

namespace {

TEST(BlockPool, BlocksAreWholeAlignedLinesLaidSideBySide) {
    struct Case {
        size_t asked;
        size_t block;
    };
    for (const Case& c : {Case{1, 64}, Case{64, 64}, Case{65, 128}, Case{184, 192}, Case{512, 512},
                          Case{5000, 5056}}) {
        SCOPED_TRACE(c.asked);
        BlockPool pool(c.asked);
        EXPECT_EQ(pool.blockSize(), c.block);
        // More than one chunk's worth, each block filled to its last byte.
        const size_t count = pool.blocksPerChunk() + 3;
        std::vector<char*> blocks;
        std::set<char*> distinct;
        for (size_t i = 0; i < count; ++i) {
            auto* block = static_cast<char*>(pool.allocate());
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % BlockPool::kAlignment, 0u);
            std::memset(block, static_cast<int>(i & 0xff), pool.blockSize());
            blocks.push_back(block);
            distinct.insert(block);
        }
        EXPECT_EQ(distinct.size(), count);
        EXPECT_EQ(pool.liveBlocks(), count);
        // Within a chunk, one block follows the other.
        for (size_t i = 1; i < pool.blocksPerChunk(); ++i)
            EXPECT_EQ(blocks[i], blocks[i - 1] + pool.blockSize());
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(blocks[i][0], static_cast<char>(i & 0xff));
            EXPECT_EQ(blocks[i][pool.blockSize() - 1], static_cast<char>(i & 0xff));
        }
        for (char* block : blocks) pool.deallocate(block);
        EXPECT_EQ(pool.liveBlocks(), 0u);
    }
}

TEST(BlockPool, ABlockGivenBackIsTheNextHandedOut) {
    BlockPool pool(100);
    void* first = pool.allocate();
    void* second = pool.allocate();
    pool.deallocate(first);
    EXPECT_EQ(pool.allocate(), first);
    pool.deallocate(second);
    pool.deallocate(first);
    EXPECT_EQ(pool.allocate(), first);
    EXPECT_EQ(pool.allocate(), second);
    void* third = pool.allocate();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(pool.liveBlocks(), 3u);
    pool.deallocate(nullptr);  // nothing to give back
    EXPECT_EQ(pool.liveBlocks(), 3u);
    for (void* block : {first, second, third}) pool.deallocate(block);
}

// A small scene built after a big one was torn down must lie packed in the first chunks, not
// wherever the big scene's objects were freed last: the frame walks it every frame.
TEST(BlockPool, AfterABigTeardownBlocksComeFromTheFirstChunksWithRoom) {
    BlockPool pool(192);
    const size_t perChunk = pool.blocksPerChunk();
    std::vector<char*> big;
    for (size_t i = 0; i < perChunk * 6; ++i) big.push_back(static_cast<char*>(pool.allocate()));
    const auto chunkOf = [&](const char* block) {
        for (size_t c = 0; c < 6; ++c)
            if (block >= big[c * perChunk] && block <= big[c * perChunk + perChunk - 1]) return c;
        return size_t{99};
    };
    // Freed in a scrambled order, one block of chunks 0 and 3 still held.
    std::vector<char*> order = big;
    for (size_t i = 0; i < order.size(); ++i) std::swap(order[i], order[(i * 7919) % order.size()]);
    for (char* block : order)
        if (block != big[5] && block != big[3 * perChunk + 2]) pool.deallocate(block);
    // The next blocks fill chunk 0 first, then chunk 1 (emptied: from its start, in order).
    std::vector<char*> small;
    for (size_t i = 0; i < perChunk * 2 - 1; ++i)
        small.push_back(static_cast<char*>(pool.allocate()));
    for (size_t i = 0; i < perChunk - 1; ++i) EXPECT_EQ(chunkOf(small[i]), 0u) << i;
    for (size_t i = perChunk - 1; i < small.size(); ++i) {
        EXPECT_EQ(small[i], big[perChunk + (i - (perChunk - 1))]) << i;
    }
    EXPECT_EQ(pool.liveBlocks(), perChunk * 2 + 1);
    for (char* block : small) pool.deallocate(block);
    pool.deallocate(big[5]);
    pool.deallocate(big[3 * perChunk + 2]);
    EXPECT_EQ(pool.liveBlocks(), 0u);
}

}  // namespace
