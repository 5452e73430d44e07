// The launch: splash, title, the loader and the screens that may follow.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/AppDelegate.h"
#include "app/IntroScene.h"
#include "app/OpenScene.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ProgressBar.h"
#include "menu/LevelScene.h"
#include "play/PlayScene.h"
#include "promo/MoreManager.h"
#include "promo/MoreScene.h"
#include "tests/support/SceneHarness.h"

namespace {

// Holds the title's loader back until released.
class LoaderGate {
  public:
    // The hook runs on the loader's thread: it reports its arrival, then sleeps until release().
    // It captures this, so the gate has to outlive the loader's stay in the hook.
    LoaderGate() {
        LoadingThread_open::beforeReportForTests = [this] {
            std::unique_lock<std::mutex> lock(mutex_);
            reached_ = true;
            changed_.notify_all();
            // Waiting gives up the mutex, so the test can call release() and passed() meanwhile.
            // The predicate also covers a gate that was opened before the loader came.
            changed_.wait(lock, [this] { return open_; });
            passed_ = true;
        };
    }
    // Releases first: a test that stops early would otherwise leave the loader blocked, and the
    // title waits for its loader when it is destroyed.
    ~LoaderGate() {
        release();
        LoadingThread_open::beforeReportForTests = nullptr;
    }
    // The gate stays open from here on; a loader arriving later passes straight through.
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // The loader has gone past the gate.
    bool passed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return passed_;
    }
    void waitUntilReached() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return reached_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // These three flags are read and written under mutex_, because the test and the loader share
    // them.
    bool reached_ = false;
    bool open_ = false;
    bool passed_ = false;
};

// The layer named after the placeholder screen the game is on, or the scene's first layer.
std::string screenName(lgtest::SceneHarness& harness) {
    // Returns an empty string when there is no scene or no layer yet, so a comparison inside
    // runUntil() simply fails and the next frame tries again.
    lge::Scene* scene = harness.scene();
    if (!scene || scene->getChildren().empty()) return {};
    if (dynamic_cast<OpenScene*>(scene->getChildren()[0])) return "OpenScene";
    if (dynamic_cast<IntroScene*>(scene->getChildren()[0])) return "IntroScene";
    return scene->getChildren()[0]->getName();
}

OpenScene* titleLayer(lgtest::SceneHarness& harness) {
    lge::Scene* scene = harness.scene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<OpenScene*>(scene->getChildren()[0]);
}

// The fade the game is in the middle of, if any.
lge::TransitionFade* runningFade() {
    return dynamic_cast<lge::TransitionFade*>(lge::Director::getInstance()->getRunningScene());
}

class Startup : public ::testing::Test {
  protected:
    void launch() {
        AppMgr::srand(1);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    // From the launch to the first frame of the title.
    void launchToTitle() {
        launch();
        ASSERT_TRUE(harness.runUntil([&] { return titleLayer(harness) != nullptr; }, 3.0));
    }
    // Frames run far faster than the wall clock; give the loader real time to finish, without
    // running frames meanwhile.
    void waitForLoader() {
        OpenScene* title = titleLayer(harness);
        ASSERT_NE(title, nullptr);
        for (int i = 0; i < 10000 && !title->loadingThread.flags.isDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(title->loadingThread.flags.isDone());
    }
    // From the title's first frame: once the loader and the gauge are done, the leave waits
    // 0.9 s and then fades through the sky colour for 0.5 s into `sceneName`.
    void expectTitleLeavesTo(const std::string& sceneName) {
        ASSERT_TRUE(harness.runUntil([&] { return titleLayer(harness) != nullptr; }, 3.0));
        waitForLoader();
        ASSERT_TRUE(harness.runUntil([] { return AppMgr::sharedAppMgr()->dataReady; }, 4.0));
        EXPECT_EQ(runningFade(), nullptr);
        lge::Director* director = lge::Director::getInstance();
        const double leaving = director->getTotalTime();
        ASSERT_TRUE(harness.runUntil([] { return runningFade() != nullptr; }, 2.0));
        EXPECT_NEAR(director->getTotalTime() - leaving, 0.9, 0.05);
        lge::TransitionFade* fade = runningFade();
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
        EXPECT_EQ(fade->getFadeColor(), lge::Color3B(179, 224, 237));
        ASSERT_NE(fade->getInScene(), nullptr);
        ASSERT_FALSE(fade->getInScene()->getChildren().empty());
        EXPECT_EQ(fade->getInScene()->getChildren()[0]->getName(), sceneName);
    }
    void writeIngame(const std::string& json) {
        lgtest::writeFile(harness.writablePath() + "ingame.json", json);
    }

    // Declared before the app, so it is built first and destroyed last.
    lgtest::SceneHarness harness;
    AppDelegate app;
};

TEST_F(Startup, LaunchSetsUpTheDisplayAndShowsTheSplash) {
    launch();
    lge::View* view = lge::Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "LexiGrove");
    EXPECT_EQ(view->getDesignResolutionSize(), lge::Size(720, 1280));
    EXPECT_EQ(view->getResolutionPolicy(), lge::ResolutionPolicy::ExactFit);
    EXPECT_DOUBLE_EQ(lge::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(screenName(harness), "IntroScene");
    // First run: the coins of a fresh data.json reach the live value.
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, DataMgr::getInstance()->coin);
}

TEST_F(Startup, LaunchClearsUnfinishedSavesAndLoadsTheFinishedOnes) {
    // A kill between writing and renaming: the temporary holds the newer, unfinished save.
    const std::string folder = harness.writablePath();
    lgtest::writeFile(folder + "data.json", R"({"level":9,"coin":450})");
    lgtest::writeFile(folder + "data.json.tmpQ7xk2B", R"({"level":10,"co)");
    lgtest::writeFile(folder + "ingame.json.tmp0a1B2c", "");
    launch();
    EXPECT_FALSE(lge::FileUtils::getInstance().isFileExist(folder + "data.json.tmpQ7xk2B"));
    EXPECT_FALSE(lge::FileUtils::getInstance().isFileExist(folder + "ingame.json.tmp0a1B2c"));
    EXPECT_EQ(DataMgr::getInstance()->level, 9);
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 450);
}

