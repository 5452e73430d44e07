// Clipping nodes: the stencil calls they make and their actions.
#include "engine/ui/ClippingNode.h"

#include "UiTestSupport.h"
#include "engine/runtime/Action.h"
#include "engine/ui/Sprite.h"

using namespace lge;
using uitest::RecordingRenderer;

namespace {

class ClippingNodeTest : public uitest::UiTest {};

// An ordered list of renderer calls is the whole check: the stencil's texture comes between
// beginStencil and endStencilBeginContent, and the black content between that and endClipping.
TEST_F(ClippingNodeTest, DrawsTheStencilThenTheContentBetweenTheStencilCalls) {
    Sprite* mask = Sprite::create("ingame/button.png");
    mask->setPosition(360, 240);
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setInverted(true);
    clip->setAlphaThreshold(1.0f);
    clip->addChild(ColorLayer::create(Color4B(0, 0, 0, 225)));
    scene->addChild(ColorLayer::create(Color4B(255, 255, 255, 255)));  // before: outside the clip
    scene->addChild(clip, 5);

    RecordingRenderer renderer;
    drawInto(renderer);
    EXPECT_EQ(renderer.kinds(),
              (std::vector<std::string>{"rect", "beginStencil", "texture", "endStencilBeginContent",
                                        "rect", "endClipping"}));
    const auto begin = renderer.ofKind("beginStencil");
    EXPECT_TRUE(begin[0].inverted);
    EXPECT_FLOAT_EQ(begin[0].alphaThreshold, 1.0f);
    // The stencil is placed in the clipping node's space.
    EXPECT_EQ(renderer.ofKind("texture")[0].transform.apply(Vec2()), Vec2(320, 220));
}

TEST_F(ClippingNodeTest, HiddenOrWithoutStencilItMakesNoStencilCalls) {
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(ColorLayer::create(Color4B(0, 0, 0, 225)));
    scene->addChild(clip);
    RecordingRenderer unclipped;
    drawInto(unclipped);
    // Without a stencil the content is still drawn, just not clipped.
    EXPECT_EQ(unclipped.kinds(), std::vector<std::string>{"rect"});

    clip->setStencil(Sprite::create("ingame/button.png"));
    // Hidden only after a stencil is set, so the empty call list comes from the hiding and not
    // from a missing stencil.
    clip->setVisible(false);
    RecordingRenderer hidden;
    drawInto(hidden);
    EXPECT_TRUE(hidden.calls.empty());
}

TEST_F(ClippingNodeTest, TheStencilRunsItsActionsWithTheClippingNode) {
    Ptr<Sprite> mask = Sprite::create("ingame/button.png");  // outlives the clipping node below
    ClippingNode* clip = ClippingNode::create(mask.get());
    // Started before the clipping node is in the scene; the action moves on only once that node is
    // running.
    mask->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    scene->addChild(clip);
    // Thirty frames cover the half second of the move, so the mask has gone the full 30.
    frames(30);
    EXPECT_FLOAT_EQ(mask->getPositionX(), 30);
    clip->removeFromParent();  // stops them for good
    EXPECT_EQ(mask->getNumberOfRunningActions(), 0u);
}

}  // namespace
