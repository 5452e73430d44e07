// Node ownership: the tree, the release pool, and removals while the tree is walked.
#include <gtest/gtest.h>

#include <vector>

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
    // Writes through the pointer unchecked, so nodes must come from create() and the counter must
    // outlive them.
    ~Tracked() override { ++*destroyed_; }
    int* destroyed_ = nullptr;
};

void expectSameTransform(const AffineTransform& got, const AffineTransform& want) {
    EXPECT_FLOAT_EQ(got.a, want.a);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.c, want.c);
    EXPECT_FLOAT_EQ(got.d, want.d);
    EXPECT_FLOAT_EQ(got.tx, want.tx);
    EXPECT_FLOAT_EQ(got.ty, want.ty);
}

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
                              // Removal also ends the node's actions, so the last step of this
                              // sequence must not run; it would set afterRemoval to 99. The node
                              // was never given a tag, so reading kInvalidTag gives 1, which shows
                              // that the object can still be read after its removal.
                              node->removeFromParent();
                              // Still usable until the frame ends.
                              afterRemoval = node->getTag() == Node::kInvalidTag ? 1 : 2;
                          }),
                          CallFunc::create([&afterRemoval] { afterRemoval = 99; })}));
    // 0.1 s is six frames and the callback runs in the last of them, so the node must be gone by
    // the end of that same frame.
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
    // Due after 0.05 s, in the third frame. The tick was scheduled first and still runs in that
    // frame, which is why three ticks are expected below.
    child->scheduleOnce([child](float) { child->getParent()->removeFromParent(); }, 0.05f, "leave");
    harness.runFrames(10);
    // The child goes too, because its parent was all that kept it alive.
    EXPECT_EQ(destroyed, 2);
    // The callbacks of removed nodes stop with them.
    EXPECT_EQ(childTicks, 3);
}

TEST_F(NodeLifetime, RemovedWithoutCleanupKeepsActionsForLater) {
    Tracked* node = Tracked::create(&destroyed);
    // Keeps the node alive while it is off the tree, when the scene no longer holds it.
    node->retain();
    scene->addChild(node);
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    harness.runFor(0.5);
    // Passing false leaves the action attached but paused; a removal with cleanup would drop it.
    node->removeFromParentAndCleanup(false);
    harness.runFor(0.5);
    const float whileOff = node->getPositionX();
    // Half of the one-second move to x = 60. The tolerance of 1 is the distance covered in one
    // frame.
    EXPECT_NEAR(whileOff, 30.0f, 1.0f);  // paused while off the tree
    scene->addChild(node);
    // 0.5 s of the move is left, so 0.6 s lets it finish.
    harness.runFor(0.6);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    // Gives back the reference taken above; the scene's own hold remains.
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
    // Lowest z first: b at -1, d at 0, then a before c, which share 5 and keep the order in which
    // they were added.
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
    // With the anchor in the middle, the parent's centre lies on its position, so the child's
    // origin falls on (360, 640) in the world.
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

    // The scaled parent is 200 by 100 around (360, 640), so its left edge is 360 - 100 = 260 and
    // its top edge 640 + 50 = 690.
    const Rect box = parent->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 260.0f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 690.0f);
}

TEST_F(NodeLifetime, ALayerScalesAboutTheScreenCentre) {
    Layer* layer = Layer::create();
    layer->setScale(0.5f, 0.8f);
    scene->addChild(layer);
    // A layer scales about (360, 640) even though no anchor is set here, so that point stays put.
    // The corner moves to 360 - 360 * 0.5 = 180 and 640 - 640 * 0.8 = 128.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(360, 640)), Vec2(360, 640));
    const Vec2 corner = layer->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(corner.x, 180.0f);
    EXPECT_FLOAT_EQ(corner.y, 128.0f);
}

}  // namespace

