// The paths a player meets when the Java side answers: advertisements watched or closed early,
// the continue advertisement, purchases, the review prompt, sign-in; played against the desktop
// host, which answers as a phone does.
#include <algorithm>
#include <memory>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "PlayTestUtil.h"
#include "bridge/JNIMgr.h"
#include "data/DataMgr.h"
#include "engine/ui/Label.h"
#include "tests/support/GameReset.h"
#include "tests/support/MenuFixture.h"

namespace {

using playtest::PlayFixture;

// Builds a host whose answers follow the given behaviour and whose saves go to the given
// directory. Tests pass the harness's writable path, so the data.json they read back is the one
// the game wrote.
std::unique_ptr<DesktopHost> makeHost(const std::string& saveDir, const HostBehaviour& behaviour) {
    DesktopOptions options;
    options.saveDir = saveDir;
    options.language = "en";
    options.host = behaviour;
    return std::make_unique<DesktopHost>(options);
}

// Picks out the messages sent to Java under one id and returns their text argument. The size test
// comes first, so a call with fewer arguments is skipped before an argument is read.
std::vector<std::string> textsSent(DesktopHost& host, int id) {
    std::vector<std::string> texts;
    for (const lge::JniCall& call : host.host().callsTo(JNIMgr::kJavaClass, JNIMgr::kJavaMethod))
        if (call.args.size() == 2 && call.args[0].asInt() == id)
            texts.push_back(call.args[1].asString());
    return texts;
}

class AnsweredPlay : public PlayFixture {
  protected:
    // Call this before enter(), so the host is in place when the scene is built. Assigning without
    // the reset would construct the new host while the old one still existed, and the old
    // destructor would then run last.
    void answeredBy(const HostBehaviour& behaviour = {}) {
        phone.reset();  // the old one lets go of the Java side first
        phone = makeHost(harness.writablePath(), behaviour);
    }
    // Stage 1 (CAT across, TEN down) with a wrong letter in TEN: the failure popup opens.
    void failOnce() {
        // CAT already supplies the T of TEN, so two cells remain. The tap selects TEN at (2,1), a
        // letter other than E or N goes in there, and N fills (2,2). The fifth letter fills the
        // board and starts the check, which needs time before the popup opens. A failed ASSERT
        // leaves this helper but not the calling test.
        for (const char* letter : {"C", "A", "T"}) press(letter);
        tapCell(2, 1);
        settle();
        pressOther("EN");
        press("N");
        ASSERT_TRUE(harness.runUntil([&] { return scene()->failurePopupShown; }, 3.0));
    }
    // Null until answeredBy(). As a member of the derived fixture it is destroyed before the
    // harness it was set up with.
    std::unique_ptr<DesktopHost> phone;
};

TEST_F(AnsweredPlay, AdvertisedHintWatchedRevealsTheCursorLetter) {
    answeredBy();
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    enter(1);
    settle();
    ASSERT_TRUE(selected(0, 0, kDirAcross));
    ASSERT_TRUE(scene()->adHintButton->isEnabled());
    harness.tapNode(scene()->adHintButton);
    // The button goes off with the tap itself, before any answer, so a second advertisement cannot
    // be asked for while one is pending.
    EXPECT_FALSE(scene()->adHintButton->isEnabled());
    ASSERT_TRUE(harness.runUntil([&] { return letterAt(0, 0) == "C"; }, 5.0));
    EXPECT_EQ(scene()->letterLabels[0][0]->getTag(), PlayScene::kLockedTag);
    EXPECT_EQ(textsSent(*phone, JNIMgr::kIdFireBaseEvent).back(),
              R"({"eventName":"StageItemUse","Hint_AD":"1"})");
    // The advertisement closed after it was watched: the button comes back for another.
    ASSERT_TRUE(harness.runUntil([&] { return scene()->adHintButton->isEnabled(); }, 5.0));
    EXPECT_TRUE(scene()->acceptsInput());
    // The reveal filled (0,0) and moved the cursor on, so the next key lands on (1,0).
    press("A");
    EXPECT_EQ(letterAt(1, 0), "A");
}

TEST_F(AnsweredPlay, AdvertisementClosedEarlyRevealsNothing) {
    HostBehaviour early;
    early.adClosedEarly = true;
    answeredBy(early);
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    enter(1);
    settle();
    harness.tapNode(scene()->adHintButton);
    ASSERT_TRUE(harness.runUntil([] { return AppMgr::sharedAppMgr()->adClosed; }, 5.0));
    // Waiting on after the close gives a late reveal time to show itself; checking at once could
    // pass too early.
    harness.runFor(2.0);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(letterAt(x, 0), "") << x;
    EXPECT_FALSE(AppMgr::sharedAppMgr()->hintRewardEarned);
    EXPECT_FALSE(JNIMgr::getInstance()->hintRewardCallback.empty());  // never answered
    // Play goes on: the keys still type.
    press("C");
    EXPECT_EQ(letterAt(0, 0), "C");
}

TEST_F(AnsweredPlay, AnAnswerAfterTheSceneHasGoneNeverReachesIt) {
    answeredBy();
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    enter(1);
    settle();
    harness.tapNode(scene()->adHintButton);
    // Shows that the request is still pending; had it been answered already, the rest would prove
    // nothing.
    ASSERT_FALSE(JNIMgr::getInstance()->hintRewardCallback.empty());
    // Kept for comparing addresses and not dereferenced once the new scene is in.
    PlayScene* gone = scene();
    enter(1);  // a retry: a new scene of the same stage, before the answer
    ASSERT_NE(scene(), gone);
    EXPECT_TRUE(JNIMgr::getInstance()->hintRewardCallback.empty());
    EXPECT_TRUE(JNIMgr::getInstance()->adClosedCallback.empty());
    harness.runFor(3.0);  // the host answers now
    // These cells belong to the new scene, so a late answer that found its way there would show as
    // a letter.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(letterAt(x, 0), "") << x;
}

TEST_F(AnsweredPlay, ContinueAdvertisementRevealsAWordAndClosesThePopup) {
    answeredBy();
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    enter(1);
    failOnce();
    lge::Node* cont = harness.findByName("FailureContinue");
    ASSERT_NE(cont, nullptr);
    harness.tapNode(cont);
    ASSERT_TRUE(harness.runUntil([&] { return !scene()->failurePopupShown; }, 5.0));
    EXPECT_EQ(harness.findByName("FailurePopup"), nullptr);
    // TEN was the word left to do: revealed, and with it the board is right.
    ASSERT_TRUE(harness.runUntil([&] { return scene()->cleared; }, 5.0));
    EXPECT_EQ(letterAt(2, 1), "E");
    // The whole list is searched, not just its end, because clearing the stage may send events
    // after this one.
    const std::vector<std::string> events = textsSent(*phone, JNIMgr::kIdFireBaseEvent);
    EXPECT_NE(std::find(events.begin(), events.end(),
                        R"({"eventName":"StageItemUse","Hint_Continue":"1"})"),
              events.end());
}

TEST_F(AnsweredPlay, PackBoughtWhileTheShopIsOpenShowsOnTheNextFrame) {
    struct Case {
        const char* name;
        bool cancelled;
        int32_t balanceAfter;
    };
    for (const Case& c : {Case{"bought", false, 15300}, Case{"cancelled", true, 300}}) {
        SCOPED_TRACE(c.name);
        HostBehaviour behaviour;
        behaviour.purchaseCancelled = c.cancelled;
        answeredBy(behaviour);
        // Both copies of the balance start at 300, so the label and the saved file are judged from
        // the same value. The pack adds 15,000: 300 becomes 15,300, and a cancelled purchase
        // leaves 300.
        AppMgr::sharedAppMgr()->liveCoins = 300;
        DataMgr::getInstance()->coin = 300;
        enter(1);
        settle();
        harness.tapNode(scene()->coinPanelButton);
        ASSERT_TRUE(scene()->shopShown);
        harness.tapNode(harness.findByName("ShopPack5"));
        // The store answers later; the frame after its answer shows the new balance.
        ASSERT_EQ(harness.runUntil([] { return AppMgr::sharedAppMgr()->liveCoins != 300; }, 3.0),
                  !c.cancelled);
        harness.frame();
        auto* line = dynamic_cast<lge::Label*>(harness.findByName("ShopCoins"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), c.cancelled ? "300" : "15,300");
        EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, c.balanceAfter);
        harness.tapNode(harness.findByName("ShopClose"));
        EXPECT_TRUE(scene()->acceptsInput());
        EXPECT_NE(lgtest::readFile(harness.writablePath() + "data.json")
                      .find("\"coin\":" + std::to_string(c.balanceAfter)),
                  std::string::npos);
        // GoogleTest calls SetUp once per test, not per loop pass, so the second case needs this
        // reset to avoid starting from what the first left behind.
        lgtest::resetGameState();
        SetUp();
    }
}

