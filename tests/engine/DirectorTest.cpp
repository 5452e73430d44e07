// The director's scene changes, transitions, queued main-thread work and the design-space fit.
#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using namespace lge;

namespace {

// Drives the director through scene changes, and checks queued work and the mapping between window
// pixels and design space. Scenes that add to a counter when destroyed reveal when a replaced
// scene is really let go. The transition tests start a scene, ask for a replacement and step the
// harness to a moment inside the fade and then beyond it. The last test needs no frames and works
// on views of its own.
struct TrackedScene : Scene {
    static TrackedScene* create(int* destroyed) {
        auto* scene = new TrackedScene();
        // Has to be set before the scene can die, because the destructor writes through this
        // pointer without checking it.
        scene->destroyed_ = destroyed;
        scene->autorelease();
        return scene;
    }
    ~TrackedScene() override { ++*destroyed_; }
    int* destroyed_ = nullptr;
};

// Kept outside the test because the tick is still scheduled on the running scene when the test
// body returns.
int secondTicks = 0;

class DirectorFlow : public ::testing::Test {
  protected:
    // Before the harness: scenes still alive when the harness resets count into these.
    int gone[3] = {0, 0, 0};
    lgtest::SceneHarness harness;
    Director* director = Director::getInstance();
};

TEST_F(DirectorFlow, FadeShowsBothScenesThenDestroysTheOldOne) {
    int& oldGone = gone[0];
    int& newGone = gone[1];
    TrackedScene* first = TrackedScene::create(&oldGone);
    director->runWithScene(first);
    harness.frame();

    TrackedScene* second = TrackedScene::create(&newGone);
    second->schedule([&](float) { ++secondTicks; }, 0.0f, "tick");
    director->replaceScene(TransitionFade::create(0.3f, second, Color3B(179, 224, 237)));
    harness.frame();
    ASSERT_TRUE(director->isInTransition());
    EXPECT_EQ(harness.scene(), second);
    // With the frame before it this makes about 0.22 s of the 0.3 s fade, so the old scene must
    // still be alive.
    harness.runFor(0.2);
    EXPECT_EQ(oldGone, 0);
    EXPECT_GT(secondTicks, 0);  // the new scene runs during the fade

    // Now past 0.3 s: the fade has handed over to the new scene and released the old one.
    harness.runFor(0.2);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(oldGone, 1);
    EXPECT_EQ(newGone, 0);
}

TEST_F(DirectorFlow, ReplacingDuringATransitionEndsTheFirst) {
    director->runWithScene(TrackedScene::create(&gone[0]));
    harness.frame();
    director->replaceScene(TransitionFade::create(0.5f, TrackedScene::create(&gone[1])));
    // Only 0.1 s of the 0.5 s fade has run, so the next replacement arrives in the middle of it.
    harness.runFor(0.1);
    TrackedScene* third = TrackedScene::create(&gone[2]);
    director->replaceScene(TransitionFade::create(0.2f, third));
    harness.runFor(0.4);
    EXPECT_EQ(gone[0], 1);
    // The scene that was fading in goes too, although its fade was cut short.
    EXPECT_EQ(gone[1], 1);
    EXPECT_EQ(gone[2], 0);
    EXPECT_EQ(director->getRunningScene(), third);
}

TEST_F(DirectorFlow, TouchesWaitForTheTransitionToEnd) {
    director->runWithScene(Scene::create());
    Scene* next = Scene::create();
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*) {
        ++began;
        return true;
    };
    // The listener belongs to the incoming scene, which is not yet running on its own here.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, next);
    director->replaceScene(TransitionFade::create(0.2f, next));
    harness.frame();
    harness.tap(10, 10);
    EXPECT_EQ(began, 0);
    harness.runFor(0.3);
    harness.tap(10, 10);
    // One, not two: the tap made during the fade was dropped rather than delivered late.
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorFlow, QueuedMainThreadWorkRunsAtTheStartOfTheNextFrame) {
    director->runWithScene(Scene::create());
    int ran = 0;
    MainThreadQueue::getInstance().post([&] { ++ran; });
    // Posting only queues the work; it does not run inside the call.
    EXPECT_EQ(ran, 0);
    harness.frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(DirectorFlow, ExactFitMapsWindowPixelsToDesignSpace) {
    struct Case {
        float width, height;
        Vec2 pixel, design;
    };
    // Each axis is stretched on its own and y is flipped, as pixels count from the top. In the 600
    // x 800 case, x is 150 * 720 / 600 = 180 and y is 1280 - 200 * 1280 / 800 = 960.
    for (const Case& c :
         {Case{540, 960, {0, 0}, {0, 1280}}, Case{540, 960, {270, 480}, {360, 640}},
          Case{1080, 1920, {1080, 1920}, {720, 0}}, Case{600, 800, {150, 200}, {180, 960}}}) {
        View view("LexiGrove");
        view.setFrameSize(c.width, c.height);
        view.setDesignResolutionSize(720, 1280, ResolutionPolicy::ExactFit);
        const Vec2 design = view.frameToDesign(c.pixel);
        EXPECT_NEAR(design.x, c.design.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(design.y, c.design.y, 1e-3) << c.width << "x" << c.height;
        // Going back must give the starting pixel, so both directions have to use the same scales
        // and flip.
        const Vec2 back = view.designToFrame(design);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
    }
}

}  // namespace
