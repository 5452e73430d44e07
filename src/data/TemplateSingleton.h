// TemplateSingleton: a process-wide manager created on first use.
#pragma once

// Process-wide manager created by whichever caller first needs it. The game never releases
// these; `resetInstance` exists so tests can start every case from a fresh object.
// Not thread-safe: the first access must happen on the main thread.
template <typename T>
class TemplateSingleton {
  public:
    static T* getInstance() {
        if (instance_ == nullptr) instance_ = new T();
        return instance_;
    }

    static bool hasInstance() { return instance_ != nullptr; }

    // Test hook: releases the object; the next access creates a new one.
    static void resetInstance() {
        delete instance_;
        instance_ = nullptr;
    }

  protected:
    TemplateSingleton() = default;
    ~TemplateSingleton() = default;

  private:
    static inline T* instance_ = nullptr;
};
