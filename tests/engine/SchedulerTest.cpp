// Timed callbacks and per-frame updates, and changes made while they run.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using namespace lge;

namespace {

// Every test gets a running scene with one child node. Expected frame numbers are relative to
// `start`, which is read last in the setup, so frames counted earlier do not shift them.
class Scheduling : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        start = harness.frames();
    }
    uint64_t sinceStart() const { return harness.frames() - start; }

    lgtest::SceneHarness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
    uint64_t start = 0;
};

TEST_F(Scheduling, OnceFiresInTheFirstFrameAtOrAfterItsDelay) {
    std::vector<uint64_t> fired;
    // While a callback runs, the harness has not yet counted the frame in progress, hence the + 1.
    // At 60 frames a second, 1.5 seconds end in frame 90.
    node->scheduleOnce([&](float) { fired.push_back(harness.frames() - start + 1); }, 1.5f, "skip");
    // Runs to twice the delay, so a second firing would show in the count.
    harness.runFor(3.0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 90u);
    EXPECT_FALSE(node->isScheduled("skip"));
}

TEST_F(Scheduling, IntervalFiresOncePerElapsedInterval) {
    std::vector<uint64_t> fired;
    // 0.1 seconds are six frames, so 60 frames hold ten firings.
    node->schedule([&](float) { fired.push_back(harness.frames() - start + 1); }, 0.1f, "poll");
    harness.runFrames(60);
    ASSERT_EQ(fired.size(), 10u);
    // Checking each frame number (6, 12, up to 60) also shows that rounding of the interval does
    // not add up to a late or early call.
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], 6u * (i + 1)) << i;

    // A long frame counts every interval it spans.
    fired.clear();
    // 0.35 seconds hold three whole intervals of 0.1, so the callback runs three times within this
    // one frame.
    Director::getInstance()->mainLoop(0.35);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(Scheduling, PauseStopsCallbacksActionsAndUpdatesUntilResumed) {
    int ticks = 0, moves = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    // A delay of one frame followed by an instant call makes the action count once per frame, in
    // step with `ticks`.
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(1.0f / 60), CallFunc::create([&] { ++moves; })})));
    harness.runFrames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(moves, 10);

    node->pause();
    harness.runFrames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(moves, 10);

    // The counts go on from 10 to 15: the ten paused frames are not made up for.
    node->resume();
    harness.runFrames(5);
    EXPECT_EQ(ticks, 15);
    EXPECT_EQ(moves, 15);

    // The director's pause (the app in the background) stops everything too.
    Director::getInstance()->pause();
    harness.runFrames(5);
    EXPECT_EQ(ticks, 15);
    Director::getInstance()->resume();
    harness.runFrames(1);
    EXPECT_EQ(ticks, 16);
}

TEST_F(Scheduling, ActionsRunBeforeUpdatesAndUpdatesBeforeTimedCallbacks) {
    struct Recorder : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("update"); }
    };
    std::vector<std::string> order;
    auto* recorder = new Recorder();
    recorder->autorelease();
    recorder->order = &order;
    scene->addChild(recorder);
    // Timer, update and action are set up in the reverse of the expected order, so the result
    // cannot come from the order of registration.
    recorder->schedule([&](float) { order.push_back("timer"); }, 0.0f, "timer");
    recorder->scheduleUpdate();
    recorder->runAction(CallFunc::create([&] { order.push_back("action"); }));
    harness.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer"}));
}

