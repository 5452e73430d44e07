// Menus: which item a touch picks, activation and swallowing.
#include "engine/ui/Menu.h"

#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"

using namespace lge;

namespace {

// The item is 80 x 40 at the menu's origin, which sits at the screen centre: x 320..400,
// y 620..660.
const Vec2 kOnItem(360, 640);
// Same x as kOnItem and 240 above the item's top edge at 660, so it misses by height alone.
const Vec2 kOffItem(360, 900);

// Each test gets one menu with one item above a layer that listens for touches. Whatever the menu
// lets through shows up in events as "layer:began" and "layer:ended", so an empty events list
// means the menu kept the touch.
class MenuTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        layer = Layer::create();
        scene->addChild(layer, 0);
        listenOn(layer, "layer");
        item = MenuItemImage::create("ingame/button.png", "ingame/button_pressed.png",
                                     [this](Ref*) { ++activations; });
        // The menu is added at z 1 and the layer at 0, so the menu is offered a touch first and
        // can keep it from the layer.
        menu = Menu::create(item);
        scene->addChild(menu, 1);
    }

    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    // Raised by the item's callback. Tests that loop over cases on the same fixture set it back to
    // 0 themselves.
    int activations = 0;
};

TEST_F(MenuTest, AnItemIsActivatedOnlyWhenTheTouchEndsOnIt) {
    using Phase = TouchPhase;
    struct Step {
        Phase phase;
        Vec2 point;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int activations;
    };
    const std::vector<Case> cases = {
        {"tap", {{Phase::Began, kOnItem}, {Phase::Ended, kOnItem}}, 1},
        {"slide off and lift",
         {{Phase::Began, kOnItem}, {Phase::Moved, kOffItem}, {Phase::Ended, kOffItem}},
         0},
        {"slide off and back",
         {{Phase::Began, kOnItem},
          {Phase::Moved, kOffItem},
          {Phase::Moved, kOnItem},
          {Phase::Ended, kOnItem}},
         1},
        {"lift elsewhere without moving", {{Phase::Began, kOnItem}, {Phase::Ended, kOffItem}}, 0},
        {"cancelled", {{Phase::Began, kOnItem}, {Phase::Cancelled, kOnItem}}, 0},
        {"slide onto the item",
         {{Phase::Began, kOffItem}, {Phase::Moved, kOnItem}, {Phase::Ended, kOnItem}},
         0},
    };
    // The cases share one menu and item, so each must leave them as it found them. The Waiting and
    // unselected checks catch a sequence, such as a cancel, that would leak its state into the
    // next case.
    for (const Case& c : cases) {
        activations = 0;
        for (const Step& step : c.steps) touch(step.phase, step.point);
        EXPECT_EQ(activations, c.activations) << c.name;
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
    }
}

TEST_F(MenuTest, TheItemShowsItsSelectedImageWhileTheFingerIsOnIt) {
    touch(TouchPhase::Began, kOnItem);
    EXPECT_EQ(item->getShownImage(), item->getSelectedImage());
    touch(TouchPhase::Moved, kOffItem);
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());
    // Finishes the touch before the item is disabled, so the last check sees the effect of
    // setEnabled alone and not of a touch in progress.
    touch(TouchPhase::Ended, kOffItem);
    item->setEnabled(false);
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());  // no disabled image: the normal one
}

