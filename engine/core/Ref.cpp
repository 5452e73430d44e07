// Reference counting and the per-frame autorelease pool.
#include "engine/core/Ref.h"

#include <cassert>
#include <vector>

namespace lge {

namespace {
struct PoolState {
    std::vector<Ref*> autoreleased;
    std::vector<Ref*> doomed;
    bool frameActive = false;
};
PoolState& pool() {
    static PoolState state;
    return state;
}
}  // namespace

Ref::~Ref() = default;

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
    while (!state.autoreleased.empty() || !state.doomed.empty()) {
        std::vector<Ref*> releases;
        releases.swap(state.autoreleased);
        for (Ref* object : releases) object->release();
        std::vector<Ref*> deletions;
        deletions.swap(state.doomed);
        for (Ref* object : deletions) delete object;
    }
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