// Pausing, unscheduling, scheduling again and cleaning up one node touch only that node's
// callbacks and update, whatever the other nodes have scheduled under the same keys.
TEST_F(Scheduling, EachNodesCallbacksAreItsOwn) {
    struct Counter : Node {
        std::map<std::string, int>* counts = nullptr;
        std::string name;
        void update(float) override { ++(*counts)[name + ".update"]; }
    };
    std::map<std::string, int> counts;
    // Both nodes use the same keys, "tick" and "tock", so a change that looked at the key alone
    // would show up in the other node's counts.
    const auto make = [&](const std::string& name) {
        auto* counter = new Counter();
        counter->autorelease();
        counter->counts = &counts;
        counter->name = name;
        scene->addChild(counter);
        // The lambda copies `name`, because the argument is a temporary that is gone once `make`
        // returns; `key` points to a literal and stays valid.
        for (const char* key : {"tick", "tock"})
            counter->schedule([&counts, name, key](float) { ++counts[name + "." + key]; }, 0.0f,
                              key);
        counter->scheduleUpdate();
        counter->scheduleUpdate();  // asked twice, runs once
        return counter;
    };
    Counter* a = make("a");
    Counter* b = make("b");
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> running;  // what counts once in the frame after the change
    };
    // The steps build on each other: "b's tick stopped" still expects nothing from a, which was
    // paused one step earlier. Scheduling under a key in use replaces the callback, so b.tock
    // gives way to b.tock2.
    const Step steps[] = {
        {"nothing changed",
         [] {},
         {"a.tick", "a.tock", "a.update", "b.tick", "b.tock", "b.update"}},
        {"a paused", [&] { a->pause(); }, {"b.tick", "b.tock", "b.update"}},
        {"b's tick stopped", [&] { b->unschedule("tick"); }, {"b.tock", "b.update"}},
        {"b's tock scheduled anew",
         [&] { b->schedule([&](float) { ++counts["b.tock2"]; }, 0.0f, "tock"); },
         {"b.tock2", "b.update"}},
        {"a resumed",
         [&] { a->resume(); },
         {"a.tick", "a.tock", "a.update", "b.tock2", "b.update"}},
        {"b's update stopped",
         [&] { b->unscheduleUpdate(); },
         {"a.tick", "a.tock", "a.update", "b.tock2"}},
        {"a gone", [&] { a->removeFromParent(); }, {"b.tock2"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        counts.clear();
        harness.frame();
        // Comparing whole maps also catches a callback that should be silent, since any call
        // creates an entry.
        std::map<std::string, int> expected;
        for (const std::string& name : step.running) expected[name] = 1;
        EXPECT_EQ(counts, expected);
    }
    EXPECT_FALSE(b->isScheduled("tick"));
    EXPECT_TRUE(b->isScheduled("tock"));
    // Cleanup takes away the one callback b has left, though b stays in the scene.
    b->cleanup();
    EXPECT_FALSE(b->isScheduled("tock"));
    counts.clear();
    harness.frame();
    EXPECT_TRUE(counts.empty());
}

// Callbacks stopped one by one between frames (a scene torn down node by node) leave gaps that
// are closed later, all at once; the callbacks still running keep their order throughout.
TEST_F(Scheduling, CallbacksStoppedOneByOneLeaveTheRestInOrder) {
    std::vector<Node*> nodes;
    std::string calls;
    for (int i = 0; i < 10; ++i) {
        Node* owner = Node::create();
        scene->addChild(owner);
        owner->schedule([&calls, i](float) { calls += std::to_string(i); }, 0.0f, "poll");
        nodes.push_back(owner);
    }
    // Steps are cumulative. A node number may appear in `stopped` only once, since the pointer in
    // `nodes` is not cleared after removal.
    struct Step {
        std::vector<int> stopped;
        const char* calls;
    };
    for (const Step& step : {Step{{}, "0123456789"}, Step{{3}, "012456789"},
                             Step{{0, 9}, "1245678"}, Step{{1, 2, 4, 5}, "678"}, Step{{7}, "68"}}) {
        for (int i : step.stopped) nodes[static_cast<size_t>(i)]->removeFromParent();
        calls.clear();
        harness.frame();
        EXPECT_EQ(calls, step.calls);
    }
    // One scheduled after the gaps runs last.
    nodes[6]->schedule([&](float) { calls += "n"; }, 0.0f, "late");
    calls.clear();
    harness.frame();
    // Node 6 now owns two callbacks, yet "n" follows node 8's: the order is that of scheduling,
    // not grouped by node.
    EXPECT_EQ(calls, "68n");
}

TEST_F(Scheduling, UnscheduleFromInsideItsOwnCallback) {
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            node->unschedule("self");
        },
        0.0f, "self");
    // With a zero interval, five frames would give five calls if the entry outlived its first one.
    harness.runFrames(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
