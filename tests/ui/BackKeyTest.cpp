// The Back-key listener every scene and panel registers.
#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/runtime/Events.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "tests/support/SceneHarness.h"

namespace {

TEST(BackKey, OnlyTheBackKeysReleaseCallsAndTheListenerGoesWithItsOwner) {
    lgtest::SceneHarness harness;
    lge::Scene* scene = lge::Scene::create();
    lge::Director* director = lge::Director::getInstance();
    director->runWithScene(scene);
    lge::Node* owner = lge::Node::create();
    scene->addChild(owner);
    int backs = 0;
    lge::EventListenerKeyboard* listener = lge::listenForBackKey(owner, [&] { ++backs; });
    ASSERT_NE(listener, nullptr);

    // Another key, and Back held down, are not a Back.
    harness.pressKey(lge::KeyCode::Enter);
    director->handleKey(lge::KeyCode::Back, true);
    harness.frame();
    EXPECT_EQ(backs, 0);
    director->handleKey(lge::KeyCode::Back, false);
    harness.frame();
    EXPECT_EQ(backs, 1);
    harness.pressBack();
    EXPECT_EQ(backs, 2);

    // Switched off it is silent; the caller may hang other keys on the same listener.
    int enters = 0;
    listener->onKeyPressed = [&](lge::KeyCode key) { enters += key == lge::KeyCode::Enter; };
    listener->setEnabled(false);
    harness.pressBack();
    EXPECT_EQ(backs, 2);
    listener->setEnabled(true);
    harness.pressKey(lge::KeyCode::Enter);
    EXPECT_EQ(enters, 1);

    // Gone with its owner.
    owner->removeFromParent();
    harness.pressBack();
    EXPECT_EQ(backs, 2);
}

}  // namespace
