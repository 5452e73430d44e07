// UThread: a POSIX thread running a member function or a callback; ULoaderFlags.
#pragma once

#include <pthread.h>

#include <atomic>

#include "app/UMutex.h"

// A POSIX thread running `_Run` (or a plain callback) of this object.
//
// Two ways to use it:
// - As a member of a scene (a loader): derive, override `_Run`, clear `autoDelete` before
//   `StartThread`, and call `Close()` in the derived destructor. `Close` joins the thread,
//   so a scene that goes away while its loader runs waits for it; calling it from the
//   derived destructor (not leaving it to ~UThread) keeps the derived part alive until the
//   body has returned.
// - Fire and forget: the static `StartThread(fn, userData)` makes a self-owning thread that
//   deletes itself when `fn` returns and is never joined.
//
// A loader hands its result back through a `ULoaderFlags`, never through plain members that
// the owner polls.
class UThread {
  public:
    UThread();
    // The body; the base does nothing.
    virtual void _Run() {}
    virtual ~UThread();
    UThread(const UThread&) = delete;
    UThread& operator=(const UThread&) = delete;

    // True when the thread was created.
    bool StartThread();
    static bool StartThread(void (*fn)(void*), void* userData);

    // Clears `keepRunning` and joins a started thread; the join result, or 0 when nothing
    // was started.
    int Close();

    static void ThreadSleep(int ms);
    // Ends the calling thread.
    static void _Thread_Exit_Handler(int);

    bool isStarted() const { return started_; }
    // Thread bodies that have been started and not yet returned, across the process. A run
    // without a real clock (headless, tests) paces itself by this while a loader works.
    static int runningCount();

    // Deleted by the thread procedure after the body returns.
    bool autoDelete = true;
    // Cleared by `Close` and destruction; a looping body tests it.
    std::atomic<bool> keepRunning{false};
    void (*callback)(void*) = nullptr;
    void* userData = nullptr;

  private:
    static void* _UThreadProc(void* self);

    pthread_t handle{};
    bool started_ = false;
};

// The done and succeeded flags a loader thread reports to the scene that polls it. Both are
// set together under the mutex, and read under it, so the poll never sees one without the
// other, and everything the loader wrote before `finish` is visible once `isDone()` is true.
class ULoaderFlags {
  public:
    // Owner, before starting the loader.
    void reset();
    // Loader thread, once its work is over.
    void finish(bool succeeded);
    // Owner's poll.
    bool isDone();
    bool hasSucceeded();

  private:
    UMutex mutex_;
    bool loadDone_ = false;
    bool loadSucceeded_ = false;
};
