// Cost of one frame for a busy scene (2,000 nodes, 500 of them running actions), and how the
// teardown of a scene (with and without timed callbacks) and one tap grow with the scene:
// measured at 1, 10 and 25 times the nodes and actions, per node, so a flat cost shows a
// linear whole. The frame is measured again at the end, after all those scenes have come and
// gone, so that it does not only show a fresh heap.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace lge;

namespace {

constexpr int kNodes = 2000;
constexpr int kAnimated = 500;
constexpr int kFanOut = 20;         // children per branch node, like a board of cells under a layer
constexpr int kListenerEvery = 8;   // one leaf in eight takes touches, like buttons and cells
constexpr int kCallbackEvery = 16;  // in the scenes with callbacks, one leaf in sixteen polls
constexpr int kRounds = 7;
constexpr int kLargestScale = 25;

// The frame of the code before cached transforms, on this machine (Release, median of 7
// rounds of this bench built against the engine of main f7a6d64 and run beside the new one).
constexpr double kRecordedFrameMicros = 70.5;
constexpr double kFrameGoal = 0.6;   // at most this share of the recorded frame
constexpr double kLinearGoal = 1.5;  // per-node cost at 10x and 25x against 1x

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

using benchstats::median;
using benchstats::spread;

// A scene of `scale` times 2,000 nodes in branches of 20, a quarter of them pulsing as the
// game's buttons do, one leaf in eight listening for touches; `withCallbacks` adds a timed
// callback to one leaf in sixteen.
Scene* buildScene(int scale, bool withCallbacks = false) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const int nodes = kNodes * scale;
    const int animatedLimit = kAnimated * scale;
    int made = 0;
    int animated = 0;
    while (made < nodes) {
        Node* branch = Node::create();
        scene->addChild(branch, made % 7);
        ++made;
        for (int i = 0; i < kFanOut - 1 && made < nodes; ++i, ++made) {
            Node* leaf = Node::create();
            leaf->setPosition(static_cast<float>(i * 30), static_cast<float>(made % 1280));
            leaf->setContentSize({48, 48});
            leaf->setAnchorPoint({0.5f, 0.5f});
            branch->addChild(leaf, i % 3);
            if (animated < animatedLimit && made % 3 == 0) {
                ++animated;
                // The game's typical pulse: scale up and down forever, plus a drifting move.
                leaf->runAction(RepeatForever::create(Sequence::create(
                    {ScaleTo::create(0.5f, 1.04f), ScaleTo::create(0.5f, 1.0f),
                     MoveBy::create(0.25f, Vec2(1, 0)), MoveBy::create(0.25f, Vec2(-1, 0))})));
            }
            if (withCallbacks && made % kCallbackEvery == 1)
                leaf->schedule([](float) {}, 0.5f, "poll");
            if (made % kListenerEvery == 0) {
                auto* listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [](Touch*) { return false; };
                director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                       leaf);
            }
        }
    }
    director->mainLoop(1.0 / 60);
    return scene;
}

// Microseconds per frame of the 2,000-node scene, one value per round.
std::vector<double> frameRounds() {
    constexpr int kFrames = 1000;
    buildScene(1);
    Director* director = Director::getInstance();
    for (int i = 0; i < 100; ++i) director->mainLoop(1.0 / 60);  // warm
    std::vector<double> rounds;
    for (int r = 0; r < kRounds; ++r) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kFrames; ++i) director->mainLoop(1.0 / 60);
        rounds.push_back(microsSince(start) / kFrames);
    }
    director->reset();
    return rounds;
}

// How many times a measurement at `scale` is repeated, so that every scale covers about as many
// nodes as one 25x scene: a single teardown of 2,000 nodes lasts half a millisecond, and one
// stray interruption would decide the ratio.
int repeatsAt(int scale) {
    return std::max(1, (kLargestScale + scale / 2) / scale);
}

// Nanoseconds per node of tearing the scene down (exit, cleanup, release of every node), over
// all repeats; the building is not timed. `withCallbacks`: the scene has timed callbacks too.
double teardownPerNode(int scale, bool withCallbacks) {
    const int repeats = repeatsAt(scale);
    double micros = 0;
    for (int r = 0; r < repeats; ++r) {
        buildScene(scale, withCallbacks);
        const Clock::time_point start = Clock::now();
        Director::getInstance()->reset();
        micros += microsSince(start);
    }
    return micros * 1000.0 / (kNodes * scale) / repeats;
}

// Pushes the scene out of every cache level by walking a buffer larger than the last one.
void evictCaches() {
    static std::vector<unsigned char> junk(64u << 20);
    for (size_t i = 0; i < junk.size(); i += 64) ++junk[i];
}

