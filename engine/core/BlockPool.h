// BlockPool: fixed-size blocks carved from large chunks, for small objects made by the thousand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace lge {

// Hands out blocks of one size from chunks of many, so objects made one at a time among
// others still sit side by side in memory: a walk over all of them then touches a few pages
// instead of one page per object. Blocks are aligned to a cache line.
//
// A block always comes from the first chunk (in the order they were made) that has room, and
// a chunk emptied altogether is carved from its start again. So a scene built after a large
// one was torn down lies in the first few chunks, in order, instead of wherever the large
// scene's last objects happened to be freed. Chunks are kept for the life of the pool. Safe
// from any thread.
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
    // Takes back a block this pool handed out (null is ignored).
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
    struct Chunk {
        char* base = nullptr;
        FreeBlock* free = nullptr;  // blocks given back, last first
        size_t carved = 0;          // blocks handed out from the start so far
        size_t used = 0;            // blocks handed out now
    };

    size_t firstChunkWithRoom() const;
    void setRoom(size_t chunk, bool room);

    const size_t blockSize_;
    const size_t chunkBytes_;  // a power of two; chunks are aligned to it
    const size_t blocksPerChunk_;
    mutable std::mutex mutex_;
    std::vector<Chunk> chunks_;
    std::vector<uint64_t> room_;  // bit i: chunk i can hand out a block
    size_t live_ = 0;
};

}  // namespace lge
