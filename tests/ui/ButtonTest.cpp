// Buttons: press, zoom, click, swallowing and the listeners below them.
#include "engine/ui/Button.h"

#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

using namespace lge;
using uitest::RecordingRenderer;

namespace {

// The button is 80 x 40 centred on (200, 200).
const Vec2 kOnButton(200, 200);
// 100 above the button's centre, while the button reaches only 20 up, to y = 220. The layer's
// listener still hears touches here.
const Vec2 kOffButton(200, 300);

// Puts one button on a listening layer. Tests read two records: clicks counts the button's clicks,
// and events lists what got through to the layer as "layer:began" and "layer:ended".
class ButtonTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
        listenOn(layer, "layer");
        button = Button::create("ingame/button.png", "ingame/button_pressed.png");
        button->setPosition(kOnButton);
        button->addClickEventListener([this](Ref*) { ++clicks; });
        // As the play scene does: the buttons are children of the layer that listens.
        layer->addChild(button);
    }

    Layer* layer = nullptr;
    Button* button = nullptr;
    // Counted by the listener from SetUp; tests that run several cases set it back to 0
    // themselves.
    int clicks = 0;
};

// An empty events list shows that the button swallowed the whole touch, its end as well as its
// beginning. The tap beside it proves that the layer was listening all along.
TEST_F(ButtonTest, AButtonAboveALayerListenerTakesItsTouchesFirst) {
    tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());
    tap(kOffButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(ButtonTest, ClicksOnlyWhenTheTouchEndsOnTheButton) {
    using Phase = TouchPhase;
    std::vector<Button::TouchEventType> seen;
    // The touch listener works beside the click listener: it hears each phase, while clicks goes
    // up only for a completed press.
    button->addTouchEventListener([&](Ref*, Button::TouchEventType type) { seen.push_back(type); });
    struct Case {
        const char* name;
        std::vector<std::pair<Phase, Vec2>> steps;
        int clicks;
        Button::TouchEventType last;
    };
    // Where the finger lifts decides the result, not where it has been. In "slide off and back" it
    // goes from y = 200 to 300 and back to 200, and lifting there gives Ended and one click;
    // lifting at 300 gives Cancelled and none.
    const std::vector<Case> cases = {
        {"tap",
         {{Phase::Began, kOnButton}, {Phase::Ended, kOnButton}},
         1,
         Button::TouchEventType::Ended},
        {"slide off",
         {{Phase::Began, kOnButton}, {Phase::Moved, kOffButton}, {Phase::Ended, kOffButton}},
         0,
         Button::TouchEventType::Cancelled},
        {"slide off and back",
         {{Phase::Began, kOnButton},
          {Phase::Moved, kOffButton},
          {Phase::Moved, kOnButton},
          {Phase::Ended, kOnButton}},
         1,
         Button::TouchEventType::Ended},
        {"cancelled",
         {{Phase::Began, kOnButton}, {Phase::Cancelled, kOnButton}},
         0,
         Button::TouchEventType::Cancelled},
    };
    for (const Case& c : cases) {
        // The cases share one button, so the count and the recorded events start afresh for each.
        clicks = 0;
        seen.clear();
        for (const auto& step : c.steps) touch(step.first, step.second);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Fatal on purpose: front and back must not be called on an empty vector.
        ASSERT_FALSE(seen.empty()) << c.name;
        // Only the first and last events are compared, which leaves open how many moves are
        // reported in between.
        EXPECT_EQ(seen.front(), Button::TouchEventType::Began) << c.name;
        EXPECT_EQ(seen.back(), c.last) << c.name;
        EXPECT_FALSE(button->isPressed()) << c.name;
    }
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsLetTheTouchThrough) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"disabled", [this] { button->setEnabled(false); }},
        {"hidden", [this] { button->setVisible(false); }},
    };
    for (const Case& c : cases) {
        // Both switches are restored first so that each case tests one change; otherwise the
        // hidden button would still be disabled from the case before.
        button->setEnabled(true);
        button->setVisible(true);
        c.change();
        events.clear();
        clicks = 0;
        tap(kOnButton);
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"})) << c.name;
    }
}

// The button has already taken the touch when it is disabled, so the end still falls on it. That
// end must not click, and the button must not stay pressed.
TEST_F(ButtonTest, DisablingDuringAPressCancelsTheClick) {
    touch(TouchPhase::Began, kOnButton);
    button->setEnabled(false);
    touch(TouchPhase::Ended, kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, PressZoomAndThePressedImageShowWhileTheFingerIsOn) {
    EXPECT_FLOAT_EQ(button->getZoomScale(), Button::kDefaultZoomScale);
    touch(TouchPhase::Began, kOnButton);
    // The zoom is an addition to the normal scale of 1, not the scale itself, which is why a zoom
    // of 0 further down leaves the scale at 1.
    EXPECT_FLOAT_EQ(button->getVisualScale(), 1 + Button::kDefaultZoomScale);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererClicked());
    // The hit area does not grow with the zoom.
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    // The finger is still down but off the button: scale and picture go back at once, without
    // waiting for the touch to end.
    touch(TouchPhase::Moved, kOffButton);
    EXPECT_FLOAT_EQ(button->getVisualScale(), 1);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    touch(TouchPhase::Ended, kOffButton);

    button->setZoomScale(0);
    touch(TouchPhase::Began, kOnButton);
    EXPECT_FLOAT_EQ(button->getVisualScale(), 1);
    touch(TouchPhase::Ended, kOnButton);

    button->setEnabled(false);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());  // no disabled image
    // Loaded while the button is already disabled, so the new picture has to replace the normal
    // one without another setEnabled call.
    button->loadTextureDisabled("ingame/button_pressed.png");
    EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
}

