// UThread: starting, closing and counting POSIX threads, and the loader flags.
#include "app/UThread.h"

#include <atomic>

#include <time.h>

#include <cerrno>

namespace {
constexpr long kNanosPerMilli = 1000000L;
constexpr int kMillisPerSecond = 1000;
}  // namespace

UThread::UThread() = default;

UThread::~UThread() {
    keepRunning = false;
    if (started_) {
        pthread_join(handle, nullptr);
        started_ = false;
        handle = pthread_t{};
    }
}

namespace {
std::atomic<int> bodiesRunning{0};
}  // namespace

int UThread::runningCount() {
    return bodiesRunning.load();
}

namespace {
// Ends a body's count (and a self-owning thread's object) however the body leaves: by
// returning, or through the exit handler, whose thread exit unwinds this frame too.
struct BodyEnd {
    UThread* ownedThread;
    ~BodyEnd() {
        delete ownedThread;
        bodiesRunning.fetch_sub(1);
    }
};
}  // namespace

void* UThread::_UThreadProc(void* self) {
    UThread* thread = static_cast<UThread*>(self);
    const BodyEnd end{thread->autoDelete ? thread : nullptr};
    void (*body)(void*) = thread->callback;
    if (body != nullptr) {
        body(thread->userData);
    } else {
        thread->_Run();
    }
    return nullptr;
}

bool UThread::StartThread() {
    if (started_) return false;
    pthread_t created{};
    if (autoDelete) {
        // A self-deleting object may be gone before pthread_create returns, so nothing of it
        // is touched after the call; the thread runs detached and is never joined.
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        // Counted before creation, because a short body could finish and subtract first; a failed
        // creation takes the count back. `started_` stays false in this mode, so `Close` has
        // nothing to join.
        bodiesRunning.fetch_add(1);
        const int result = pthread_create(&created, &attributes, &UThread::_UThreadProc, this);
        pthread_attr_destroy(&attributes);
        if (result != 0) bodiesRunning.fetch_sub(1);
        return result == 0;
    }
    bodiesRunning.fetch_add(1);
    if (pthread_create(&created, nullptr, &UThread::_UThreadProc, this) != 0) {
        bodiesRunning.fetch_sub(1);
        return false;
    }
    // Stored only after creation succeeded, so a failed start leaves the object ready for another
    // try.
    handle = created;
    started_ = true;
    return true;
}

bool UThread::StartThread(void (*fn)(void*), void* userData) {
    UThread* thread = new UThread();
    thread->autoDelete = true;
    thread->callback = fn;
    thread->userData = userData;
    if (thread->StartThread()) return true;
    // No thread exists to delete the object, so it is freed here.
    delete thread;
    return false;
}

int UThread::Close() {
    if (!started_) return 0;
    // Must precede the join, or a body looping on this flag would keep the join waiting.
    keepRunning = false;
    const int result = pthread_join(handle, nullptr);
    started_ = false;
    handle = pthread_t{};
    return result;
}

void UThread::ThreadSleep(int ms) {
    if (ms <= 0) return;
    // Nanoseconds must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec remaining{ms / kMillisPerSecond, (ms % kMillisPerSecond) * kNanosPerMilli};
    // A signal ends nanosleep early with the unslept time in `remaining`, so the loop sleeps only
    // the rest.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

void UThread::_Thread_Exit_Handler(int) {
    pthread_exit(nullptr);
}

void ULoaderFlags::reset() {
    UMutexLocker lock(mutex_);
    loadDone_ = false;
    loadSucceeded_ = false;
}

void ULoaderFlags::finish(bool succeeded) {
    UMutexLocker lock(mutex_);
    loadSucceeded_ = succeeded;
    loadDone_ = true;
}

bool ULoaderFlags::isDone() {
    UMutexLocker lock(mutex_);
    return loadDone_;
}

bool ULoaderFlags::hasSucceeded() {
    UMutexLocker lock(mutex_);
    return loadSucceeded_;
}
