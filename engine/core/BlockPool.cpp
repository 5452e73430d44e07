// Fixed-size block pool: chunks aligned to their size, each with its own free list, and a
// bitmap of the chunks with room so the first of them is found in a few words.
#include "engine/core/BlockPool.h"

#include <cstring>
#include <new>

namespace lge {

namespace {
constexpr size_t kMinChunkBytes = 16 * 1024;
constexpr size_t kMinBlocksPerChunk = 16;
// The first line of a chunk holds its index, so a block finds its chunk from its address.
constexpr size_t kHeaderBytes = BlockPool::kAlignment;
constexpr size_t kNone = ~size_t{0};

size_t roundUpToLines(size_t size) {
    const size_t lines = (size + BlockPool::kAlignment - 1) / BlockPool::kAlignment;
    return (lines == 0 ? 1 : lines) * BlockPool::kAlignment;
}

size_t chunkBytesFor(size_t blockSize) {
    size_t bytes = kMinChunkBytes;
    while (bytes < kHeaderBytes + blockSize * kMinBlocksPerChunk) bytes *= 2;
    return bytes;
}
}  // namespace

BlockPool::BlockPool(size_t blockSize)
    : blockSize_(roundUpToLines(blockSize)),
      chunkBytes_(chunkBytesFor(blockSize_)),
      blocksPerChunk_((chunkBytes_ - kHeaderBytes) / blockSize_) {}

BlockPool::~BlockPool() {
    for (Chunk& chunk : chunks_) ::operator delete(chunk.base, std::align_val_t(chunkBytes_));
}

size_t BlockPool::firstChunkWithRoom() const {
    for (size_t word = 0; word < room_.size(); ++word)
        if (room_[word]) return word * 64 + static_cast<size_t>(__builtin_ctzll(room_[word]));
    return kNone;
}

void BlockPool::setRoom(size_t chunk, bool room) {
    const uint64_t bit = uint64_t{1} << (chunk % 64);
    if (room) {
        room_[chunk / 64] |= bit;
    } else {
        room_[chunk / 64] &= ~bit;
    }
}

void* BlockPool::allocate() {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t index = firstChunkWithRoom();
    if (index == kNone) {
        index = chunks_.size();
        Chunk chunk;
        chunk.base = static_cast<char*>(::operator new(chunkBytes_, std::align_val_t(chunkBytes_)));
        std::memcpy(chunk.base, &index, sizeof(index));
        chunks_.push_back(chunk);
        if (room_.size() * 64 < chunks_.size()) room_.push_back(0);
        setRoom(index, true);
    }
    Chunk& chunk = chunks_[index];
    void* block;
    if (chunk.free) {
        block = chunk.free;
        chunk.free = chunk.free->next;
    } else {
        block = chunk.base + kHeaderBytes + chunk.carved * blockSize_;
        ++chunk.carved;
    }
    if (++chunk.used == blocksPerChunk_) setRoom(index, false);
    ++live_;
    return block;
}

void BlockPool::deallocate(void* block) {
    if (!block) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto address = reinterpret_cast<uintptr_t>(block);
    const char* base = reinterpret_cast<const char*>(address & ~(uintptr_t{chunkBytes_} - 1));
    size_t index;
    std::memcpy(&index, base, sizeof(index));
    Chunk& chunk = chunks_[index];
    --live_;
    setRoom(index, true);
    if (--chunk.used == 0) {
        // Empty: carve it in order again rather than in the order its blocks came back.
        chunk.free = nullptr;
        chunk.carved = 0;
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = chunk.free;
    chunk.free = freed;
}

size_t BlockPool::liveBlocks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return live_;
}

}  // namespace lge