TEST_F(Startup, SplashOffersMoreGamesOnlyToSomeoneWhoHasPlayedBefore) {
    // A ready catalogue that always wants its first showing.
    struct Case {
        bool playedOnce;
        const char* next;
    };
    for (const Case& c : {Case{false, "OpenScene"}, Case{true, MoreScene::kSceneName}}) {
        SCOPED_TRACE(c.playedOnce ? "played once" : "first launch");
        MoreManager::closeInstance();
        MoreManager* more = MoreManager::getInstance();
        more->catalogueReady = true;
        more->showRate = 100;
        writeIngame(c.playedOnce ? R"({"tutorial":true,"agree_kr":true})" : "{}");
        launch();
        harness.runFor(1.8);
        EXPECT_EQ(screenName(harness), c.next);
        // The splash asked, so the one first answer of the run is spent either way.
        EXPECT_FALSE(more->firstQuery);
    }
}

TEST_F(Startup, SplashSavesTheInGameFileBeforeItLeaves) {
    launch();
    harness.runFor(1.4);
    EXPECT_EQ(lgtest::readFile(harness.writablePath() + "ingame.json"), "");
    harness.runFor(0.2);
    const std::string saved = lgtest::readFile(harness.writablePath() + "ingame.json");
    EXPECT_NE(saved.find("\"tutorial\":"), std::string::npos) << saved;
    harness.runFor(0.3);
    EXPECT_EQ(screenName(harness), "OpenScene");
}

TEST_F(Startup, TitleWaitsForTheFullGaugeWhenTheDataIsReadyFirst) {
    launchToTitle();
    OpenScene* title = titleLayer(harness);
    ASSERT_NE(title, nullptr);
    // The gauge's steps take 3.0 s; the tiny database is loaded long before.
    waitForLoader();
    ASSERT_TRUE(harness.runUntil([&] { return harness.logged("thread: true"); }, 0.2));
    // At most 0.2 + 2.5 = 2.7 s have passed since the loader finished, still short of the gauge's
    // 3.0 s. The further second allowed below is enough to fill it.
    harness.runFor(2.5);
    EXPECT_LT(title->gaugeBar->getPercentage(), 100.0f);
    EXPECT_FALSE(AppMgr::sharedAppMgr()->dataReady);
    ASSERT_TRUE(harness.runUntil([&] { return AppMgr::sharedAppMgr()->dataReady; }, 1.0));
    EXPECT_EQ(title->gaugeBar->getPercentage(), 100.0f);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->titleFinished);
}

TEST_F(Startup, TitleWaitsForTheLoaderWhenTheGaugeIsFullFirst) {
    LoaderGate gate;
    launchToTitle();
    OpenScene* title = titleLayer(harness);
    gate.waitUntilReached();
    harness.runFor(4.0);
    EXPECT_EQ(title->gaugeBar->getPercentage(), 100.0f);
    EXPECT_FALSE(AppMgr::sharedAppMgr()->dataReady);
    EXPECT_EQ(screenName(harness), "OpenScene");
    EXPECT_FALSE(title->loadingThread.loadDone());

    gate.release();
    waitForLoader();
    EXPECT_TRUE(title->loadingThread.loadDone());
    EXPECT_TRUE(title->loadingThread.loadSucceeded());
    // The poll runs every 0.1 s; the leave starts in the first frame after it has seen the
    // report.
    ASSERT_TRUE(harness.runUntil([&] { return AppMgr::sharedAppMgr()->dataReady; }, 0.5));
    EXPECT_TRUE(harness.logged("thread: true"));
}