// The kept transform must follow every setter that moves, turns, sizes or anchors a node:
// after each change it equals the transform of a fresh node set up the same way.
TEST_F(NodeLifetime, TheKeptTransformFollowsEverySetter) {
    struct Change {
        const char* what;
        void (*apply)(Node*);
    };
    const Change changes[] = {
        {"position", [](Node* n) { n->setPosition(12, -7); }},
        {"position x", [](Node* n) { n->setPositionX(30); }},
        {"position y", [](Node* n) { n->setPositionY(44); }},
        {"anchor",
         [](Node* n) {
             n->setAnchorPoint({0.25f, 1.0f});
         }},
        {"content size",
         [](Node* n) {
             n->setContentSize({80, 20});
         }},
        {"scale", [](Node* n) { n->setScale(1.5f); }},
        {"scale x", [](Node* n) { n->setScaleX(-2.0f); }},
        {"scale y", [](Node* n) { n->setScaleY(0.5f); }},
        {"rotation", [](Node* n) { n->setRotation(33); }},
        {"rotation back to 0", [](Node* n) { n->setRotation(0); }},
        {"ignore anchor", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    Node* kept = Node::create();
    kept->setContentSize({40, 40});
    kept->setAnchorPoint({0.5f, 0.5f});
    scene->addChild(kept);
    std::vector<const Change*> applied;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)kept->getNodeToParentTransform();  // kept from before the change
        change.apply(kept);
        applied.push_back(&change);
        Node* fresh = Node::create();
        fresh->setContentSize({40, 40});
        fresh->setAnchorPoint({0.5f, 0.5f});
        for (const Change* earlier : applied) earlier->apply(fresh);
        const AffineTransform a = kept->getNodeToParentTransform();
        const AffineTransform b = fresh->getNodeToParentTransform();
        expectSameTransform(a, b);
        // And the world mapping sees it too, through the parent's kept transform.
        const Vec2 world = kept->convertToWorldSpace({3, 4});
        const Vec2 expected = b.apply({3, 4});
        EXPECT_NEAR(world.x, expected.x, 1e-3);
        EXPECT_NEAR(world.y, expected.y, 1e-3);
    }
}

// Without turning, the quick form gives the numbers of the full product of the four steps.
TEST_F(NodeLifetime, AnUnturnedTransformIsTheFullProduct) {
    Node* node = Node::create();
    node->setContentSize({70, 30});
    node->setAnchorPoint({0.3f, 0.8f});
    node->setPosition(101.5f, 7.25f);
    node->setScale(1.7f, -0.4f);
    const Vec2 anchor = node->getAnchorPointInPoints();
    const AffineTransform full =
        AffineTransform::translation(101.5f, 7.25f) * AffineTransform::rotationDegrees(0) *
        AffineTransform::scaling(1.7f, -0.4f) * AffineTransform::translation(-anchor.x, -anchor.y);
    const AffineTransform quick = node->getNodeToParentTransform();
    expectSameTransform(quick, full);
}

// Tearing a scene down stops its nodes' actions one node at a time; the actions of the nodes
// still there keep running, and a node that lost its actions can start new ones.
TEST_F(NodeLifetime, StoppingTheActionsOfNodesOneByOneLeavesTheOthersRunning) {
    constexpr int kNodes = 40;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Tracked::create(&destroyed);
        scene->addChild(node);
        node->runAction(MoveBy::create(10.0f, Vec2(100, 0)));
        nodes.push_back(node);
    }
    harness.frame();
    // Every other node first, then the rest from the back, then the first node again.
    for (int i = 0; i < kNodes; i += 2) nodes[static_cast<size_t>(i)]->removeFromParent();
    for (int i = kNodes - 1; i > kNodes / 2; i -= 2)
        nodes[static_cast<size_t>(i)]->stopAllActions();
    harness.frame();
    EXPECT_EQ(destroyed, kNodes / 2);  // the removed nodes went with their actions
    const auto stopped = [](int i) { return i > kNodes / 2; };
    std::vector<float> before;
    for (int i = 1; i < kNodes; i += 2) {
        Node* node = nodes[static_cast<size_t>(i)];
        EXPECT_EQ(node->getNumberOfRunningActions(), stopped(i) ? 0u : 1u) << i;
        before.push_back(node->getPositionX());
    }
    harness.runFor(1.0);
    for (int i = 1, k = 0; i < kNodes; i += 2, ++k) {
        Node* node = nodes[static_cast<size_t>(i)];
        EXPECT_EQ(node->getPositionX() > before[static_cast<size_t>(k)], !stopped(i)) << i;
        node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
        EXPECT_EQ(node->getNumberOfRunningActions(), stopped(i) ? 1u : 2u) << i;
    }
    const float x = nodes[kNodes - 1]->getPositionX();
    harness.frame();
    EXPECT_GT(nodes[kNodes - 1]->getPositionX(), x);  // a new start after its element went
}