TEST_F(MenuTest, ClaimsOnlyWhenAnEnabledVisibleItemIsHit) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool menuTakesIt;
    };
    const std::vector<Case> cases = {
        {"plain", [] {}, true},
        {"menu hidden", [this] { menu->setVisible(false); }, false},
        {"menu disabled", [this] { menu->setEnabled(false); }, false},
        {"item hidden", [this] { item->setVisible(false); }, false},
        {"item disabled", [this] { item->setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        // Each case switches off one flag on the shared objects, so all four are restored first.
        // Without this "item hidden" would still run with the menu disabled and would pass for the
        // wrong reason.
        menu->setVisible(true);
        menu->setEnabled(true);
        item->setVisible(true);
        item->setEnabled(true);
        c.change();
        events.clear();
        activations = 0;
        tap(kOnItem);
        EXPECT_EQ(activations, c.menuTakesIt ? 1 : 0) << c.name;
        // Exactly one side gets the tap: either the item is activated and the layer hears nothing,
        // or the count stays 0 and the layer hears it.
        EXPECT_EQ(events.empty(), c.menuTakesIt) << c.name;
    }
    events.clear();
    tap(kOffItem);
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(MenuTest, AMenuThatDoesNotSwallowSharesTheTouch) {
    menu->setSwallowTouches(false);
    tap(kOnItem);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

// The stage list's menu keeps its selection while the list scrolls and decides on "ended" by
// the distance travelled; its handlers are the menu's own hooks.
class TolerantMenu : public Menu {
  public:
    static TolerantMenu* create(MenuItem* item) {
        auto* menu = new TolerantMenu();
        menu->autorelease();
        menu->initWithArray({item});
        menu->setSwallowTouches(false);
        return menu;
    }

  protected:
    // Left empty so that sliding off the item does not deselect it. The selection made on "began"
    // then lasts until onTouchEnded decides.
    void onTouchMoved(Touch*) override {}
    // Compares the end point with the start point, not the length of the path, so a finger that
    // wanders far and comes back still activates. The limits are inclusive and apply per axis: a
    // travel of (30, 30) activates, (0, 31) does not.
    void onTouchEnded(Touch* touch) override {
        const Vec2 travel = touch->getLocation() - touch->getStartLocation();
        if (std::abs(travel.x) <= 30 && std::abs(travel.y) <= 30) {
            activateSelected();
        } else {
            // Ends the touch without calling the item's callback and clears the selection, which
            // the test below checks through isSelected().
            cancelTracking();
        }
    }
};

TEST_F(MenuTest, ADerivedMenuCanReplaceTheTouchHandling) {
    auto* tolerantItem =
        MenuItemImage::create("ingame/button.png", "", [this](Ref*) { ++activations; });
    TolerantMenu* tolerant = TolerantMenu::create(tolerantItem);
    tolerant->setPosition(100, 100);  // item over x 60..140, y 80..120
    scene->addChild(tolerant, 2);

    // The touch ends 5 above the item's top edge at 120, where the plain menu would not activate.
    drag({100, 100}, {100, 125});  // ends off the item, but only 25 away
    EXPECT_EQ(activations, 1);
    // A travel of 31 is one past the limit, so the count must stay at 1.
    drag({100, 100}, {100, 131});
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(tolerantItem->isSelected());
    // Not swallowed: the layer below heard both touches.
    EXPECT_EQ(std::count(events.begin(), events.end(), "layer:ended"), 2);
}

TEST_F(MenuTest, AToggleMovesToItsNextItemOnEachActivation) {
    std::vector<size_t> seen;
    // Declared before it is created because the callback captures it by reference and compares it
    // with the sender. It is read only when a tap runs the callback, by which time it is assigned.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) {
            EXPECT_EQ(sender, toggle);
            // Reading the index here shows that the toggle has already moved on when its callback
            // runs: the first tap records 1, not 0.
            seen.push_back(toggle->getSelectedIndex());
        },
        {MenuItemLabel::create(Label::createWithSystemFont("on", "", 40)),
         MenuItemLabel::create(Label::createWithSystemFont("off", "", 40))});
    toggle->setPosition(0, -300);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // The menu's origin is at (360, 640) and the toggle sits 300 below it, which gives y 340.
    const Vec2 onToggle(360, 340);
    tap(onToggle);
    tap(onToggle);
    tap(onToggle);
    // Two items starting at index 0: the taps lead to 1, wrap to 0 and reach 1 again.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0, 1}));
    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    tap(onToggle);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuFromItsCallback) {
    // The menu leaves the scene while it is still handling the touch that triggered the callback,
    // so that handling has to survive the removal.
    item->setCallback([this](Ref*) {
        ++activations;
        menu->removeFromParent();
    });
    tap(kOnItem);
    // Runs one more frame after the removal. From here on menu and item may point to destroyed
    // objects, so the checks read only the counter and the scene, where the layer is the one child
    // left.
    frame();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
