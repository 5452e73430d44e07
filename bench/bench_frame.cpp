// Cost of one frame for a busy scene: 2,000 nodes, 500 of them running actions.
#include <benchmark/benchmark.h>

#include "engine/core/Ref.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace lge;

namespace {

constexpr int kNodes = 2000;
constexpr int kAnimated = 500;
constexpr int kFanOut = 20;  // children per branch node, like a board of cells under a layer

void buildScene() {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    std::vector<Node*> branches;
    int made = 0;
    int animated = 0;
    while (made < kNodes) {
        Node* branch = Node::create();
        scene->addChild(branch, made % 7);
        ++made;
        branches.push_back(branch);
        for (int i = 0; i < kFanOut - 1 && made < kNodes; ++i, ++made) {
            Node* leaf = Node::create();
            leaf->setPosition(static_cast<float>(i * 30), static_cast<float>(made % 1280));
            leaf->setContentSize({48, 48});
            leaf->setAnchorPoint({0.5f, 0.5f});
            branch->addChild(leaf, i % 3);
            if (animated < kAnimated && made % 3 == 0) {
                ++animated;
                // The game's typical pulse: scale up and down forever, plus a drifting move.
                leaf->runAction(RepeatForever::create(Sequence::create(
                    {ScaleTo::create(0.5f, 1.04f), ScaleTo::create(0.5f, 1.0f),
                     MoveBy::create(0.25f, Vec2(1, 0)), MoveBy::create(0.25f, Vec2(-1, 0))})));
            }
        }
    }
    director->mainLoop(1.0 / 60);
}

void BM_FrameWith2000NodesAnd500Actions(benchmark::State& state) {
    buildScene();
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(1.0 / 60);
    }
    state.counters["nodes"] = kNodes;
    state.counters["actions"] = kAnimated;
    director->reset();
}
BENCHMARK(BM_FrameWith2000NodesAnd500Actions)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
