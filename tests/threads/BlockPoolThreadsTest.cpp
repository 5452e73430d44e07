// Engine objects may be made and dropped on loader threads while the main thread makes its
// own: the block pool under them hands no block to two holders at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

TEST(ThreadsBlockPool, ThreadsTakingAndGivingBackBlocksNeverShareOne) {
    lge::BlockPool pool(96);
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<unsigned char*> held;
            for (int round = 0; round < kRounds; ++round) {
                auto* block = static_cast<unsigned char*>(pool.allocate());
                std::memset(block, t + 1, pool.blockSize());
                held.push_back(block);
                if (held.size() == 8) {
                    for (unsigned char* mine : held) {
                        for (size_t i = 0; i < pool.blockSize(); ++i)
                            if (mine[i] != t + 1) ++clashes;
                        pool.deallocate(mine);
                    }
                    held.clear();
                }
            }
            for (unsigned char* mine : held) pool.deallocate(mine);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_EQ(pool.liveBlocks(), 0u);
}

}  // namespace
