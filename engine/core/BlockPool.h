// BlockPool: fixed-size blocks carved from large chunks, for small objects made by the thousand.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace lge {

// Hands out blocks of one size from chunks of many, so objects made one at a time among
// others still sit side by side in memory: a walk over all of them then touches a few pages
// instead of one page per object. Blocks are aligned to a cache line. A block given back is
// the next one handed out; chunks are kept for the life of the pool. Safe from any thread.
class BlockPool {
  public:
    static constexpr size_t kAlignment = 64;

    // Blocks of at least `blockSize` bytes (rounded up to a whole number of cache lines).
    explicit BlockPool(size_t blockSize);
    // Gives the chunks back; every block must have been given back before.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of `blockSize()` bytes, uninitialised.
    void* allocate();
    // Takes back a block this pool handed out.
    void deallocate(void* block);

    size_t blockSize() const { return blockSize_; }
    // Blocks handed out and not yet given back.
    size_t liveBlocks() const;
    // Blocks in one chunk.
    size_t blocksPerChunk() const { return blocksPerChunk_; }

  private:
    struct FreeBlock {
        FreeBlock* next;
    };

    const size_t blockSize_;
    const size_t blocksPerChunk_;
    mutable std::mutex mutex_;
    std::vector<void*> chunks_;
    FreeBlock* free_ = nullptr;
    char* fresh_ = nullptr;     // the next never-used block of the newest chunk
    char* freshEnd_ = nullptr;  // end of the newest chunk
    size_t live_ = 0;
};

}  // namespace lge
