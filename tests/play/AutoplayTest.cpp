// The bot plays from the launch through real touches, on the fixture content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Autoplay.h"
#include "ClearScreenWatch.h"
#include "app/AppDelegate.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "tests/support/SceneHarness.h"

namespace {

struct BotRun {
    int failed = 0;
    std::vector<std::string> lines;
    int failedChecks = 0;
    bool endsOnGrownClearScreen = false;
};

BotRun playFromLaunch(lgtest::SceneHarness& harness, bool mistakes) {
    (void)harness;
    AppMgr::srand(3);
    JNIMgr::ReceiveLanguageCode(StageSolver::kEnglishLanguageId);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    Autoplay::Options options;
    options.stages = 2;
    options.mistakes = mistakes;
    Autoplay bot(options);
    BotRun run;
    run.failed = bot.run([&](const std::string& line) { run.lines.push_back(line); });
    run.failedChecks = bot.failedChecks();
    if (lge::Scene* scene = lge::Director::getInstance()->getRunningScene())
        for (lge::Node* child : scene->getChildren())
            if (auto* play = dynamic_cast<PlayScene*>(child))
                run.endsOnGrownClearScreen = clearScreenSettled(*play);
    return run;
}

TEST(Autoplay, ClearsTheFirstStagesFromAFreshSave) {
    for (const bool mistakes : {false, true}) {
        lgtest::SceneHarness harness;
        const BotRun run = playFromLaunch(harness, mistakes);
        std::string all;
        for (const std::string& line : run.lines) all += line + "\n";
        ASSERT_EQ(run.lines.size(), 3u) << all;
        EXPECT_EQ(run.lines[0].rfind("stage 1: cleared, 2 words, ", 0), 0u) << run.lines[0];
        EXPECT_EQ(run.lines[1].rfind("stage 2: cleared, 2 words, ", 0), 0u) << run.lines[1];
        EXPECT_EQ(run.lines[2], "2 passed, 0 failed");
        EXPECT_EQ(run.failed, 0);
        // One failed check per stage when a wrong letter goes in first, none otherwise.
        EXPECT_EQ(run.failedChecks, mistakes ? 2 : 0);
        EXPECT_EQ(DataMgr::getInstance()->level, 2);
        EXPECT_TRUE(AppMgr::sharedAppMgr()->tutorial);
        // The run ends watching the last clear screen, once it has grown in (a screenshot at
        // the end shows it).
        EXPECT_TRUE(run.endsOnGrownClearScreen);
    }
}

}  // namespace
