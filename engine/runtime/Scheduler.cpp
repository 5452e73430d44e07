// Timed callbacks and per-frame updates, with changes made during a frame deferred to its end.
#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace lge {

// Keeps timers and per-frame updates in two owning lists that fix the running order, plus an index
// by target (byTarget_, with untargeted_ for null targets) that points into them. Scheduling adds
// to both sides and retains the target. Stopping takes the entry out of the index, marks it dead
// and releases the target, but leaves its object in the owning list. update() walks the lists by
// position, so dead objects are erased by compact(), which runs at the end of a frame or, outside
// one, once enough of them have gathered.
Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

// makeEntry marks a node when it files it, so a node whose mark says no is answered without a map
// search. The mark is not taken back when an entry is dropped, so a marked node can still yield
// null.
Scheduler::TargetEntry* Scheduler::entryOf(const Node* target) {
    if (!target) return &untargeted_;
    if (!target->mayBeFiledIn(SceneHost::kCallbackRegistry)) return nullptr;
    return byTarget_.find(target);
}

const Scheduler::TargetEntry* Scheduler::entryOf(const Node* target) const {
    return const_cast<Scheduler*>(this)->entryOf(target);
}

Scheduler::TargetEntry& Scheduler::makeEntry(const Node* target) {
    if (!target) return untargeted_;
    target->markFiledIn(SceneHost::kCallbackRegistry);
    return byTarget_[target];
}

