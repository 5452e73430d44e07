// Scroll views: offsets, dragging and taps.
#include "engine/ui/ScrollView.h"

#include "UiTestSupport.h"
#include "engine/ui/Label.h"

using namespace lge;
using uitest::RecordingRenderer;

namespace {

// A 600 x 400 view at (60, 100): screen x 60..660, y 100..500.
class ScrollViewTest : public uitest::UiTest {
  protected:
    // The content is 1000 high in a 400 high view, which leaves 600 to scroll. Its width equals
    // the view's, so there is nothing to scroll sideways. The listening layer underneath records
    // touches the view does not keep.
    void SetUp() override {
        UiTest::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
        listenOn(layer, "layer");
        view = ScrollView::create(Size(600, 400));
        view->setPosition(60, 100);
        view->setInnerContainerSize(Size(600, 1000));
        scene->addChild(view, 1);
    }

    Layer* layer = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndClampsItsOffset) {
    // The offset is where the content's lower edge lies relative to the view's. The minimum is 400
    // - 1000 = -600, which puts the content's top edge, 1000 - 600 = 400, level with the view's
    // top.
    EXPECT_EQ(view->getMinContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    struct Case {
        Vec2 asked;
        Vec2 got;
    };
    // Each axis is clamped on its own: y to -600..0 and x to 0 alone, so (-40, -10) keeps its y
    // and loses its x.
    for (const Case& c : {Case{{0, -300}, {0, -300}}, Case{{0, 50}, {0, 0}},
                          Case{{0, -900}, {0, -600}}, Case{{-40, -10}, {0, -10}}}) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.got) << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(ScrollViewTest, AnInnerSizeSmallerThanTheViewIsEnlargedToIt) {
    // The clue popup: a short text in a tall view still stands at the top.
    Label* label = Label::createWithSystemFont("short clue", "", 39);
    view->setInnerContainerSize(Size(600, label->getContentSize().height + 10));
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 400));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // Growing the content again moves the offset back to the top. Keeping the old offset of 0
    // would show the bottom of the text.
    view->setInnerContainerSize(Size(600, 1000));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewTest, TheFingerDragsTheContentAlongTheScrollAxis) {
    // The drags build on each other: -600 + 150 = -450, then + 280 = -170, then - 350 = -520.
    drag({300, 200}, {340, 350});  // up by 150 (and sideways, which a vertical view ignores)
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -450));
    drag({300, 200}, {300, 480});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -170));
    drag({300, 450}, {300, 100});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -520));
    // A small wobble is a tap, not a scroll.
    drag({300, 200}, {300, 208});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -520));
    // Touches outside the view are not its own.
    events.clear();
    // Starts at y 600, above the view's upper edge at 500, so the layer gets the whole touch and
    // the offset stays.
    drag({300, 600}, {300, 800});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -520));
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(ScrollViewTest, SwallowsUnlessItLetsTouchesThrough) {
    drag({300, 200}, {300, 300});
    EXPECT_TRUE(events.empty());
    view->setSwallowTouches(false);
    drag({300, 200}, {300, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"}));
    // Both drags moved the content by 100, from -600 to -400, so letting touches through does not
    // stop the view from scrolling.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
}

TEST_F(ScrollViewTest, ClipsToItsViewAndDrawsTheScrollBar) {
    view->setScrollBarWidth(4);
    view->setScrollBarPositionFromCorner(Vec2(2, 2));
    view->setScrollBarColor(Color3B(228, 248, 255));
    // Children added to the view go into its inner container and so move with the content, as the
    // next check confirms.
    view->addChild(ColorLayer::create(Color4B(0, 0, 0, 255), 600, 1000));
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 1u);

    RecordingRenderer renderer;
    drawInto(renderer);
    // The first rect is the content and the second the scroll bar, so the bar lies on top of the
    // content and both are inside the clip.
    EXPECT_EQ(renderer.kinds(), (std::vector<std::string>{"pushClip", "rect", "rect", "popClip"}));
    const auto clip = renderer.ofKind("pushClip")[0];
    EXPECT_EQ(clip.size, Size(600, 400));
    EXPECT_EQ(clip.transform.apply(Vec2()), Vec2(60, 100));
    // At the top: the bar hugs the top of its track, 2 in from the right edge.
    const Rect bar = view->getVerticalScrollBarRect();
    EXPECT_FLOAT_EQ(bar.getMaxX(), 598);
    EXPECT_FLOAT_EQ(bar.getMaxY(), 398);
    EXPECT_FLOAT_EQ(bar.size.width, 4);
    // The track is the view's height less the 2 margin at both ends, 400 - 4 = 396. The bar takes
    // the visible share of it, 400 / 1000, which is 158.4.
    EXPECT_NEAR(bar.size.height, 396.0f * 400 / 1000, 1e-3);
    EXPECT_EQ(renderer.ofKind("rect")[1].color, Color4B(228, 248, 255, 255));
    view->jumpToBottom();
    // At the bottom the bar rests on the lower margin.
    EXPECT_FLOAT_EQ(view->getVerticalScrollBarRect().getMinY(), 2);
}

}  // namespace
