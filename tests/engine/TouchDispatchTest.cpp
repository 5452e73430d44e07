// Touch routing: drawing order, swallowing, priorities and changes during dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using namespace lge;

namespace {

class TouchDispatch : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }

    // A listener on `node` that logs "<name>:<phase>" and claims when `claims`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims,
                                       bool swallow) {
        // Claiming and swallowing are set apart: `claims` is what the began handler returns, while
        // `swallow` decides whether a claimed touch still reaches the listeners below.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name and the flag are captured by value because the handlers run long after this
        // call has returned.
        listener->onTouchBegan = [this, name, claims](Touch*) {
            events.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*) { events.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*) { events.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*) {
            events.push_back(name + ":cancelled");
        };
        // No priority number is given: a listener's place follows from where its node is drawn in
        // the scene.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, node);
        // Returned so that a test can disable the listener or replace one of its handlers
        // afterwards.
        return listener;
    }

    lgtest::SceneHarness harness;
    Scene* scene = nullptr;
    std::vector<std::string> events;
};

TEST_F(TouchDispatch, WhatIsDrawnOnTopIsAskedFirst) {
    Node* bottom = Node::create();
    Node* top = Node::create();
    Node* child = Node::create();
    Node* under = Node::create();
    // Top is added before bottom, so asking it first must come from its z order and not from the
    // order of adding.
    scene->addChild(top, 10);
    scene->addChild(bottom, 0);
    bottom->addChild(child);      // above its parent, below `top`
    bottom->addChild(under, -1);  // below its parent
    listen(bottom, "bottom", false, false);
    listen(top, "top", false, false);
    listen(child, "child", false, false);
    listen(under, "under", false, false);
    harness.tap(100, 100);
    // Nobody claims the touch, so each listener is asked in turn and none of them gets an ended
    // event.
    EXPECT_EQ(events, (std::vector<std::string>{"top:began", "child:began", "bottom:began",
                                                "under:began"}));
}

TEST_F(TouchDispatch, ASwallowingClaimHidesTheTouchFromListenersBelow) {
    Node* layer = Node::create();
    Node* button = Node::create();
    scene->addChild(layer, 0);
    scene->addChild(button, 1);
    listen(layer, "layer", true, true);
    listen(button, "button", true, true);
    // A drag in one step gives a single moved event. The layer would claim the touch as well, but
    // the button above it swallows it first, so the layer is not even asked.
    harness.drag({10, 10}, {20, 20}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
}

TEST_F(TouchDispatch, NonSwallowingClaimsShareTheTouch) {
    Node* table = Node::create();
    Node* menu = Node::create();
    scene->addChild(table, 0);
    scene->addChild(menu, 1);
    listen(table, "table", true, true);
    listen(menu, "menu", true, false);
    // The menu on top claims without swallowing, so the table below is asked too. Each phase then
    // goes to both, the menu first.
    harness.tap(5, 5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"menu:began", "table:began", "menu:ended", "table:ended"}));
}

TEST_F(TouchDispatch, HiddenPausedAndDisabledListenersAreSkipped) {
    Node* hiddenParent = Node::create();
    Node* hiddenChild = Node::create();
    Node* paused = Node::create();
    Node* disabled = Node::create();
    Node* plain = Node::create();
    scene->addChild(plain, 0);
    scene->addChild(hiddenParent, 1);
    hiddenParent->addChild(hiddenChild);
    scene->addChild(paused, 2);
    scene->addChild(disabled, 3);
    listen(plain, "plain", false, false);
    listen(hiddenChild, "hidden", true, true);
    listen(paused, "paused", true, true);
    listen(disabled, "disabled", true, true)->setEnabled(false);
    // Only the parent is hidden; the listener sits on the child, which must count as hidden along
    // with it.
    hiddenParent->setVisible(false);
    paused->pause();
    harness.tap(1, 1);
    // The three listeners above would each claim and swallow the tap, so plain is reached only if
    // all of them are skipped. It does not claim, hence no ended event.
    EXPECT_EQ(events, (std::vector<std::string>{"plain:began"}));

    events.clear();
    paused->resume();
    harness.tap(1, 1);
    // Once resumed, the node claims and swallows the tap, so plain below it is no longer asked.
    EXPECT_EQ(events, (std::vector<std::string>{"paused:began", "paused:ended"}));
}

