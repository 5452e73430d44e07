// Reference counting and the per-frame autorelease pool.
#include "engine/core/Ref.h"

#include <cassert>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/BlockPool.h"

// Under AddressSanitizer every object is its own heap block, so that one used after its
// deletion, or never deleted, is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define LG_POOLED_REFS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LG_POOLED_REFS 0
#endif
#endif
#ifndef LG_POOLED_REFS
#define LG_POOLED_REFS 1
#endif

namespace lge {

namespace {
struct PoolState {
    std::vector<Ref*> autoreleased;
    std::vector<Ref*> doomed;
    // The lists being worked through by `drain`, kept with their capacity: a torn-down scene
    // puts every node in them, and growing them anew each time costs more than the deletes.
    std::vector<Ref*> releasing;
    std::vector<Ref*> deleting;
    bool frameActive = false;
};
PoolState& pool() {
    static PoolState state;
    return state;
}

// One pool per whole number of cache lines up to this many; bigger objects use the heap.
constexpr size_t kPooledLines = 8;

BlockPool* blockPoolFor(size_t size) {
    if (!LG_POOLED_REFS) return nullptr;
    const size_t lines = (size + BlockPool::kAlignment - 1) / BlockPool::kAlignment;
    if (lines == 0 || lines > kPooledLines) return nullptr;
    // Lives for the whole process: objects may still go from the destructors of statics.
    static auto* const pools = [] {
        auto* made = new std::vector<std::unique_ptr<BlockPool>>();
        for (size_t n = 1; n <= kPooledLines; ++n)
            made->push_back(std::make_unique<BlockPool>(n * BlockPool::kAlignment));
        return made;
    }();
    return (*pools)[lines - 1].get();
}
}  // namespace

Ref::~Ref() = default;

void* Ref::operator new(size_t size) {
    if (BlockPool* blocks = blockPoolFor(size)) return blocks->allocate();
    return ::operator new(size);
}

void Ref::operator delete(void* pointer, size_t size) {
    if (BlockPool* blocks = blockPoolFor(size)) {
        blocks->deallocate(pointer);
        return;
    }
    ::operator delete(pointer);
}

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        if (ReleasePool::frameActive()) {
            ReleasePool::scheduleDelete(this);
        } else {
            delete this;
        }
    }
}

Ref* Ref::autorelease() {
    ReleasePool::add(this);
    return this;
}

void ReleasePool::add(Ref* object) {
    pool().autoreleased.push_back(object);
}

void ReleasePool::scheduleDelete(Ref* object) {
    pool().doomed.push_back(object);
}

void ReleasePool::drain() {
    PoolState& state = pool();
    const bool wasActive = state.frameActive;
    // Deletions made while draining happen at once, but a destructor that releases further
    // objects still lands them in the lists below, so loop until both are empty.
    state.frameActive = true;
    // A drain started from a destructor (a nested one) works through fresh lists.
    std::vector<Ref*> releases;
    std::vector<Ref*> deletions;
    releases.swap(state.releasing);
    deletions.swap(state.deleting);
    while (!state.autoreleased.empty() || !state.doomed.empty()) {
        releases.clear();
        releases.swap(state.autoreleased);
        for (Ref* object : releases) object->release();
        deletions.clear();
        deletions.swap(state.doomed);
        for (Ref* object : deletions) delete object;
    }
    releases.clear();
    deletions.clear();
    state.releasing.swap(releases);
    state.deleting.swap(deletions);
    state.frameActive = wasActive;
}

void ReleasePool::setFrameActive(bool active) {
    pool().frameActive = active;
}
bool ReleasePool::frameActive() {
    return pool().frameActive;
}
size_t ReleasePool::pendingCount() {
    return pool().autoreleased.size() + pool().doomed.size();
}

}  // namespace lge
