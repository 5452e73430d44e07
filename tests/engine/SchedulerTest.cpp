// Timed callbacks and per-frame updates, and changes made while they run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using namespace lge;

namespace {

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
    node->scheduleOnce([&](float) { fired.push_back(harness.frames() - start + 1); }, 1.5f, "skip");
    harness.runFor(3.0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 90u);
    EXPECT_FALSE(node->isScheduled("skip"));
}

TEST_F(Scheduling, IntervalFiresOncePerElapsedInterval) {
    std::vector<uint64_t> fired;
    node->schedule([&](float) { fired.push_back(harness.frames() - start + 1); }, 0.1f, "poll");
    harness.runFrames(60);
    ASSERT_EQ(fired.size(), 10u);
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], 6u * (i + 1)) << i;

    // A long frame counts every interval it spans.
    fired.clear();
    Director::getInstance()->mainLoop(0.35);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(Scheduling, PauseStopsCallbacksActionsAndUpdatesUntilResumed) {
    int ticks = 0, moves = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(1.0f / 60), CallFunc::create([&] { ++moves; })})));
    harness.runFrames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(moves, 10);

    node->pause();
    harness.runFrames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(moves, 10);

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
    recorder->schedule([&](float) { order.push_back("timer"); }, 0.0f, "timer");
    recorder->scheduleUpdate();
    recorder->runAction(CallFunc::create([&] { order.push_back("action"); }));
    harness.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer"}));
}

TEST_F(Scheduling, UnscheduleFromInsideItsOwnCallback) {
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            node->unschedule("self");
        },
        0.0f, "self");
    harness.runFrames(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