// No in-game file is written beforehand, so the tutorial counts as not done and the menu is
// skipped.
TEST_F(Startup, FirstLaunchGoesStraightToStageOne) {
    launchToTitle();
    waitForLoader();
    ASSERT_TRUE(
        harness.runUntil([&] { return screenName(harness) == PlayScene::kSceneName; }, 6.0));
    EXPECT_EQ(AppMgr::sharedAppMgr()->stageToPlay, 1);
}

TEST_F(Startup, LaterLaunchGoesToTheMainMenu) {
    // Must be written before the launch, since the saved flag decides between menu and first
    // stage.
    writeIngame(R"({"tutorial":true,"agree_kr":true})");
    launchToTitle();
    waitForLoader();
    ASSERT_TRUE(
        harness.runUntil([&] { return screenName(harness) == LevelScene::kSceneName; }, 6.0));
    EXPECT_EQ(AppMgr::sharedAppMgr()->stageToPlay, 0);
}

TEST_F(Startup, TheSplashAndTheTitleLeaveAfterTheirWaitsWithTheirOwnFades) {
    lge::Director* director = lge::Director::getInstance();
    // The splash: 1.5 s, then a plain 0.2 s fade to the title.
    launch();
    const double launched = director->getTotalTime();
    ASSERT_TRUE(harness.runUntil([] { return runningFade() != nullptr; }, 3.0));
    EXPECT_NEAR(director->getTotalTime() - launched, 1.5, 0.05);
    EXPECT_FLOAT_EQ(runningFade()->getDuration(), 0.2f);
    EXPECT_EQ(runningFade()->getFadeColor(), lge::Color3B::black());
    // The title: 0.9 s after the leave starts, a 0.5 s fade through the sky colour.
    expectTitleLeavesTo(PlayScene::kSceneName);
}

TEST_F(Startup, ALaterLaunchLeavesTheTitleForTheMenuWithTheSameFade) {
    writeIngame(R"({"tutorial":true,"agree_kr":true})");
    launch();
    expectTitleLeavesTo(LevelScene::kSceneName);
}

TEST_F(Startup, ScreenSizeIgnoresZeroSidesAndUnchangedSizes) {
    launch();
    lge::View* view = lge::Director::getInstance()->getView();
    app.applicationScreenSizeChanged(1080, 1920);
    EXPECT_EQ(view->getFrameSize(), lge::Size(1080, 1920));
    struct Case {
        int width, height;
    };
    // Zero and negative sides are ignored, and repeating the current size changes nothing; the
    // frame keeps the size set above in each case.
    for (const Case& c : {Case{0, 1920}, Case{1080, 0}, Case{-5, 100}, Case{1080, 1920}}) {
        app.applicationScreenSizeChanged(c.width, c.height);
        EXPECT_EQ(view->getFrameSize(), lge::Size(1080, 1920)) << c.width << "x" << c.height;
    }
    app.applicationScreenSizeChanged(540, 960);
    EXPECT_EQ(view->getFrameSize(), lge::Size(540, 960));
    EXPECT_EQ(view->getDesignResolutionSize(), lge::Size(720, 1280));
    EXPECT_EQ(view->getResolutionPolicy(), lge::ResolutionPolicy::ExactFit);
}

TEST_F(Startup, DestroyingTheTitleJoinsItsLoader) {
    LoaderGate gate;
    launchToTitle();
    gate.waitUntilReached();
    // The release needs its own thread because the frame below blocks this one while the title
    // joins its loader. The 100 ms let that wait begin first, so passed() being true afterwards
    // shows that the frame did not return early.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.release();
    });
    lge::Director::getInstance()->replaceScene(lge::Scene::create());
    harness.frame();  // the title goes at the end of this frame and must wait for its loader
    EXPECT_TRUE(gate.passed());
    EXPECT_EQ(titleLayer(harness), nullptr);
    releaser.join();
}

TEST_F(Startup, BackgroundPausesEverythingUntilForeground) {
    launch();
    app.applicationDidEnterBackground();
    // Well past the 1.9 s by which the splash normally has given way to the title, so staying on
    // the splash proves that time stood still.
    harness.runFor(3.0);
    EXPECT_EQ(screenName(harness), "IntroScene");
    app.applicationWillEnterForeground();
    harness.runFor(1.8);
    EXPECT_EQ(screenName(harness), "OpenScene");
}

}  // namespace
