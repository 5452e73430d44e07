// Progress bars and their actions.
#include "engine/ui/ProgressBar.h"

#include "UiTestSupport.h"
#include "engine/runtime/Action.h"

using namespace lge;
using uitest::RecordingRenderer;

namespace {

class ProgressBarTest : public uitest::UiTest {
  protected:
    // Gives an empty bar that fills from left to right: the change rate (1, 0) lets the width
    // follow the percentage and keeps the full height. Tests override these settings where they
    // need another direction.
    ProgressBar* makeBar() {
        ProgressBar* bar = ProgressBar::create(Sprite::create("ingame/bar.webp"));
        bar->setMidpoint(Vec2(0, 0));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(0);
        scene->addChild(bar);
        return bar;
    }
};

TEST_F(ProgressBarTest, TheTitleGaugeEndsAtExactlyOneHundredInItsLastFrame) {
    ProgressBar* bar = makeBar();
    // 0.5 + 0.4 + 0.6 + 0.6 + 0.9 s = 180 frames.
    bar->runAction(Sequence::create({ProgressFromTo::create(0.5f, 0, 23), DelayTime::create(0.4f),
                                     ProgressFromTo::create(0.6f, 23, 61), DelayTime::create(0.6f),
                                     ProgressFromTo::create(0.9f, 61, 100)}));
    // At 60 frames a second this is the first 0.5 s, so the bar stands at the first action's end
    // value.
    frames(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 23);
    // This brings the total to 179 frames, one short of the end, where the bar must still be below
    // 100.
    frames(149);
    EXPECT_LT(bar->getPercentage(), 100);
    frame();
    // Compared exactly, not approximately: the last step has to land on the target itself, without
    // a rounding rest from the steps before.
    EXPECT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressBarTest, ProgressToStartsFromWhereTheBarIs) {
    ProgressBar* bar = makeBar();
    bar->setPercentage(40);
    bar->runAction(ProgressTo::create(1.0f, 100));
    frames(30);
    // Half of the way from 40 to 100 is 40 + 30 = 70. Starting from 0 would give 50.
    EXPECT_NEAR(bar->getPercentage(), 70, 1e-3);
    frames(30);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(ProgressBarTest, PercentageIsClamped) {
    ProgressBar* bar = makeBar();
    for (const auto& c : std::vector<std::pair<float, float>>{
             {-5, 0}, {0, 0}, {55.5f, 55.5f}, {100, 100}, {250, 100}}) {
        bar->setPercentage(c.first);
        EXPECT_EQ(bar->getPercentage(), c.second) << c.first;
    }
}

TEST_F(ProgressBarTest, DrawsTheVisiblePartOfThePicture) {
    struct Case {
        Vec2 midpoint;
        Vec2 rate;
        float percent;
        Rect shown;   // node space (the picture is 200 x 20)
        Rect source;  // picture pixels
    };
    // The shown part is the picture's size times the percentage along the changing axis: 200 x
    // 0.25 = 50. The midpoint places it, so from the right it starts at 200 - 50 = 150. Picture
    // pixels count y from the top and node space from the bottom, hence y 10 against y 0 in the
    // last case.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 25, {0, 0, 50, 20}, {0, 0, 50, 20}},         // fills from the left
        {{1, 0}, {1, 0}, 25, {150, 0, 50, 20}, {150, 0, 50, 20}},     // from the right
        {{0.5f, 0}, {1, 0}, 50, {50, 0, 100, 20}, {50, 0, 100, 20}},  // from the centre out
        {{0, 0},
         {0, 1},
         50,
         {0, 0, 200, 10},
         {0, 10, 200, 10}},  // upwards: the picture's lower half
    };
    for (const Case& c : cases) {
        ProgressBar* bar = makeBar();
        // With the anchor at zero the bar's lower left corner lies on the scene's origin, so the
        // drawn position can be compared with the shown rectangle directly.
        bar->setAnchorPoint(Vec2());
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->getVisibleRect(), c.shown);
        RecordingRenderer renderer;
        drawInto(renderer);
        const auto draws = renderer.ofKind("texture");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].rect, c.source);
        EXPECT_EQ(draws[0].size, c.shown.size);
        EXPECT_EQ(draws[0].transform.apply(Vec2()), c.shown.origin);
        // Removed so that the next case again finds exactly one texture draw.
        bar->removeFromParent();
    }

    // At 0 percent nothing is drawn at all, not even a picture of zero width.
    ProgressBar* empty = makeBar();
    RecordingRenderer renderer;
    drawInto(renderer);
    EXPECT_TRUE(renderer.ofKind("texture").empty());
    empty->removeFromParent();
}

}  // namespace