TEST_F(TouchDispatch, AHandlerMayRemoveItsOwnNode) {
    Node* popup = Node::create();
    scene->addChild(popup, 5);
    auto* listener = listen(popup, "popup", true, true);
    // Replaces the logging handler, so "closing" appears in place of "popup:ended". The node, and
    // its listener with it, is removed while that listener is still being called.
    listener->onTouchEnded = [popup, this](Touch*) {
        events.push_back("closing");
        popup->removeFromParent();
    };
    harness.tap(1, 1);
    harness.tap(1, 1);
    // The second tap adds nothing, because the listener left with its node.
    EXPECT_EQ(events, (std::vector<std::string>{"popup:began", "closing"}));
}

// A listener taken off and put back while a touch is delivered (a panel that rebuilds its
// wiring) is registered once: it hears the next touch once.
TEST_F(TouchDispatch, AListenerRemovedAndAddedAgainDuringATouchIsRegisteredOnce) {
    Node* panel = Node::create();
    scene->addChild(panel);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* listener = listen(panel, "panel", true, true);
    bool rewired = false;
    listener->onTouchEnded = [&, listener, panel](Touch*) {
        events.push_back("panel:ended");
        if (rewired) return;
        rewired = true;
        dispatcher->removeEventListener(listener);
        dispatcher->addEventListenerWithSceneGraphPriority(listener, panel);
    };
    const size_t before = dispatcher->listenerCount();
    harness.tap(1, 1);
    EXPECT_EQ(dispatcher->listenerCount(), before);
    harness.tap(1, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"panel:began", "panel:ended", "panel:began",
                                                "panel:ended"}));
}

TEST_F(TouchDispatch, KeysReachEveryKeyboardListenerOnRelease) {
    Node* a = Node::create();
    scene->addChild(a);
    std::vector<int> released;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key) { released.push_back(static_cast<int>(key)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, a);
    harness.pressBack();
    // The Back key arrives as the KeyCode with the value 6.
    EXPECT_EQ(released, (std::vector<int>{6}));
    // A removed node's listeners go with it.
    a->removeFromParent();
    harness.pressBack();
    // Still one entry: the second press finds no listener.
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(TouchDispatch, KeyboardListenersDoNotDisturbTouches) {
    // A scene with a Back-key listener beside its touch listener, as every game scene has.
    Node* layer = Node::create();
    scene->addChild(layer);
    auto* keys = EventListenerKeyboard::create();
    // The handler does nothing; what matters is that a keyboard listener is registered on the same
    // node ahead of the touch listener. Touch dispatch has to pass over it and still deliver each
    // phase.
    keys->onKeyReleased = [](KeyCode) {};
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                          layer);
    listen(layer, "layer", true, true);
    // Two steps give two moved events between began and ended.
    harness.drag({10, 10}, {30, 30}, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:moved", "layer:moved",
                                                "layer:ended"}));
}

}  // namespace

namespace {

// The order of listeners is kept from tap to tap; every change between two taps that decides
// who is asked first must show in the next tap.
TEST_F(TouchDispatch, TheOrderFollowsEveryChangeBetweenTaps) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    scene->addChild(c, 3);
    listen(a, "a", false, false);
    listen(b, "b", false, false);
    EventListenerTouchOneByOne* onC = listen(c, "c", false, false);
    const auto tapOrder = [&] {
        events.clear();
        harness.tap(1, 1);
        std::string order;
        for (const std::string& event : events) order += event.substr(0, event.find(':'));
        return order;
    };
    EXPECT_EQ(tapOrder(), "cba");
    EXPECT_EQ(tapOrder(), "cba");  // nothing changed

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* order;
    };
    const Step steps[] = {
        {"a z-order above all", [&] { a->setLocalZOrder(9); }, "acb"},
        {"c hidden", [&] { c->setVisible(false); }, "ab"},
        {"c shown", [&] { c->setVisible(true); }, "acb"},
        {"b moved under c",
         [&] {
             b->retain();
             b->removeFromParentAndCleanup(false);
             c->addChild(b);
             b->release();
         },
         "abc"},
        {"b reordered below its parent", [&] { c->reorderChild(b, -1); }, "acb"},
        {"a paused", [&] { a->pause(); }, "cb"},
        {"a resumed", [&] { a->resume(); }, "acb"},
        {"c's listener disabled", [&] { onC->setEnabled(false); }, "ab"},
        {"c's listener removed",
         [&] { Director::getInstance()->getEventDispatcher()->removeEventListener(onC); }, "ab"},
        {"a new node on top",
         [&] {
             Node* d = Node::create();
             scene->addChild(d, 20);
             listen(d, "d", false, false);
         },
         "dab"},
        {"a removed", [&] { a->removeFromParent(); }, "db"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(tapOrder(), step.order);
    }
}