TEST_F(ButtonTest, TitleAndNineSlice) {
    button->setTitleText("가");
    button->setTitleColor(Color3B(83, 40, 0));
    button->setTitleFontSize(40);
    EXPECT_EQ(button->getTitleText(), "가");
    EXPECT_EQ(button->getTitleColor(), Color3B(83, 40, 0));
    EXPECT_FLOAT_EQ(button->getTitleLabel()->getSystemFontSize(), 40);

    button->setScale9Enabled(true);
    // Nine-slice mode alone does not change the size; it stays 80 x 40 until setContentSize gives
    // another.
    EXPECT_EQ(button->getContentSize(), Size(80, 40));  // no size set: the picture's
    button->setContentSize(Size(160, 60));
    EXPECT_EQ(button->getContentSize(), Size(160, 60));
    RecordingRenderer renderer;
    drawInto(renderer);
    // Nine-slice drawing cuts the picture into a 3 by 3 grid, one texture call per piece, where a
    // plain button makes a single call.
    EXPECT_EQ(renderer.ofKind("texture").size(), 9u);
    const auto texts = renderer.ofKind("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "가");
    // The title colour is set without an alpha and is drawn fully opaque, hence 255.
    EXPECT_EQ(texts[0].color, Color4B(83, 40, 0, 255));
    // The title is centred on the button.
    const Vec2 centre =
        texts[0].transform.apply(Vec2(texts[0].size.width / 2, texts[0].size.height / 2));
    // The middle of the text's own box is taken through its transform and must land on the
    // button's position, within a small allowance for float rounding.
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 200, 1e-3);
}

TEST_F(ButtonTest, AButtonMayRemoveItselfFromItsClick) {
    // This replaces the listener from SetUp despite the "add" in the name: if both were kept, one
    // tap would count 2 clicks.
    button->addClickEventListener([this](Ref* sender) {
        ++clicks;
        static_cast<Button*>(sender)->removeFromParent();
    });
    tap(kOnButton);
    frame();
    EXPECT_EQ(clicks, 1);
    // From here the test asks the layer and leaves the button pointer alone, since the button may
    // not have outlived its removal.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The same spot is now empty, so a button that still received touches would push the count to
    // 2.
    tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// removeAllChildren must drop only what callers added. The button's picture and title are its own
// parts and have to go on drawing, and the button has to stay clickable.
TEST_F(ButtonTest, RemovingAllChildrenKeepsTheButtonsOwnPictures) {
    // The coin panel puts a label on its button and rebuilds it on every change.
    Label* added = Label::createWithSystemFont("300", "", 20);
    button->addChild(added);
    button->removeAllChildren();
    EXPECT_EQ(added->getParent(), nullptr);
    button->setTitleText("again");
    RecordingRenderer renderer;
    drawInto(renderer);
    EXPECT_EQ(renderer.ofKind("texture").size(), 1u);
    // One text and not two: the added "300" is gone and only the title is drawn.
    ASSERT_EQ(renderer.ofKind("text").size(), 1u);
    EXPECT_EQ(renderer.ofKind("text")[0].text, "again");
    tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST_F(ButtonTest, ADisabledButtonLooksDisabled) {
    // Draws the scene and returns the colour of the first texture. With nothing drawn it returns a
    // fully transparent colour, which matches none of the expected opaque ones, so a missing
    // button cannot pass.
    auto drawnTint = [this] {
        RecordingRenderer renderer;
        drawInto(renderer);
        const auto textures = renderer.ofKind("texture");
        return textures.empty() ? Color4B(0, 0, 0, 0) : textures[0].color;
    };
    EXPECT_EQ(drawnTint(), Color4B(255, 255, 255, 255));
    button->setEnabled(false);
    EXPECT_EQ(drawnTint(), Color4B(Button::kDisabledTint, 255));  // no disabled picture: dimmed
    button->setEnabled(true);
    EXPECT_EQ(drawnTint(), Color4B(255, 255, 255, 255));

    // With a disabled picture of its own, that picture is shown as it is.
    Button* withPicture = Button::create("ingame/button.png", "ingame/button_pressed.png",
                                         "ingame/button_pressed.png");
    // The old button has to leave the scene first, or its texture could be the first one drawn and
    // its tint the one compared.
    button->removeFromParent();
    layer->addChild(withPicture);
    button = withPicture;
    button->setEnabled(false);
    EXPECT_EQ(drawnTint(), Color4B(255, 255, 255, 255));
}

}  // namespace
