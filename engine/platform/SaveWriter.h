// SaveWriter: the slow part of saving (flushing to the storage) on a thread of its own, in order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lge {

// Making a save durable means several fsyncs, which on a phone's flash storage can take
// longer than a frame. The save code writes and renames its files itself, so they read new
// the moment a save returns, and hands the fsyncs to this one worker. Jobs run one at a time
// in the order they were posted, so a file is flushed after the files saved before it.
// Anyone about to rely on the jobs' work (a load that may fall back to a backup the worker
// writes) or about to lose the process (background, quit) calls `flush` first.
class SaveWriter {
  public:
    static SaveWriter& getInstance();

    SaveWriter() = default;
    // Finishes every queued job, then stops the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `job` to run on the worker after every job posted before it, and returns at
    // once with the job's ticket (0 for an empty job). Safe from any thread. When no worker
    // can be started the job runs here and now.
    uint64_t post(std::function<void()> job);
    // Whether the job of `ticket`, and so every job posted before it, has finished.
    bool hasFinished(uint64_t ticket) const;
    // Returns once every job posted before the call has finished. Safe from any thread but
    // the worker itself (a job never flushes).
    void flush();
    // Jobs posted and not finished yet.
    size_t pendingCount() const;
    // Jobs finished since the program started.
    uint64_t finishedCount() const;

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job arrived or the writer is stopping
    std::condition_variable finished_;  // a job finished
    std::deque<std::function<void()>> queue_;
    uint64_t posted_ = 0;
    uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lge
