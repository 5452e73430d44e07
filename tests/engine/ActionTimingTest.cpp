// Actions passing leftover time on through sequences, repeats and callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using namespace lge;

namespace {

// Checks that time is shared out correctly when actions are chained, repeated, stopped or held
// back. The fixture makes a scene the running one and puts an empty node in it. A test then starts
// actions on a node, steps the harness and compares frame numbers, call counts or final
// properties. Nothing advances between harness calls, so a test fully controls the clock. The
// expected frame numbers assume 60 frames a second, so 0.5 s is 30 frames.
class ActionTiming : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // The number of the frame (counting from 1) in which the callback runs.
    std::function<void()> recorder(std::vector<uint64_t>& into) {
        // The vector is held by reference, so it must outlive the frames in which the callback can
        // still run.
        return [this, &into] { into.push_back(harness.frames() + 1); };
    }

    lgtest::SceneHarness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTiming, DelayThenCallbackFiresInTheFrameTheTimeIsReached) {
    // Durations that are not exact in binary (0.4 s) must not slip a frame.
    struct Case {
        float delay;
        uint64_t frame;
    };
    for (const Case& c : {Case{0.5f, 30}, Case{0.4f, 24}, Case{0.1f, 6}, Case{1.5f, 90}}) {
        std::vector<uint64_t> fired;
        // The harness keeps counting across the cases, so each case measures from its own start.
        const uint64_t start = harness.frames();
        node->runAction(
            Sequence::create({DelayTime::create(c.delay), CallFunc::create(recorder(fired))}));
        // Five frames past the due one let a late or second call show up as a wrong number or
        // size.
        harness.runFrames(static_cast<int>(c.frame) + 5);
        ASSERT_EQ(fired.size(), 1u) << "delay " << c.delay;
        EXPECT_EQ(fired[0] - start, c.frame) << "delay " << c.delay;
    }
}

TEST_F(ActionTiming, NestedSequencesPassLeftoverTimeOn) {
    std::vector<uint64_t> first, second;
    const uint64_t start = harness.frames();
    // 0.25 + 0.25 + 0.5 = 1.0 s: the inner sequence's end must not cost a frame.
    node->runAction(Sequence::create({
        Sequence::create({DelayTime::create(0.25f), CallFunc::create(recorder(first)),
                          DelayTime::create(0.25f)}),
        DelayTime::create(0.5f),
        CallFunc::create(recorder(second)),
    }));
    harness.runFrames(70);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // 0.25 s is 15 frames; the second callback is due after 15 + 15 + 30 = 60.
    EXPECT_EQ(first[0] - start, 15u);
    EXPECT_EQ(second[0] - start, 60u);
}

TEST_F(ActionTiming, ToActionsEndExactlyAtTheirTarget) {
    node->setPosition(3, 7);
    node->runAction(Sequence::create({MoveTo::create(0.37f, Vec2(101.5f, -20.25f)),
                                      ScaleTo::create(0.21f, 1.04f), FadeTo::create(0.3f, 17)}));
    // The three steps last 0.37 + 0.21 + 0.3 = 0.88 s, so 0.2 s is still inside the move and 1.2 s
    // is past the end.
    harness.runFor(0.2);
    EXPECT_NE(node->getPosition(), Vec2(101.5f, -20.25f));
    harness.runFor(1.0);
    // Compared without tolerance: the last step has to land on the target itself, not on a sum
    // that rounds close to it.
    EXPECT_EQ(node->getPosition(), Vec2(101.5f, -20.25f));
    EXPECT_EQ(node->getScaleX(), 1.04f);
    EXPECT_EQ(node->getScaleY(), 1.04f);
    EXPECT_EQ(node->getOpacity(), 17);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ByActionsAreRelativeToTheStartOfEachRun) {
    node->setPosition(0, 50);
    // The title's gauge bounce: +50, -50, -100.
    node->runAction(
        Sequence::create({MoveBy::create(0.09f, Vec2(0, 50)), MoveBy::create(0.1f, Vec2(0, -50)),
                          MoveBy::create(0.1f, Vec2(0, -100))}));
    harness.runFor(0.5);
    // The height goes 50, 100, 50, -50, as each move starts where the previous one ended.
    EXPECT_FLOAT_EQ(node->getPositionY(), -50.0f);
}

TEST_F(ActionTiming, RepeatForeverKeepsItsRhythm) {
    std::vector<uint64_t> fired;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create(recorder(fired))})));
    const uint64_t start = harness.frames();
    // The fifth call is due in frame 150 and the sixth not before 180, so 151 frames hold exactly
    // five.
    harness.runFrames(151);
    ASSERT_EQ(fired.size(), 5u);
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i] - start, 30u * (i + 1));

    // Stopping leaves the node where it is and ends the callbacks.
    node->stopAllActions();
    // Long enough for the calls due in frames 180 and 210, had the repeat gone on.
    harness.runFrames(60);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(ActionTiming, RepeatRunsExactlyItsCount) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
    harness.runFor(2.0);
    EXPECT_EQ(calls, 3);
    // A repeat of zero-length steps runs them all at once, never spinning.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    harness.frame();
    EXPECT_EQ(calls, 7);
}

TEST_F(ActionTiming, StoppingFromInsideACallbackIsSafe) {
    int after = 0;
    // Both callbacks take no time, so the stop has to take effect while the sequence is still
    // being stepped.
    node->runAction(Sequence::create({CallFunc::create([this] { node->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; })}));
    harness.runFrames(3);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTiming, ActionsOfANodeOffScreenWaitUntilItEnters) {
    Node* loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, Vec2(10, 10)));
    // The move needs about 6 frames, so 20 without any change show that its time stands still.
    harness.runFrames(20);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    scene->addChild(loose);
    harness.runFrames(7);
    EXPECT_EQ(loose->getPosition(), Vec2(10, 10));
}

}  // namespace
