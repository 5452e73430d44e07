// Ref: the intrusive reference count and the autorelease pool every engine object lives by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace lge {

// Intrusive reference count. Objects made by the `create` factories start with one reference
// that is handed to the autorelease pool, so a caller that does not keep them (by adding them
// to the tree or retaining them) loses them at the end of the frame.
//
// When the last reference goes while a frame is running, destruction is deferred to the end
// of that frame: a node may remove itself, or its parent, from inside its own callback.
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Engine objects come from pools by size (see BlockPool), so the nodes, actions and
    // listeners of a scene sit together however they were made: the frame's walk, a tap's
    // walk over the listeners and a teardown touch few pages, and freeing them is cheap.
    static void* operator new(size_t size);
    static void operator delete(void* pointer, size_t size);

    void retain();
    void release();
    Ref* autorelease();
    uint32_t getReferenceCount() const { return referenceCount_; }

  private:
    uint32_t referenceCount_ = 1;
};

// Pending releases of autoreleased objects and pending deletions of objects whose count hit
// zero during a frame. The director drains it at the end of every frame; tests may drain it
// themselves.
class ReleasePool {
  public:
    static void add(Ref* object);
    static void scheduleDelete(Ref* object);
    // Releases every pending autoreleased object and deletes what is due, repeating until
    // nothing is left (deleting a node may release its children).
    static void drain();
    // While a frame runs, deletions are deferred to `drain`.
    static void setFrameActive(bool active);
    static bool frameActive();
    static size_t pendingCount();
};

// Owning smart pointer over a `Ref`: retains on copy, releases on destruction.
template <typename T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
        if (object_) object_->retain();
    }
    Ptr(const Ptr& other) : Ptr(other.object_) {}
    Ptr(Ptr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~Ptr() { reset(); }

    Ptr& operator=(const Ptr& other) {
        Ptr copy(other);
        std::swap(object_, copy.object_);
        return *this;
    }
    Ptr& operator=(Ptr&& other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    Ptr& operator=(T* object) {
        Ptr copy(object);
        std::swap(object_, copy.object_);
        return *this;
    }

    void reset() {
        if (object_) {
            T* old = object_;
            object_ = nullptr;
            old->release();
        }
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

  private:
    T* object_ = nullptr;
};

}  // namespace lge
