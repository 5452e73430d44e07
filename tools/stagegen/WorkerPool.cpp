// The stage builder's worker threads: one counter of job numbers, any free thread takes one.
#include "tools/stagegen/WorkerPool.h"

#include <algorithm>

namespace stagegen {

// Shares numbered jobs among a fixed set of threads. run publishes a job under the mutex, wakes
// the workers and takes tickets itself, while each worker copies the run's details in work and
// joins in through drain. The job is held only by pointer, so it must live until run returns,
// which happens once finished_ has reached the job count.
WorkerPool::WorkerPool(int threads) {
    const int extra = std::max(1, threads) - 1;
    workers_.reserve(static_cast<size_t>(extra));
    for (int t = 1; t <= extra; ++t) workers_.emplace_back(&WorkerPool::work, this, t);
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::run(int count, const Job& job) {
    if (count <= 0) return;
    if (workers_.empty()) {
        for (int i = 0; i < count; ++i) job(i, 0);
        return;
    }
    uint32_t run = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        run = ++run_;
        job_ = &job;
        count_ = count;
        finished_.store(0, std::memory_order_relaxed);
        ticket_.store(static_cast<uint64_t>(run) << 32, std::memory_order_relaxed);
    }
    wake_.notify_all();
    drain(run, job, count, 0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == count; });
    job_ = nullptr;
}

void WorkerPool::drain(uint32_t run, const Job& job, int count, int thread) {
    int mine = 0;
    uint64_t ticket = ticket_.load(std::memory_order_relaxed);
    for (;;) {
        // Tested again after a failed exchange, which reloads ticket. Job 5 of run 3 is held as 3
        // * 2^32 + 5, so a worker still on run 2 stops here.
        if (static_cast<uint32_t>(ticket >> 32) != run) break;
        const int index = static_cast<int>(ticket & 0xffffffffu);
        if (index >= count) break;
        if (!ticket_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_relaxed)) {
            continue;
        }
        job(index, thread);
        ++mine;
        ticket = ticket_.load(std::memory_order_relaxed);
    }
    // Each thread adds its share once, after its last job. The test for mine > 0 keeps a late
    // thread that got no job from touching the count of a newer run.
    if (mine > 0 && finished_.fetch_add(mine, std::memory_order_acq_rel) + mine == count) {
        // The lock keeps the signal from falling between the caller's test and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
    }
}

void WorkerPool::work(int thread) {
    uint32_t seen = 0;
    for (;;) {
        const Job* job = nullptr;
        int count = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return closing_ || (run_ != seen && job_ != nullptr); });
            if (closing_) return;
            seen = run_;
            job = job_;
            count = count_;
        }
        drain(seen, *job, count, thread);
    }
}

}  // namespace stagegen
