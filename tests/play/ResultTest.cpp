// After a clear: the clear screen's two buttons and the Back key, the review prompt over it,
// and the last stage's next-stage button.
#include <string>

#include "PlayTestUtil.h"
#include "data/DataMgr.h"
#include "engine/runtime/Director.h"
#include "menu/LevelScene.h"
#include "tests/support/GameReset.h"

namespace {

using playtest::PlayFixture;

class Result : public PlayFixture {
  protected:
    // Stage 1 (CAT across, TEN down) played right; waits for the clear screen's buttons.
    void clearStageOne() {
        solveStageOne();
        ASSERT_TRUE(
            harness.runUntil([&] { return harness.findByName("ResultNext") != nullptr; }, 4.0));
        harness.runFor(0.5);  // the buttons have grown in
    }
    // Runs until the fade has ended; returns the layer of the scene then on screen.
    lge::Node* sceneAfterFade() {
        harness.runUntil([] { return !lge::Director::getInstance()->isInTransition(); }, 0.1);
        harness.runFor(1.0);
        harness.runUntil([] { return !lge::Director::getInstance()->isInTransition(); }, 2.0);
        lge::Scene* running = harness.scene();
        return running && !running->getChildren().empty() ? running->getChildren().front()
                                                          : nullptr;
    }
};

TEST_F(Result, TheClearScreenLeadsToTheMenuOrTheNextStage) {
    enum class Way { MenuButton, NextButton, Back };
    struct Case {
        const char* name;
        Way way;
        bool toMenu;
    };
    for (const Case& c :
         {Case{"menu button", Way::MenuButton, true}, Case{"next button", Way::NextButton, false},
          Case{"Back", Way::Back, true}}) {
        SCOPED_TRACE(c.name);
        clearStageOne();
        ASSERT_TRUE(scene()->clearScreenShown);
        switch (c.way) {
            case Way::MenuButton:
                harness.tapNode(harness.findByName("ResultMenu"));
                break;
            case Way::NextButton:
                harness.tapNode(harness.findByName("ResultNext"));
                break;
            case Way::Back:
                harness.pressBack();
                break;
        }
        lge::Node* now = sceneAfterFade();
        ASSERT_NE(now, nullptr);
        if (c.toMenu) {
            EXPECT_NE(dynamic_cast<LevelScene*>(now), nullptr);
        } else {
            auto* play = dynamic_cast<PlayScene*>(now);
            ASSERT_NE(play, nullptr);
            EXPECT_EQ(play->stageNumber, 2);
            EXPECT_EQ(AppMgr::sharedAppMgr()->stageToPlay, 2);
        }
        lgtest::resetGameState();
        SetUp();
    }
}

// The third clear asks for a review; Back answers "no" and the clear screen's buttons work.
TEST_F(Result, BackOnTheReviewPromptLeavesTheClearScreenWorking) {
    DataMgr::getInstance()->review_cnt = 2;
    clearStageOne();
    ASSERT_TRUE(scene()->reviewShown);
    const PlayScene* before = scene();
    harness.tapNode(harness.findByName("ResultNext"));  // under the prompt: nothing
    EXPECT_EQ(dynamic_cast<PlayScene*>(sceneAfterFade()), before);
    EXPECT_EQ(scene()->stageNumber, 1);
    harness.pressBack();
    EXPECT_FALSE(scene()->reviewShown);
    EXPECT_TRUE(scene()->clearScreenShown);
    EXPECT_EQ(DataMgr::getInstance()->review_cnt_user, 0);
    harness.tapNode(harness.findByName("ResultMenu"));
    EXPECT_NE(dynamic_cast<LevelScene*>(sceneAfterFade()), nullptr);
}

}  // namespace
