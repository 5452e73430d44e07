// MainThreadQueue: work handed back to the main thread by other threads.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace lge {

// Work handed back to the main thread by other threads (HTTP answers, loader results). The
// director runs everything queued so far at the start of each frame, in the order posted.
class MainThreadQueue {
  public:
    static MainThreadQueue& getInstance();

    // Safe from any thread.
    void post(std::function<void()> task);
    // Runs the tasks queued before the call; tasks they post run at the next drain.
    void drain();
    size_t pending() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace lge
