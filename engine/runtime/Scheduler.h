// Scheduler: timed callbacks and per-frame updates, run by the director.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PointerMap.h"
#include "engine/scene/SceneHost.h"

namespace lge {

class Node;

// Timed callbacks and per-frame updates, owned by the director. Within one frame the running
// actions advance first, then the per-frame updates, then the timed callbacks, each group in
// the order it was scheduled. A callback's target is retained while it is scheduled.
class Scheduler {
  public:
    static constexpr unsigned int kRepeatForever = SceneHost::kRepeatForever;
    // Time comparisons allow for the rounding of summed frame steps, so a callback due at
    // 0.4 s fires in frame 24 of a 60 fps run and not one frame late.
    static constexpr double kTimeEpsilon = 1e-6;

    using Callback = std::function<void(float)>;

    // Starts with nothing scheduled and no pre-update hook.
    Scheduler();
    // Drops every callback and update, releasing their targets.
    ~Scheduler();

    // Calls `callback` every `interval` seconds (0: every frame) after a first wait of `delay`,
    // `repeat` times after the first call (kRepeatForever: until unscheduled). `key` and `target`
    // name it; scheduling the same pair again replaces the callback and restarts its timing.
    void schedule(Callback callback, Node* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    // Stops the callback named by `key` and `target`, also from inside that callback.
    void unschedule(const std::string& key, Node* target);
    // Whether a callback named by `key` and `target` is scheduled and not yet stopped.
    bool isScheduled(const std::string& key, Node* target) const;
    // Stops every timed callback and the per-frame update of `target`.
    void unscheduleAllForTarget(Node* target);

    // Calls `target->update(dt)` every frame from now on (once per target, however often asked).
    void scheduleUpdate(Node* target, bool paused);
    // Stops the per-frame update of `target` and releases it.
    void unscheduleUpdate(Node* target);

    // Holds the callbacks and the update of `target`; paused time does not count towards them.
    void pauseTarget(Node* target);
    // Lets the callbacks and the update of `target` run again, from where they were held.
    void resumeTarget(Node* target);

    // Work that does not belong to a node (the action manager hooks in here). Runs first.
    void setPreUpdateHook(std::function<void(double)> hook) { preUpdateHook_ = std::move(hook); }

    // Advances one frame of `dt` seconds: the hook, the updates, then the timed callbacks.
    // Callbacks stopped meanwhile are skipped and forgotten at the end of the frame.
    void update(double dt);
    // Drops everything (tests, end of the program).
    void unscheduleAll();

    // Number of timed callbacks scheduled and not stopped.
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

    // What one target has scheduled, so that its enter, exit and clean-up cost its own
    // callbacks and not a walk over everyone's.
    struct TargetEntry {
        std::vector<Timer*> timers;     // live, in the order they were scheduled
        UpdateEntry* update = nullptr;  // live
    };

    void runTimer(Timer& timer, double dt);
    void killTimer(Timer& timer);
    void compact();
    // Outside a frame: compacts once half the slots of a list are dead, so that stopping the
    // callbacks of n nodes one by one (a scene's teardown) costs O(n), not O(n^2).
    void compactIfMostlyDead();
    TargetEntry* entryOf(const Node* target);
    const TargetEntry* entryOf(const Node* target) const;
    TargetEntry& makeEntry(const Node* target);
    void dropEntryIfEmpty(const Node* target);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    PointerMap<TargetEntry> byTarget_;
    TargetEntry untargeted_;  // timers scheduled without a target
    std::function<void(double)> preUpdateHook_;
    bool updating_ = false;
    bool needsCompaction_ = false;
    size_t deadTimers_ = 0;   // dead timers still in timers_
    size_t deadUpdates_ = 0;  // dead entries still in updates_
};

}  // namespace lge
