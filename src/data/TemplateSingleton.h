// TemplateSingleton: a process-wide manager created on first use.
#pragma once

// Process-wide manager created by whichever caller first needs it. The game never releases
// these; `resetInstance` exists so tests can start every case from a fresh object.
// Not thread-safe: the first access must happen on the main thread.
template <typename T>
class TemplateSingleton {
  public:
    static T* getInstance() {
        if (m_pInstance == nullptr) m_pInstance = new T();
        return m_pInstance;
    }

    static bool hasInstance() { return m_pInstance != nullptr; }

    // Test hook: releases the object; the next access creates a new one.
    static void resetInstance() {
        delete m_pInstance;
        m_pInstance = nullptr;
    }

    // The one object, or null before the first access. Code that may run first goes
    // through `getInstance`; only `getInstance` and `resetInstance` write it.
    static inline T* m_pInstance = nullptr;

  protected:
    TemplateSingleton() = default;
    ~TemplateSingleton() = default;
};
