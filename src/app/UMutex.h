// UMutex and its scope guard: a POSIX mutex.
#pragma once

#include <pthread.h>

// A POSIX mutex with default attributes.
class UMutex {
  public:
    UMutex();
    // The POSIX result (0 on success).
    virtual int Lock();
    virtual int Unlock();
    virtual ~UMutex();
    UMutex(const UMutex&) = delete;
    UMutex& operator=(const UMutex&) = delete;

  private:
    pthread_mutex_t mutex_;
};

// Holds a UMutex for the lifetime of a scope.
class UMutexLocker {
  public:
    explicit UMutexLocker(UMutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
    ~UMutexLocker() { mutex_.Unlock(); }
    UMutexLocker(const UMutexLocker&) = delete;
    UMutexLocker& operator=(const UMutexLocker&) = delete;

  private:
    UMutex& mutex_;
};
