// Fixed-size block pool: chunks carved in order, a free list for blocks given back.
#include "engine/core/BlockPool.h"

#include <new>

namespace lge {

namespace {
constexpr size_t kChunkBytes = 16 * 1024;

size_t roundUpToLines(size_t size) {
    const size_t lines = (size + BlockPool::kAlignment - 1) / BlockPool::kAlignment;
    return (lines == 0 ? 1 : lines) * BlockPool::kAlignment;
}
}  // namespace

BlockPool::BlockPool(size_t blockSize)
    : blockSize_(roundUpToLines(blockSize)),
      blocksPerChunk_(blockSize_ * 16 > kChunkBytes ? 16 : kChunkBytes / blockSize_) {}

BlockPool::~BlockPool() {
    for (void* chunk : chunks_) ::operator delete(chunk, std::align_val_t(kAlignment));
}

void* BlockPool::allocate() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++live_;
    if (free_) {
        FreeBlock* block = free_;
        free_ = block->next;
        return block;
    }
    if (fresh_ == freshEnd_) {
        const size_t bytes = blockSize_ * blocksPerChunk_;
        char* chunk = static_cast<char*>(::operator new(bytes, std::align_val_t(kAlignment)));
        chunks_.push_back(chunk);
        fresh_ = chunk;
        freshEnd_ = chunk + bytes;
    }
    void* block = fresh_;
    fresh_ += blockSize_;
    return block;
}

void BlockPool::deallocate(void* block) {
    if (!block) return;
    std::lock_guard<std::mutex> lock(mutex_);
    --live_;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
}

size_t BlockPool::liveBlocks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return live_;
}

}  // namespace lge
