// SaveWriter: the player's files written on a thread of their own, in the order asked.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lge {

// Writing a save means several fsyncs, which on a phone's flash storage can take longer than
// a frame. The main thread hands each write to this one worker instead and goes on drawing.
// Jobs run one at a time in the order they were posted, so a later save always lands after
// an earlier one. Anyone about to read what the jobs write (a load of the save files), or
// about to lose the process (background, quit), calls `flush` first.
class SaveWriter {
  public:
    static SaveWriter& getInstance();

    SaveWriter() = default;
    // Finishes every queued job, then stops the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `job` to run on the worker after every job posted before it, and returns at
    // once. Safe from any thread. When no worker can be started the job runs here and now.
    void post(std::function<void()> job);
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
