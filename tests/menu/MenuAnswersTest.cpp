// What the Java side answers to the menu: reward coins, the rewarded advertisement, sign-in,
// purchases, including answers that arrive after the panel or the menu has gone.
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/support/MenuFixture.h"

namespace {

using menutest::MenuFixture;
using Popup = LevelScene::Popup;

// Checks how the menu takes answers from the Java side. A test saves progress, enters the menu,
// taps nodes by name and passes a message to JNIMgr. The first byte tells the kind: 'w' reward
// coins, 'y' an advertisement's reward, 'x' its closing, 'p' sign-in, 'z' a purchase. Effects are
// then read from labels, AppMgr, the save file and the recorded requests, usually after a frame or
// a short run. These constants are the ids those requests are looked up by.
constexpr int kSignIn = 40;
constexpr int kReward = 53;
constexpr int kAchievementRecode = 78;
constexpr int kRewardAd = 85;

void answer(const JNIMgr::Message& message) {
    JNIMgr::getInstance()->ReceiveInterMsg(message);
}
// Packs the amount behind the letter, highest byte first: 300 becomes 0, 0, 1, 44 and -1 becomes
// four bytes of 255. The cast to unsigned comes first so that the shifts work on plain bits,
// whatever the sign.
JNIMgr::Message rewardCoins(int32_t amount) {
    const auto u = static_cast<uint32_t>(amount);
    return {'w', static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
}

class MenuAnswers : public MenuFixture {
  protected:
    // Gives null when the name is missing or is not a button. The tests use the result directly,
    // so the node must exist at that point.
    lge::Button* button(const char* name) const {
        return dynamic_cast<lge::Button*>(harness.findByName(name));
    }
    // A missing, hidden or non-label node reads as "(none)", so a comparison fails with a readable
    // text instead of going through a null pointer.
    std::string text(const char* name) const {
        const auto* label = dynamic_cast<const lge::Label*>(harness.findVisibleByName(name));
        return label ? label->getString() : "(none)";
    }
    // Searches the save file as text, so it relies on the writer putting no space after the colon.
    bool savedCoins(int coins) const {
        return lgtest::readFile(harness.writablePath() + "data.json")
                   .find("\"coin\":" + std::to_string(coins)) != std::string::npos;
    }
    // Takes the first number of each request, the achievement's id, in the order they were sent.
    std::vector<int> achievementsReported() const {
        std::vector<int> ids;
        for (const std::vector<int>& r : requests(kAchievementRecode)) ids.push_back(r[0]);
        return ids;
    }
};

TEST_F(MenuAnswers, AGrantedRewardShowsItsAmountAndARefusalAsksToGetInTouch) {
    struct Case {
        int32_t amount;
        bool granted;
    };
    // Zero and negative amounts are both refusals: they leave the 300 saved coins alone, where the
    // granted 300 makes 600.
    for (const Case& c : {Case{300, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.amount);
        savedProgress(3);
        LevelScene* scene = enter();
        tapNamed("Options");
        tapNamed("RewardEntry");
        EXPECT_EQ(requests(kReward).size(), 1u);
        // The entry stays disabled while its request is unanswered, and is enabled again once the
        // popup is closed.
        EXPECT_FALSE(button("RewardEntry")->isEnabled());
        answer(rewardCoins(c.amount));
        harness.frame();
        ASSERT_EQ(scene->popup(), Popup::Reward);
        const int coins = c.granted ? 300 + c.amount : 300;
        EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, coins);
        if (c.granted) {
            EXPECT_EQ(text("RewardAmount"), "300");
            EXPECT_TRUE(savedCoins(coins));
            EXPECT_EQ(text("Coins"), "600");
        } else {
            EXPECT_EQ(text("RewardInquiry"), "Please contact us.");
        }
        // The panel under the popup does not react.
        tapNamed("Social");
        EXPECT_EQ(requests(JNIMgr::kIdYoutube).size(), 0u);
        tapNamed("RewardOk");
        EXPECT_EQ(scene->popup(), Popup::Options);
        EXPECT_TRUE(button("RewardEntry")->isEnabled());
        // The cases share one host, so without this the next round would count this round's
        // request as well.
        host->clearCalls();
    }
}

// The amount stands inside the popup's gold pill (x 246 to 472 on the screen, measured on
// "main/popup_daily.webp"), however many digits the Java side grants. The popup is built from
// the shipped pictures and font: the fixture's stand-in font is far narrower.
TEST_F(MenuAnswers, AGrantedAmountStaysInsideItsPill) {
    lge::FileUtils& files = lge::FileUtils::getInstance();
    const std::string fixtureRoot = files.getDataRoot();
    // The last amount is the largest an int32_t holds, so no grant can have more digits.
    for (const int32_t amount : {300, 15000, 2147483647}) {
        SCOPED_TRACE(amount);
        savedProgress(3);
        enter();
        tapNamed("Options");
        tapNamed("RewardEntry");
        // The answer and the frame after it build the popup, so the shipped assets need to be the
        // root just for these steps.
        files.setDataRoot(std::string(LG_SOURCE_DIR) + "/assets");
        answer(rewardCoins(amount));
        harness.frame();
        // Put back before the first assertion that can leave the test, so a failure does not pass
        // the shipped root on to later tests.
        files.setDataRoot(fixtureRoot);
        auto* label = dynamic_cast<lge::Label*>(harness.findByName("RewardAmount"));
        ASSERT_NE(label, nullptr);
        // Half the width as drawn, scale included. A label centred on x 360 has 112 to spare on
        // the right (472 - 360) and 114 on the left (360 - 246).
        const float half = label->getContentSize().width * label->getScaleX() * 0.5f;
        EXPECT_GE(label->getPositionX() - half, 246.0f);
        EXPECT_LE(label->getPositionX() + half, 472.0f);
        // A short amount must stay at its normal place and full size; only longer ones may be
        // shrunk or moved to fit.
        if (amount < 1000) {
            EXPECT_FLOAT_EQ(label->getPositionX(), 360.0f);
            EXPECT_FLOAT_EQ(label->getScaleX(), 1.0f);
        }
        tapNamed("RewardOk");
        host->clearCalls();
    }
}

TEST_F(MenuAnswers, BackOnTheRewardPopupGoesBackToAFreshOptionsPanel) {
    savedProgress(3);
    LevelScene* scene = enter();
    tapNamed("Options");
    tapNamed("RewardEntry");
    answer(rewardCoins(50));
    harness.frame();
    ASSERT_EQ(scene->popup(), Popup::Reward);
    // Back has to do the same as the popup's OK button: the popup goes, and the options panel
    // returns with the entry enabled, although the request had disabled it.
    harness.pressBack();
    EXPECT_EQ(scene->popup(), Popup::Options);
    EXPECT_EQ(harness.findByName("RewardPopup"), nullptr);
    EXPECT_TRUE(button("RewardEntry")->isEnabled());
}

TEST_F(MenuAnswers, ARewardAnsweredAfterThePanelClosedIsSavedWithoutAPopup) {
    savedProgress(3);
    LevelScene* scene = enter();
    tapNamed("Options");
    tapNamed("RewardEntry");
    // Closing the panel before the answer leaves no place for the popup, but the coins must still
    // arrive: 300 + 120 = 420 in memory, in the file and on the menu.
    tapNamed("OptionsClose");
    answer(rewardCoins(120));
    // Runs for a while rather than one frame, so a popup that opened late would be noticed too.
    harness.runFor(0.2);
    EXPECT_EQ(scene->popup(), Popup::None);
    EXPECT_EQ(harness.findByName("RewardPopup"), nullptr);
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 420);
    EXPECT_TRUE(savedCoins(420));
    EXPECT_EQ(text("Coins"), "420");
}

TEST_F(MenuAnswers, TheRewardedAdvertisementGivesThirtyCoinsAndComesBackWhenClosed) {
    savedProgress(3);
    // Set before entering, as the button is expected to be enabled as soon as the menu is up.
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    LevelScene* scene = enter();
    ASSERT_TRUE(scene->adRewardButton->isEnabled());
    tapNamed("AdReward");
    EXPECT_EQ(requests(kRewardAd).size(), 1u);
    EXPECT_EQ(AppMgr::sharedAppMgr()->rewardAdPurpose, 0);
    EXPECT_FALSE(scene->adRewardButton->isEnabled());
    // The reward and the closing are separate answers. This one adds the 30 coins but leaves the
    // button disabled; the 'x' below enables it.
    answer({'y'});
    harness.frame();
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 330);
    EXPECT_TRUE(savedCoins(330));
    EXPECT_EQ(text("Coins"), "330");
    EXPECT_FALSE(scene->adRewardButton->isEnabled());
    answer({'x'});
    harness.frame();
    EXPECT_TRUE(scene->adRewardButton->isEnabled());
}