// Nanoseconds per node of one tap (down and up) on a spot no listener claims, so every
// listener is asked. `changeFirst` moves a node before each tap, so the order is made anew.
double tapPerNode(int scale, bool changeFirst) {
    Scene* scene = buildScene(scale);
    Director* director = Director::getInstance();
    Node* mover = scene->getChildren().front();
    const int taps = 20 * repeatsAt(scale);
    director->handleTouch(TouchPhase::Began, 0, {1, 1});
    director->handleTouch(TouchPhase::Ended, 0, {1, 1});
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < taps; ++i) {
        if (changeFirst) mover->setLocalZOrder(i % 2);
        director->handleTouch(TouchPhase::Began, 0, {1, 1});
        director->handleTouch(TouchPhase::Ended, 0, {1, 1});
    }
    const double perNode = microsSince(start) * 1000.0 / taps / (kNodes * scale);
    director->reset();
    return perNode;
}

// As `tapPerNode` after a change, but each tap starts with nothing of the scene in any cache:
// a 2,000-node scene fits in the caches and a 50,000-node one does not, so the warm figures
// grow with the scene even where the work per node is the same. This one shows the work.
double coldTapAfterChangePerNode(int scale) {
    Scene* scene = buildScene(scale);
    Director* director = Director::getInstance();
    Node* mover = scene->getChildren().front();
    constexpr int kColdTaps = 10;
    double micros = 0;
    for (int i = 0; i < kColdTaps; ++i) {
        mover->setLocalZOrder(i % 2);
        evictCaches();
        const Clock::time_point start = Clock::now();
        director->handleTouch(TouchPhase::Began, 0, {1, 1});
        director->handleTouch(TouchPhase::Ended, 0, {1, 1});
        micros += microsSince(start);
    }
    director->reset();
    return micros * 1000.0 / kColdTaps / (kNodes * scale);
}

// Runs `measure` at 1x, 10x and 25x for `kRounds` rounds and prints each growth ratio.
void linearity(const char* name, const std::function<double(int)>& measure) {
    const int scales[] = {1, 10, kLargestScale};
    std::vector<double> perNode[3];
    std::vector<double> growth[2];
    for (int r = 0; r < kRounds; ++r) {
        double values[3];
        for (int s = 0; s < 3; ++s) {
            values[s] = measure(scales[s]);
            perNode[s].push_back(values[s]);
        }
        growth[0].push_back(values[1] / values[0]);
        growth[1].push_back(values[2] / values[0]);
    }
    std::printf("%s per node (ns, median [min..max]): 1x %.1f %s, 10x %.1f %s, 25x %.1f %s\n", name,
                median(perNode[0]), spread(perNode[0]).c_str(), median(perNode[1]),
                spread(perNode[1]).c_str(), median(perNode[2]), spread(perNode[2]).c_str());
    for (int g = 0; g < 2; ++g) {
        const double ratio = median(growth[g]);
        std::printf("RATIO %s.per_node %dx / 1x = %.2f %s (goal <= %.1f) %s\n", name, scales[g + 1],
                    ratio, spread(growth[g]).c_str(), kLinearGoal,
                    ratio <= kLinearGoal ? "met" : "MISSED");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // One part alone, for a profiler: "frame", or "teardown", "tap" or "tap_after_change" at
    // 25x, repeated.
    const std::string only = argc > 1 ? argv[1] : "";
    if (only == "teardown" || only == "tap" || only == "tap_after_change") {
        for (int r = 0; r < kRounds; ++r) {
            if (only == "teardown")
                teardownPerNode(kLargestScale, false);
            else
                tapPerNode(kLargestScale, only == "tap_after_change");
        }
        return 0;
    }
    const bool frameOnly = only == "frame";
    const std::vector<double> frame = frameRounds();
    const double frameRatio = median(frame) / kRecordedFrameMicros;
    std::printf("frame, %d nodes / %d actions: %.1f us per frame (median of %d rounds %s)\n",
                kNodes, kAnimated, median(frame), kRounds, spread(frame).c_str());
    std::printf("RATIO frame / recorded %.1f us = %.2f (goal <= %.1f) %s\n", kRecordedFrameMicros,
                frameRatio, kFrameGoal, frameRatio <= kFrameGoal ? "met" : "MISSED");
    if (frameOnly) return 0;
    linearity("teardown", [](int scale) { return teardownPerNode(scale, false); });
    linearity("teardown_with_callbacks", [](int scale) { return teardownPerNode(scale, true); });
    linearity("tap", [](int scale) { return tapPerNode(scale, false); });
    linearity("tap_after_change", [](int scale) { return tapPerNode(scale, true); });
    linearity("tap_after_change_cold", coldTapAfterChangePerNode);
    // The same frame once more, now that scenes of every size have come and gone: its nodes
    // were made from memory the earlier scenes freed, as in a game that has run a while.
    const std::vector<double> churned = frameRounds();
    const double churnedRatio = median(churned) / kRecordedFrameMicros;
    std::printf("frame after the scenes above: %.1f us per frame (median of %d rounds %s)\n",
                median(churned), kRounds, spread(churned).c_str());
    std::printf("RATIO frame_after_churn / recorded %.1f us = %.2f (goal <= %.1f) %s\n",
                kRecordedFrameMicros, churnedRatio, kFrameGoal,
                churnedRatio <= kFrameGoal ? "met" : "MISSED");
    return 0;
}
