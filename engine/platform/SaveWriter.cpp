// The save writer's queue and worker thread.
#include "engine/platform/SaveWriter.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace lge {

namespace {

// A job that throws must not take the worker (and every later save) down with it.
void runGuarded(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& error) {
        log("SaveWriter: a write failed: %s", error.what());
    } catch (...) {
        log("SaveWriter: a write failed");
    }
}

}  // namespace

SaveWriter& SaveWriter::getInstance() {
    static SaveWriter instance;
    return instance;
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

uint64_t SaveWriter::post(std::function<void()> job) {
    if (!job) return 0;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable() && !stopping_) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error& error) {
            log("SaveWriter: no worker thread (%s); writing on the caller's thread", error.what());
        }
    }
    if (!thread_.joinable()) {
        // Nobody would ever run it: better a slow frame than a lost save. The order still
        // holds, since without a worker there is no queue.
        lock.unlock();
        runGuarded(job);
        lock.lock();
        const uint64_t ticket = ++posted_;
        ++done_;
        finished_.notify_all();
        return ticket;
    }
    queue_.push_back(std::move(job));
    const uint64_t ticket = ++posted_;
    lock.unlock();
    wake_.notify_one();
    return ticket;
}

bool SaveWriter::hasFinished(uint64_t ticket) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_ >= ticket;
}

void SaveWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t target = posted_;
    finished_.wait(lock, [&] { return done_ >= target; });
}

size_t SaveWriter::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(posted_ - done_);
}

uint64_t SaveWriter::finishedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything asked for is written
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        runGuarded(job);
        job = nullptr;  // what it captured goes before the flush returns
        lock.lock();
        ++done_;
        finished_.notify_all();
    }
}

}  // namespace lge