TEST_F(MenuAnswers, AnAdvertisementNotWatchedGivesNothing) {
    savedProgress(3);
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    LevelScene* scene = enter();
    tapNamed("AdReward");
    // A closing with no 'y' before it means the reward was not earned: the balance stays at 300,
    // yet the button must come back.
    answer({'x'});
    harness.frame();
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 300);
    EXPECT_TRUE(scene->adRewardButton->isEnabled());
}

TEST_F(MenuAnswers, AnswersAfterTheMenuHasGoneNeverReachIt) {
    savedProgress(3);
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    enter();
    tapNamed("AdReward");
    tapNamed("Options");
    tapNamed("RewardEntry");
    tapNamed("OptionsClose");
    tapNamed("Google");
    harness.tapNode(harness.findVisibleByName("SignItem"));
    JNIMgr* bridge = JNIMgr::getInstance();
    // Makes sure all three callbacks are waiting; otherwise finding them empty after the menu has
    // gone would prove nothing.
    ASSERT_FALSE(bridge->menuRewardCallback.empty());
    ASSERT_FALSE(bridge->rewardCoinsCallback.empty());
    ASSERT_FALSE(bridge->signInCallback.empty());

    // Off to a stage: the menu is destroyed with the fade.
    tapNamed("GoogleClose");
    harness.tap(centreOf(stageButton(4)));
    ASSERT_TRUE(reachPlay());
    EXPECT_TRUE(bridge->menuRewardCallback.empty());
    EXPECT_TRUE(bridge->rewardCoinsCallback.empty());
    EXPECT_TRUE(bridge->signInCallback.empty());

    // The coins the answers carry still count (the bridge credits them).
    answer({'y'});
    answer(rewardCoins(40));
    answer({'p', 1});
    harness.runFor(0.5);
    // This is the saved 300 plus the 40 carried by the reward message. The 'y' carries no amount,
    // and the 30 coins it brings while the menu is open are not added here.
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 340);
    // The sign-in succeeded, but the callback that would have reported achievements went with the
    // menu.
    EXPECT_TRUE(achievementsReported().empty());
}