// Any TargetEntry pointer for `target` must not be used after this call, since the entry may be
// gone. The entry for null targets is a member and stays.
void Scheduler::dropEntryIfEmpty(const Node* target) {
    if (!target) return;
    const TargetEntry* entry = byTarget_.find(target);
    if (entry && entry->timers.empty() && !entry->update) byTarget_.erase(target);
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    // Scheduling an existing key again changes its interval, as the game expects when it
    // restarts a poll.
    if (TargetEntry* entry = entryOf(target)) {
        // The match reuses the Timer object, so its place in the running order and its paused
        // state stay as they were; `paused` counts only for a new timer.
        for (Timer* timer : entry->timers) {
            if (timer->key != key) continue;
            timer->callback = std::move(callback);
            timer->interval = interval;
            timer->repeat = repeat;
            timer->delay = delay;
            timer->useDelay = delay > 0;
            timer->elapsed = 0;
            timer->timesExecuted = 0;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval < 0 ? 0 : interval;
    timer->repeat = repeat;
    timer->delay = delay < 0 ? 0 : delay;
    timer->useDelay = delay > 0;
    timer->paused = paused;
    // This reference is given back once, in killTimer, whichever way the timer ends.
    if (target) target->retain();
    makeEntry(target).timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
}

// Stops a timer but leaves the object in timers_ for compact(), so runTimer can still read `dead`
// after a callback has stopped its own timer. A second call on the same timer does nothing, which
// keeps the target from being released twice.
void Scheduler::killTimer(Timer& timer) {
    if (timer.dead) return;
    timer.dead = true;
    timer.callback = nullptr;
    // The index is updated before the target is released, because entryOf reads the target and the
    // release may destroy it.
    if (TargetEntry* entry = entryOf(timer.target)) {
        auto& timers = entry->timers;
        timers.erase(std::remove(timers.begin(), timers.end(), &timer), timers.end());
        dropEntryIfEmpty(timer.target);
    }
    if (timer.target) {
        Node* target = timer.target;
        timer.target = nullptr;
        target->release();
    }
    needsCompaction_ = true;
    ++deadTimers_;
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    if (TargetEntry* entry = entryOf(target)) {
        // Collected first because killTimer erases from entry->timers and may drop the whole
        // entry, which would break a loop running over it.
        std::vector<Timer*> matching;
        for (Timer* timer : entry->timers)
            if (timer->key == key) matching.push_back(timer);
        for (Timer* timer : matching) killTimer(*timer);
    }
    if (!updating_) compactIfMostlyDead();
}

bool Scheduler::isScheduled(const std::string& key, Node* target) const {
    const TargetEntry* entry = entryOf(target);
    return entry && std::any_of(entry->timers.begin(), entry->timers.end(),
                                [&](const Timer* timer) { return timer->key == key; });
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (TargetEntry* entry = entryOf(target)) {
        // A copy, for the same reason as in unschedule: each killTimer shrinks the entry's own
        // list.
        const std::vector<Timer*> timers = entry->timers;
        for (Timer* timer : timers) killTimer(*timer);
    }
    unscheduleUpdate(target);
    if (!updating_) compactIfMostlyDead();
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target) return;
    if (const TargetEntry* entry = entryOf(target); entry && entry->update) return;
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->paused = paused;
    target->retain();
    makeEntry(target).update = entry.get();
    updates_.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* target) {
    TargetEntry* entry = target ? entryOf(target) : nullptr;
    if (entry && entry->update) {
        // The pointer is taken out of the index first, so that dropEntryIfEmpty can see the entry
        // as empty. The UpdateEntry itself lives on in updates_ until compaction.
        UpdateEntry* update = entry->update;
        entry->update = nullptr;
        dropEntryIfEmpty(target);
        update->dead = true;
        update->target = nullptr;
        needsCompaction_ = true;
        ++deadUpdates_;
        target->release();
    }
    if (!updating_) compactIfMostlyDead();
}

void Scheduler::pauseTarget(Node* target) {
    if (TargetEntry* entry = entryOf(target)) {
        for (Timer* timer : entry->timers) timer->paused = true;
        if (entry->update) entry->update->paused = true;
    }
}

void Scheduler::resumeTarget(Node* target) {
    if (TargetEntry* entry = entryOf(target)) {
        for (Timer* timer : entry->timers) timer->paused = false;
        if (entry->update) entry->update->paused = false;
    }
}

void Scheduler::runTimer(Timer& timer, double dt) {
    timer.elapsed += dt;
    if (timer.useDelay) {
        // While the first wait runs nothing else is checked. With a delay of 0.5 s, an interval of
        // 0.2 s and 0.8 s elapsed, the callback gets 0.5, 0.3 s are left, and the loop below calls
        // it once more, leaving 0.1 s.
        if (timer.elapsed + kTimeEpsilon < timer.delay) return;
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        ++timer.timesExecuted;
        // The call goes through a copy because killTimer clears timer.callback, which would
        // destroy the function while it is still running.
        Callback callback = timer.callback;  // the callback may unschedule itself
        callback(static_cast<float>(timer.delay));
        if (timer.dead) return;
        // `repeat` counts the calls after the first: with 0 the timer ends after one call (1 > 0),
        // with 2 after three (3 > 2).
        if (timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) {
            killTimer(timer);
            return;
        }
        // A timer that runs every frame has had its call for this frame; returning here prevents a
        // second one from the branch below.
        if (timer.interval <= 0) {
            timer.elapsed = 0;
            return;
        }
    }
    if (timer.interval <= 0) {
        ++timer.timesExecuted;
        // Zeroed before the call, so that the callback gets the time since the last one and the
        // next frame starts counting afresh.
        const double step = timer.elapsed;
        timer.elapsed = 0;
        Callback callback = timer.callback;
        callback(static_cast<float>(step));
        if (!timer.dead && timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat)
            killTimer(timer);
        return;
    }
    // One call per whole interval that has passed.
    while (!timer.dead && timer.elapsed + kTimeEpsilon >= timer.interval) {
        timer.elapsed -= timer.interval;
        // The tolerance lets a call come up to kTimeEpsilon early, which would leave a tiny
        // negative remainder.
        if (timer.elapsed < 0) timer.elapsed = 0;
        ++timer.timesExecuted;
        Callback callback = timer.callback;
        callback(static_cast<float>(timer.interval));
        if (!timer.dead && timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) {
            killTimer(timer);
        }
    }
}

void Scheduler::update(double dt) {
    updating_ = true;
    if (preUpdateHook_) preUpdateHook_(dt);

    // The count is fixed before the loop, so an update added by another update first runs in the
    // next frame. Indexing stays valid when updates_ grows, and `entry` too, since the objects are
    // held by pointer.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.dead || entry.paused) continue;
        Node* target = entry.target;
        target->update(static_cast<float>(dt));
    }

    // Taken after the updates have run: a timer scheduled by the hook or by an update is already
    // counted in this frame, one scheduled by a timer callback is not.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (timer.dead || timer.paused) continue;
        runTimer(timer, dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::compactIfMostlyDead() {
    // With 5 timers, 3 dead ones trigger it (6 > 5); with 4, 2 dead ones do not (4 > 4).
    if (deadTimers_ * 2 > timers_.size() || deadUpdates_ * 2 > updates_.size()) compact();
}

void Scheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    deadTimers_ = 0;
    deadUpdates_ = 0;
    // Erasing frees the objects. No index pointer is left dangling, because dead entries left the
    // index when they were stopped. The order of the live ones is kept.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; }),
                   updates_.end());
}

void Scheduler::unscheduleAll() {
    // Emptying the index first spares killTimer the search and erase for each timer. During a
    // frame the objects stay in the lists, marked dead, and update() compacts them at its end.
    byTarget_.clear();
    untargeted_ = TargetEntry();
    for (auto& timer : timers_) killTimer(*timer);
    for (auto& entry : updates_) {
        if (!entry->dead && entry->target) {
            entry->dead = true;
            Node* target = entry->target;
            entry->target = nullptr;
            target->release();
        }
    }
    needsCompaction_ = true;
    if (!updating_) compact();
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(
        timers_.begin(), timers_.end(), [](const std::unique_ptr<Timer>& t) { return !t->dead; }));
}

}  // namespace lge
