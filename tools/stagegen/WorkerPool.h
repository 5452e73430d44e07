// WorkerPool: threads kept for a whole run, sharing out numbered jobs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace stagegen {

// A fixed set of threads that stays up for a whole run of stages, so a stage of a millisecond
// does not pay for starting and joining threads. `run` hands out job numbers from one counter
// to whichever thread is free, the calling thread included: which thread ran a job, or when,
// must never change a job's result; only the job number may.
class WorkerPool {
  public:
    // `threads` counts the calling thread: a pool of 1 starts no thread and runs every job
    // on the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads that run jobs, the calling thread included (at least 1).
    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls job(index, thread) once for every index in [0, count) and returns when all calls
    // have returned. `thread` is in [0, threads()) and no two calls at the same time share
    // one, so it may pick per-thread scratch space. Not reentrant: one run at a time.
    void run(int count, const std::function<void(int index, int thread)>& job);

  private:
    using Job = std::function<void(int, int)>;
    void work(int thread);
    // Takes the job numbers of run `run` until none are left and counts those it finished.
    // A thread that wakes late may find a later run already going: the run number in the
    // ticket keeps it from taking that run's numbers with this run's job.
    void drain(uint32_t run, const Job& job, int count, int thread);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a new run, or the pool closes
    std::condition_variable done_;  // the last job of a run finished
    // Under mutex_: the current run's number, job and job count, and the pool's end.
    uint32_t run_ = 0;
    const Job* job_ = nullptr;
    int count_ = 0;
    bool closing_ = false;
    // The run's number in the high half, the next job number in the low half.
    std::atomic<uint64_t> ticket_{0};
    std::atomic<int> finished_{0};
};

}  // namespace stagegen