TEST_F(AnsweredPlay, TheShopShowsTheStoresPrices) {
    answeredBy();
    // The prices come from this report, and the half second lets them arrive before the shop is
    // opened.
    phone->reportDeviceAtLaunch();
    harness.runFor(0.5);
    enter(1);
    settle();
    harness.tapNode(scene()->coinPanelButton);
    std::vector<std::string> shown;
    // Keeps labels placed directly on the node named "Shop". The dynamic_cast in the filter is
    // what makes the static_cast below valid.
    for (lge::Node* node : harness.findAll([](const lge::Node* n) {
             return dynamic_cast<const lge::Label*>(n) && n->getParent() &&
                    n->getParent()->getName() == "Shop";
         }))
        shown.push_back(static_cast<lge::Label*>(node)->getString());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"$0.99", "$2.99", "$4.99", "$9.99", "$19.99", "$49.99"}));
}

TEST_F(AnsweredPlay, TheThirdClearAsksForAReview) {
    answeredBy();
    // A clear adds one to this count, so 2 becomes 3 with the stage solved next.
    DataMgr::getInstance()->review_cnt = 2;
    solveStageOne();
    ASSERT_TRUE(harness.runUntil([&] { return scene()->reviewShown; }, 5.0));
    harness.runFor(0.3);
    harness.tapNode(harness.findByName("ReviewYes"));
    // Comparing with a one-element list also fails if the request is sent twice.
    EXPECT_EQ(textsSent(*phone, JNIMgr::kIdReview), std::vector<std::string>{JNIMgr::kStoreId});
    EXPECT_EQ(DataMgr::getInstance()->review_cnt_user, 1);
    EXPECT_FALSE(scene()->reviewShown);
    EXPECT_TRUE(scene()->resultButtonsOn);
}

class AnsweredMenu : public menutest::MenuFixture {};

TEST_F(AnsweredMenu, SignInThroughTheGooglePanel) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "sign-in fails" : "signed in");
        HostBehaviour behaviour;
        behaviour.signInFails = fails;
        auto phone = makeHost(harness.writablePath(), behaviour);
        // Stored before enter(), so the menu is built with progress already there.
        savedProgress(12);
        enter();
        harness.runFor(0.5);
        harness.tapNode(harness.findByName("Google"));
        ASSERT_NE(harness.findByName("GooglePanel"), nullptr);
        harness.runFor(0.3);
        harness.tapNode(harness.findByName("SignItem"));
        harness.runFor(1.5);
        EXPECT_EQ(JNIMgr::getInstance()->signedIn, !fails);
        EXPECT_EQ(AppMgr::sharedAppMgr()->signedIn, !fails);
        // The callback is used up on failure as well as success, unlike the reward callback of an
        // advertisement closed early, which stays set.
        EXPECT_TRUE(JNIMgr::getInstance()->signInCallback.empty());
        // Left to its scope, the host would outlive both the state reset and the new SetUp.
        phone.reset();
        lgtest::resetGameState();
        SetUp();
    }
}

}  // namespace