TEST_F(MenuAnswers, ASignInReReportsTheAchievementsTheProgressEarned) {
    savedProgress(10);
    LevelScene* scene = enter();
    tapNamed("Google");
    lge::MenuItemSprite* item = scene->signItem;
    ASSERT_NE(item, nullptr);
    harness.tapNode(item);
    EXPECT_EQ(requests(kSignIn).size(), 1u);
    // The second byte is the outcome, 1 for signed in and 0 for failed. The reports follow after a
    // delay, so the list is still empty right after the answer and filled 0.25 seconds later.
    answer({'p', 1});
    EXPECT_TRUE(achievementsReported().empty());  // a moment later
    harness.runFor(0.25);
    EXPECT_EQ(achievementsReported(), (std::vector<int>{0, 1}));
    // Reads the item from the scene again instead of using the earlier pointer, so the check holds
    // even if the sign-in replaced it.
    const auto* shown = dynamic_cast<const lge::Sprite*>(scene->signItem->getNormalImage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPictureName(), "main/side/en/slide_signout.webp");
}

TEST_F(MenuAnswers, AFailedSignInReportsNothingAndOffersSigningInAgain) {
    savedProgress(10);
    LevelScene* scene = enter();
    tapNamed("Google");
    harness.tapNode(scene->signItem);
    answer({'p', 0});
    harness.runFor(0.25);
    // Level 10 has earned two achievements, so an empty list here comes from the failed sign-in
    // and not from a lack of progress.
    EXPECT_TRUE(achievementsReported().empty());
    const auto* shown = dynamic_cast<const lge::Sprite*>(scene->signItem->getNormalImage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPictureName(), "main/side/en/slide_signin.webp");
}

