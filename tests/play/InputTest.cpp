// Touches on the clue panel, the tutorial, and the Back key.
#include <functional>
#include <vector>

#include "PlayTestUtil.h"
#include "data/DataMgr.h"

namespace {

using playtest::PlayFixture;

class Input : public PlayFixture {
  protected:
    lge::Vec2 panelCentre() const {
        const lge::Rect box = scene()->questionPanel->getWorldBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
};

TEST_F(Input, ATapOnTheCluePanelOpensTheEnlargedClueAndADragDoesNot) {
    enter(1);
    const lge::Vec2 centre = panelCentre();
    struct Case {
        float dx;
        bool opens;
    };
    // Start and end 10 or more apart is a drag.
    for (const Case& c : {Case{10, false}, Case{25, false}, Case{9, true}}) {
        harness.drag(centre, {centre.x + c.dx, centre.y});
        EXPECT_EQ(scene()->clueZoomShown, c.opens) << c.dx;
    }
    lge::Node* text = harness.findByName("ClueZoomText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(static_cast<lge::Label*>(text)->getString(), "Feline pet");
    // Nothing under it acts: not the keys, not the board, not the pause.
    press("C");
    EXPECT_EQ(letterAt(0, 0), "");
    harness.pressBack();
    EXPECT_FALSE(scene()->clueZoomShown);
    EXPECT_FALSE(scene()->pauseShown);
    EXPECT_EQ(harness.findByName("ClueZoomText"), nullptr);
    press("C");
    EXPECT_EQ(letterAt(0, 0), "C");
}

TEST_F(Input, TheEnlargedClueClosesWithItsButton) {
    enter(1);
    harness.tap(panelCentre());
    ASSERT_TRUE(scene()->clueZoomShown);
    harness.tapNode(harness.findByName("ClueZoomClose"));
    EXPECT_FALSE(scene()->clueZoomShown);
    EXPECT_TRUE(scene()->selectionOpen);
    EXPECT_TRUE(scene()->popupFree);
}

TEST_F(Input, BackOpensAndClosesThePausePanel) {
    enter(1);
    harness.pressBack();
    EXPECT_TRUE(scene()->pauseShown);
    EXPECT_NE(harness.findByName("PausePanel"), nullptr);
    EXPECT_FALSE(scene()->inputOpen);
    EXPECT_EQ(callsWithId(80), 1u);  // middle advertisement shown
    harness.runFor(0.3);
    // While paused the keys do nothing.
    press("C");
    EXPECT_EQ(letterAt(0, 0), "");
    harness.pressBack();
    EXPECT_FALSE(scene()->pauseShown);
    EXPECT_EQ(harness.findByName("PausePanel"), nullptr);
    EXPECT_TRUE(scene()->inputOpen);
    press("C");
    EXPECT_EQ(letterAt(0, 0), "C");
    // And again: the panel opens every time nothing else is open.
    harness.pressBack();
    EXPECT_TRUE(scene()->pauseShown);
}

TEST_F(Input, BackOnAConfirmationLeavesPauseBehind) {
    enter(1);
    harness.pressBack();
    harness.runFor(0.3);
    harness.tapNode(harness.findByName("PauseMenu"));
    ASSERT_TRUE(scene()->giveUpPromptShown);
    harness.pressBack();
    EXPECT_FALSE(scene()->giveUpPromptShown);
    EXPECT_FALSE(scene()->pauseShown);
    EXPECT_EQ(harness.findByName("PausePrompt"), nullptr);
    EXPECT_TRUE(scene()->popupFree);
    // The next Back pauses again.
    harness.pressBack();
    EXPECT_TRUE(scene()->pauseShown);
}

TEST_F(Input, GiveUpAndRetryConfirmations) {
    struct Case {
        const char* button;
        bool answerYes;
        const char* screenAfter;  // the scene's first layer name, or "" for a play scene
    };
    const Case cases[] = {
        {"PauseMenu", false, ""},
        {"PauseRetry", false, ""},
        {"PauseMenu", true, "LevelScene"},
        {"PauseRetry", true, ""},
    };
    for (const Case& c : cases) {
        PlayScene* before = enter(1);
        harness.pressBack();
        harness.runFor(0.3);
        harness.tapNode(harness.findByName(c.button));
        harness.runFor(0.3);
        ASSERT_NE(harness.findByName("PausePrompt"), nullptr) << c.button;
        harness.tapNode(harness.findByName(c.answerYes ? "PromptYes" : "PromptNo"));
        harness.runFor(0.5);
        if (!c.answerYes) {
            // Back on the pause panel of the same scene.
            EXPECT_EQ(scene(), before) << c.button;
            EXPECT_TRUE(scene()->pauseShown) << c.button;
            EXPECT_EQ(harness.findByName("PausePrompt"), nullptr) << c.button;
            EXPECT_FALSE(scene()->giveUpPromptShown || scene()->retryPromptShown) << c.button;
            continue;
        }
        lge::Scene* now = harness.scene();
        ASSERT_NE(now, nullptr);
        if (*c.screenAfter) {
            ASSERT_FALSE(now->getChildren().empty());
            EXPECT_EQ(now->getChildren()[0]->getName(), c.screenAfter) << c.button;
        } else {
            ASSERT_NE(scene(), nullptr) << c.button;
            EXPECT_NE(scene(), before) << c.button;  // a new play scene of the same stage
            EXPECT_EQ(scene()->stageNumber, 1) << c.button;
        }
    }
}

TEST_F(Input, BackOverTheFailurePopupClosesIt) {
    enter(1);
    for (const char* letter : {"C", "A", "T"}) press(letter);
    tapCell(2, 1);
    settle();
    pressOther("EN");
    press("N");
    ASSERT_TRUE(harness.runUntil([&] { return scene()->failurePopupShown; }, 3.0));
    // Pausing over the popup and coming back leaves the popup active.
    scene()->popupFree = true;  // the pause panel may open over the popup
    harness.tapNode(harness.findByName("Pause"));
    ASSERT_TRUE(scene()->pauseShown);
    harness.pressBack();
    EXPECT_FALSE(scene()->pauseShown);
    EXPECT_TRUE(scene()->failurePopupShown);
    EXPECT_FALSE(scene()->popupFree);
    harness.pressBack();
    EXPECT_FALSE(scene()->failurePopupShown);
    EXPECT_EQ(harness.findByName("FailurePopup"), nullptr);
    settle();
    EXPECT_TRUE(selected(2, 0, kDirDown));
}

TEST_F(Input, TheTutorialWaitsForTwoTouchesOnThePanel) {
    AppMgr::sharedAppMgr()->tutorial = false;
    enter(1);
    EXPECT_NE(harness.findByName("TutorialMask"), nullptr);
    EXPECT_NE(harness.findByName("line"), nullptr);
    // Board, keys and pause are closed.
    tapCell(2, 1);
    EXPECT_TRUE(selected(0, 0, kDirAcross));
    press("C");
    EXPECT_EQ(letterAt(0, 0), "");
    harness.pressBack();
    EXPECT_FALSE(scene()->pauseShown);
    // A swipe that starts on the panel is the first step only.
    harness.drag(panelCentre(), {panelCentre().x + 200, panelCentre().y});
    EXPECT_TRUE(scene()->tutorialStep1Done);
    EXPECT_FALSE(scene()->tutorialStep2Done);
    EXPECT_NE(harness.findByName("touch"), nullptr);
    EXPECT_FALSE(scene()->clueZoomShown);
    // A tap finishes it and opens the enlarged clue; the flag is saved.
    harness.tap(panelCentre());
    EXPECT_TRUE(scene()->clueZoomShown);
    EXPECT_EQ(harness.findByName("TutorialMask"), nullptr);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->tutorial);
    const std::string saved = lgtest::readFile(harness.writablePath() + "ingame.json");
    EXPECT_NE(saved.find("\"tutorial\":true"), std::string::npos) << saved;
    harness.tapNode(harness.findByName("ClueZoomClose"));
    press("C");
    EXPECT_EQ(letterAt(0, 0), "C");
}

}  // namespace

// Typing used to close the shop buttons until the game itself chose the next word, so after a
// single letter the coin display and its "+" did nothing, even over another word picked by touch.
TEST_F(Input, TheShopButtonsOpenTheShopBetweenLettersButNotOnAFullBoard) {
    enter(1);
    settle();
    const auto shopOpensFrom = [&](lge::Button* button) {
        harness.tapNode(button);
        const bool opened = scene()->shopShown;
        if (opened) harness.pressBack();
        return opened;
    };
    struct Step {
        const char* what;
        std::function<void()> play;
        bool opens;
    };
    const std::vector<Step> steps = {
        {"one letter typed", [&] { press("C"); }, true},
        {"a whole word typed", [&] { press("A"), press("T"); }, true},
        {"another word chosen by touch", [&] { tapCell(2, 1), settle(); }, true},
        {"a letter into it", [&] { press("E"); }, true},
        // The last letter starts the board check; nothing may open over it.
        {"the last letter", [&] { press("N"); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.play();
        EXPECT_EQ(shopOpensFrom(scene()->coinPlusButton), s.opens);
        EXPECT_EQ(shopOpensFrom(scene()->coinPanelButton), s.opens);
        EXPECT_FALSE(scene()->shopShown);
    }
    EXPECT_EQ(letterAt(2, 2), "N");
    EXPECT_TRUE(harness.runUntil([&] { return scene()->cleared; }, 5.0));
}
