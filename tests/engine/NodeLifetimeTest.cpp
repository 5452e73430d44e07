// Node ownership: the tree, the release pool, and removals while the tree is walked.
#include <gtest/gtest.h>

#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using namespace lge;

namespace {

// Counts destructions so a test can tell when a node really went.
struct Tracked : Node {
    static Tracked* create(int* destroyed) {
        auto* node = new Tracked();
        node->destroyed_ = destroyed;
        node->autorelease();
        return node;
    }
    ~Tracked() override { ++*destroyed_; }
    int* destroyed_ = nullptr;
};

class NodeLifetime : public ::testing::Test {
  protected:
    int destroyed = 0;  // outlives the harness's reset
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    lgtest::SceneHarness harness;
    Scene* scene = nullptr;
};

TEST_F(NodeLifetime, ANodeMayRemoveItselfFromItsOwnCallback) {
    Tracked* node = Tracked::create(&destroyed);
    scene->addChild(node);
    int afterRemoval = 0;
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([node, &afterRemoval] {
                              node->removeFromParent();
                              // Still usable until the frame ends.
                              afterRemoval = node->getTag() == Node::kInvalidTag ? 1 : 2;
                          }),
                          CallFunc::create([&afterRemoval] { afterRemoval = 99; })}));
    harness.runFor(0.1);
    EXPECT_EQ(afterRemoval, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeLifetime, ANodeMayRemoveItsParentFromAScheduledCallback) {
    Tracked* parent = Tracked::create(&destroyed);
    Tracked* child = Tracked::create(&destroyed);
    scene->addChild(parent);
    parent->addChild(child);
    int childTicks = 0;
    child->schedule([&](float) { ++childTicks; }, 0.0f, "tick");
    child->scheduleOnce([child](float) { child->getParent()->removeFromParent(); }, 0.05f, "leave");
    harness.runFrames(10);
    EXPECT_EQ(destroyed, 2);
    // The callbacks of removed nodes stop with them.
    EXPECT_EQ(childTicks, 3);
}

TEST_F(NodeLifetime, RemovedWithoutCleanupKeepsActionsForLater) {
    Tracked* node = Tracked::create(&destroyed);
    node->retain();
    scene->addChild(node);
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    harness.runFor(0.5);
    node->removeFromParentAndCleanup(false);
    harness.runFor(0.5);
    const float whileOff = node->getPositionX();
    EXPECT_NEAR(whileOff, 30.0f, 1.0f);  // paused while off the tree
    scene->addChild(node);
    harness.runFor(0.6);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    node->release();
    EXPECT_EQ(destroyed, 0);  // still in the tree
}

TEST_F(NodeLifetime, ChildrenDrawInZOrderThenInsertionOrder) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, -1);
    scene->addChild(c, 5);
    scene->addChild(d, 0);
    const std::vector<Node*> expected{b, d, a, c};
    EXPECT_EQ(scene->getChildren(), expected);
    scene->reorderChild(a, 5);  // re-ordering moves it after its equals
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, d, c, a}));
}

TEST_F(NodeLifetime, TransformsMapBetweenNodeAndWorld) {
    Node* parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(360, 640);
    parent->setScale(2.0f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(50, 25);  // the parent's centre
    child->setRotation(90);
    parent->addChild(child);

    const Vec2 world = child->convertToWorldSpace(Vec2(10, 0));
    // (10, 0) turned clockwise by 90 degrees is (0, -10); scaled by 2 around (360, 640).
    EXPECT_NEAR(world.x, 360.0f, 1e-3);
    EXPECT_NEAR(world.y, 620.0f, 1e-3);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10.0f, 1e-3);
    EXPECT_NEAR(back.y, 0.0f, 1e-3);

    const Rect box = parent->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 260.0f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 690.0f);
}

TEST_F(NodeLifetime, ALayerScalesAboutTheScreenCentre) {
    Layer* layer = Layer::create();
    layer->setScale(0.5f, 0.8f);
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(360, 640)), Vec2(360, 640));
    const Vec2 corner = layer->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(corner.x, 180.0f);
    EXPECT_FLOAT_EQ(corner.y, 128.0f);
}

}  // namespace
