#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lge {

class Node;

// Timed callbacks and per-frame updates, owned by the director. Within one frame the running
// actions advance first, then the per-frame updates, then the timed callbacks, each group in
// the order it was scheduled. A callback's target is retained while it is scheduled.
class Scheduler {
  public:
    static constexpr unsigned int kRepeatForever = 0xffffffffu;
    // Time comparisons allow for the rounding of summed frame steps, so a callback due at
    // 0.4 s fires in frame 24 of a 60 fps run and not one frame late.
    static constexpr double kTimeEpsilon = 1e-6;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    void schedule(Callback callback, Node* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, Node* target) const;
    void unscheduleAllForTarget(Node* target);

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Work that does not belong to a node (the action manager hooks in here). Runs first.
    void setPreUpdateHook(std::function<void(double)> hook) { preUpdateHook_ = std::move(hook); }

    void update(double dt);
    // Drops everything (tests, end of the program).
    void unscheduleAll();

    size_t timerCount() const;

  private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned int repeat = 0;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool paused = false;
        bool dead = false;
    };
    struct UpdateEntry {
        Node* target = nullptr;
        bool paused = false;
        bool dead = false;
    };

    void runTimer(Timer& timer, double dt);
    void killTimer(Timer& timer);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::function<void(double)> preUpdateHook_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace lge
