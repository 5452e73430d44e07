// PointerMap: a flat hash table keyed by object address, for the runtime's per-node records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lge {

// Maps object addresses to values in one flat array with linear probing. The runtime asks it
// for a node's actions, listeners or callbacks at every enter, exit and clean-up of every
// node, mostly for nodes that have none: a miss costs one multiply and usually one cache
// line, where a node-based table divides by a prime and follows a chain.
//
// Pointers returned by `find` and `operator[]` stay valid until the next insertion or erase.
template <typename Value>
class PointerMap {
  public:
    // Starts empty, without memory.
    PointerMap() = default;

    // The value stored for `key`, or null.
    Value* find(const void* key) {
        const size_t i = slotOf(key);
        return i == kNone ? nullptr : &slots_[i].value;
    }
    const Value* find(const void* key) const { return const_cast<PointerMap*>(this)->find(key); }

    // The value stored for `key`, made with its default first if there is none. `key` must be
    // a real address (not null).
    Value& operator[](const void* key) {
        if (Value* found = find(key)) return *found;
        if ((size_ + tombstones_ + 1) * 2 > slots_.size()) rebuild();
        size_t i = indexOf(key);
        while (isKey(slots_[i].key)) i = (i + 1) & mask_;
        if (slots_[i].key == kTombstone) --tombstones_;
        slots_[i].key = key;
        slots_[i].value = Value();
        ++size_;
        return slots_[i].value;
    }

    // Removes `key` and its value; false when it was not there. A table emptied down to an
    // eighth is made smaller, so that after a big scene has gone the next small one searches
    // a small table and not a wide one full of erased slots.
    bool erase(const void* key) {
        const size_t i = slotOf(key);
        if (i == kNone) return false;
        slots_[i].key = kTombstone;
        slots_[i].value = Value();
        --size_;
        ++tombstones_;
        if (size_ == 0) {
            clear();
        } else if (slots_.size() > kSmallest && size_ * 8 < slots_.size()) {
            rebuild();
        }
        return true;
    }

    // Removes everything and gives the memory back.
    void clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        mask_ = 0;
        size_ = 0;
        tombstones_ = 0;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };
    static constexpr const void* kEmpty = nullptr;
    static inline const void* const kTombstone = reinterpret_cast<const void*>(uintptr_t{1});

    static constexpr size_t kNone = ~size_t{0};

    static bool isKey(const void* key) { return key != kEmpty && key != kTombstone; }

    // Where `key` is stored, or kNone.
    size_t slotOf(const void* key) const {
        if (size_ == 0 || !isKey(key)) return kNone;
        for (size_t i = indexOf(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return i;
            if (slots_[i].key == kEmpty) return kNone;
        }
    }

    size_t indexOf(const void* key) const {
        // Fibonacci hashing: objects are aligned, so the low bits carry nothing and the
        // multiply spreads the rest over the top bits.
        const uint64_t hash =
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(hash >> 32) & mask_;
    }

    static constexpr size_t kSmallest = 16;

    // Makes the table anew at the smallest size where at most a quarter holds live keys,
    // without the tombstones.
    void rebuild() {
        size_t capacity = kSmallest;
        while (capacity < (size_ + 1) * 4) capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        mask_ = capacity - 1;
        tombstones_ = 0;
        for (Slot& slot : old) {
            if (!isKey(slot.key)) continue;
            size_t i = indexOf(slot.key);
            while (slots_[i].key != kEmpty) i = (i + 1) & mask_;
            slots_[i].key = slot.key;
            slots_[i].value = std::move(slot.value);
        }
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t size_ = 0;
    size_t tombstones_ = 0;
};

}  // namespace lge