// The later phases of a touch go to those who claimed it: those who can hear in the order
// of the scene as it is then, and those hidden or paused since after them, so each still
// hears the end of what it began.
TEST_F(TouchDispatch, ATouchEndsAtItsClaimantsInTodaysOrderThenAtTheHiddenOnes) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* bystander = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    scene->addChild(c, 3);
    scene->addChild(bystander, 4);
    listen(a, "a", true, false);
    listen(b, "b", true, false);
    listen(c, "c", true, false);
    listen(bystander, "bystander", false, false);
    Director* director = Director::getInstance();
    director->handleTouch(TouchPhase::Began, 0, {1, 1});
    c->setVisible(false);
    a->setLocalZOrder(9);
    director->handleTouch(TouchPhase::Moved, 0, {2, 2});
    b->pause();
    director->handleTouch(TouchPhase::Ended, 0, {2, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"bystander:began", "c:began", "b:began", "a:began",
                                                "a:moved", "b:moved", "c:moved", "a:ended",
                                                "b:ended", "c:ended"}));
}

// When the order changed during a touch, a swallowing claimant may hear its end before a
// listener that claimed the touch first; that listener's claim ends with the touch all the
// same, and the next touch with the same id does not end at a listener it never began at.
TEST_F(TouchDispatch, AClaimCutShortBySwallowingEndsWithItsTouch) {
    Node* sheet = Node::create();
    Node* handle = Node::create();
    scene->addChild(sheet, 1);
    scene->addChild(handle, 2);
    EventListenerTouchOneByOne* onSheet = listen(sheet, "sheet", true, true);
    EventListenerTouchOneByOne* onHandle = listen(handle, "handle", true, false);
    Director* director = Director::getInstance();
    director->handleTouch(TouchPhase::Began, 0, {1, 1});
    sheet->setLocalZOrder(3);
    director->handleTouch(TouchPhase::Ended, 0, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"handle:began", "sheet:began", "sheet:ended"}));

    events.clear();
    onSheet->onTouchBegan = [this](Touch*) {
        events.push_back("sheet:began");
        return false;
    };
    onHandle->onTouchBegan = [this](Touch*) {
        events.push_back("handle:began");
        return false;
    };
    director->handleTouch(TouchPhase::Began, 0, {1, 1});
    director->handleTouch(TouchPhase::Ended, 0, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"sheet:began", "handle:began"}));
}

}  // namespace

namespace {

// Nodes leaving one by one (as when a scene is torn down) take their listeners with them;
// the others are still asked, in order, whether the list has closed its gaps or not.
TEST_F(TouchDispatch, ListenersOfNodesThatLeaveOneByOneAreGoneAndTheRestStayInOrder) {
    constexpr int kNodes = 30;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node, i);
        listen(node, std::to_string(i), false, false);
        nodes.push_back(node);
    }
    const auto asked = [&] {
        events.clear();
        harness.tap(1, 1);
        std::string order;
        for (const std::string& event : events) order += event.substr(0, event.find(':')) + " ";
        return order;
    };
    std::string expected;
    for (int i = kNodes - 1; i >= 0; --i) expected += std::to_string(i) + " ";
    EXPECT_EQ(asked(), expected);
    // A few gaps first (the list keeps them), then most of the rest (it closes them up).
    for (int removed : {3, 10}) {
        for (int i = 0; i < kNodes; ++i)
            if (i % 3 != 0 && nodes[static_cast<size_t>(i)] && i < removed * 3) {
                nodes[static_cast<size_t>(i)]->removeFromParent();
                nodes[static_cast<size_t>(i)] = nullptr;
            }
        expected.clear();
        for (int i = kNodes - 1; i >= 0; --i)
            if (nodes[static_cast<size_t>(i)]) expected += std::to_string(i) + " ";
        EXPECT_EQ(asked(), expected);
    }
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), 10u);
}

}  // namespace
