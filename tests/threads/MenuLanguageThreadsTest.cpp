// The menu reloads the word database on its loader thread while it keeps drawing; run under
// ThreadSanitizer, this shows that nothing on the main thread touches the word tables before
// the loader has reported.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/MenuFixture.h"

namespace {

class ThreadsMenuLanguage : public menutest::MenuFixture {
  protected:
    void TearDown() override { LoadingThread::beforeReportForTests = nullptr; }
};

TEST_F(ThreadsMenuLanguage, SwitchingLanguagesReloadsTheWordsBehindTheOverlay) {
    std::atomic<int> loads{0};
    // Holds each load back a little, so the menu draws many frames while it runs.
    LoadingThread::beforeReportForTests = [&] {
        ++loads;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    savedProgress(4);
    LevelScene* scene = enter();
    AppMgr* app = AppMgr::sharedAppMgr();
    StageSolver* solver = app->getStageSolver();
    struct Step {
        int language;
        int wordKey;  // a key only that language's database has
    };
    int expectedLoads = 0;
    for (const Step& step : {Step{3, 201}, Step{1, 101}, Step{3, 202}}) {
        SCOPED_TRACE(step.language);
        tapNamed("Options");
        tapNamed("LanguageEntry");
        tapNamed("Language" + std::to_string(step.language));
        ++expectedLoads;
        int framesWhileLoading = 0;
        ASSERT_TRUE(harness.runUntil(
            [&] {
                if (!app->menuReady) ++framesWhileLoading;
                return app->menuReady;
            },
            10));
        EXPECT_GT(framesWhileLoading, 1);
        EXPECT_EQ(loads.load(), expectedLoads);
        // Read only now that the poll has seen the loader's report.
        EXPECT_EQ(solver->wordByKey.count(step.wordKey), 1u);
        harness.pressBack();
        harness.pressBack();
        ASSERT_EQ(scene->popup(), LevelScene::Popup::None);
    }
    harness.tap(centreOf(stageButton(5)));
    ASSERT_TRUE(reachPlay());
    EXPECT_EQ(solver->stageData().words.size(), 2u);
}

TEST_F(ThreadsMenuLanguage, LeavingTheMenuWhileItLoadsWaitsForTheLoader) {
    std::atomic<bool> release{false};
    LoadingThread::beforeReportForTests = [&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    savedProgress(4);
    enter();
    tapNamed("Options");
    tapNamed("LanguageEntry");
    tapNamed("Language3");
    ASSERT_TRUE(harness.runUntil([&] { return harness.findByName("LoadingOverlay"); }, 1));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    // The scene goes with the loader still reading; its destruction joins it.
    lge::Director::getInstance()->replaceScene(LevelScene::createScene());
    harness.runFor(0.2);
    releaser.join();
    EXPECT_TRUE(release);
    EXPECT_EQ(AppMgr::sharedAppMgr()->getStageSolver()->wordByKey.count(201), 1u);
}

}  // namespace