TEST_F(MenuAnswers, ASignInAnsweredAfterThePanelClosedStillReports) {
    savedProgress(100);
    LevelScene* scene = enter();
    tapNamed("Google");
    harness.tapNode(scene->signItem);
    // Closing the panel must not drop the waiting callback, unlike leaving the menu, which clears
    // it.
    tapNamed("GoogleClose");
    answer({'p', 1});
    harness.runFor(0.25);
    EXPECT_EQ(achievementsReported(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scene->popup(), Popup::None);
}

TEST_F(MenuAnswers, TheBoardsAndAchievementsEntriesWaitForASignInOnlyWhenSignedOut) {
    struct Case {
        const char* entry;
        int id;
        bool signedIn;
        bool waits;
    };
    const Case cases[] = {{"Leaderboards", JNIMgr::kIdLeaderboards, false, true},
                          {"Achievements", JNIMgr::kIdAchievements, false, true},
                          {"Leaderboards", JNIMgr::kIdLeaderboards, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.signedIn ? " signed in" : ""));
        savedProgress(10);
        enter();
        JNIMgr* bridge = JNIMgr::getInstance();
        bridge->signedIn = c.signedIn;
        // Cleared before the tap, so whether it is set afterwards depends on this entry alone and
        // not on an earlier case.
        bridge->signInCallback.clear();
        host->clearCalls();
        tapNamed("Google");
        tapNamed(c.entry);
        EXPECT_EQ(requests(c.id).size(), 1u);
        // The request goes out in every case; only a signed-out player also leaves a callback
        // waiting for the sign-in.
        EXPECT_EQ(!bridge->signInCallback.empty(), c.waits);
        if (c.waits) {
            // Signing in from the Java side's own screen re-reports the achievements too.
            answer({'p', 1});
            harness.runFor(0.25);
            EXPECT_EQ(achievementsReported(), (std::vector<int>{0, 1}));
        }
        tapNamed("GoogleClose");
    }
}

TEST_F(MenuAnswers, AchievementsFollowTheThresholds) {
    struct Case {
        int level;
        std::vector<int> ids;
    };
    // The levels sit on and around the thresholds: 9 still has only the first achievement and 10
    // adds the second, 999 has five and 1000 adds the sixth. At 3000 nothing more is added.
    const Case cases[] = {{0, {}},
                          {1, {0}},
                          {9, {0}},
                          {10, {0, 1}},
                          {299, {0, 1, 2}},
                          {999, {0, 1, 2, 3, 4}},
                          {1000, {0, 1, 2, 3, 4, 5}},
                          {3000, {0, 1, 2, 3, 4, 5}}};
    savedProgress(0);
    LevelScene* scene = enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each check reports everything earned so far, not just what is new: levels 1 and 9 both
        // send id 0. The list must therefore start empty for each level.
        host->clearCalls();
        AppMgr::sharedAppMgr()->liveLevel = c.level;
        scene->checkAchieve();
        EXPECT_EQ(achievementsReported(), c.ids);
        for (const std::vector<int>& r : requests(kAchievementRecode)) EXPECT_EQ(r[1], 0);
    }
}

TEST_F(MenuAnswers, APurchaseReportedWhileTheShopIsOpenShowsOnTheNextFrame) {
    savedProgress(3);
    LevelScene* scene = enter();
    tapNamed("CoinPlus");
    tapNamed("ShopPack5");
    // The second byte is the pack. Pack 5 adds 15,000 to the saved 300, and pack 0 further down
    // adds 300 to make 15,600. Labels group the digits with a comma, while the file holds the
    // plain number.
    answer({'z', 5});
    harness.frame();
    EXPECT_EQ(text("ShopCoins"), "15,300");
    EXPECT_EQ(text("Coins"), "15,300");
    EXPECT_TRUE(savedCoins(15300));
    // A purchase reported after the shop closed still counts.
    tapNamed("ShopClose");
    answer({'z', 0});
    harness.frame();
    EXPECT_EQ(text("Coins"), "15,600");
    EXPECT_EQ(scene->popup(), Popup::None);
}

}  // namespace
