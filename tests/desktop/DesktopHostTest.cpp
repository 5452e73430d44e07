// The desktop's stand-in for the phone's Java side: what it answers, when, and its switches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/InProcessHost.h"
#include "engine/runtime/Director.h"
#include "tests/support/GameReset.h"
#include "tests/support/SceneHarness.h"

namespace {

// Drives the desktop host through real frames and looks at the game state its answers leave
// behind. The host is not made in SetUp, because a test may first have to change the options it is
// built from.
class Host : public ::testing::Test {
  protected:
    void SetUp() override {
        options.saveDir = harness.writablePath();
        options.language = "en";
    }
    DesktopHost& start() {
        host.reset();  // the old one lets go of the Java side first
        host = std::make_unique<DesktopHost>(options);
        return *host;
    }
    // Requests to the Java side share one method and are told apart by their first argument. This
    // counts those recorded by the current host, so start() must have run before.
    int sent(int id) const {
        int count = 0;
        for (const lge::JniCall& call :
             host->host().callsTo(JNIMgr::kJavaClass, JNIMgr::kJavaMethod))
            if (call.args[0].asInt() == id) ++count;
        return count;
    }

    // Members are destroyed in reverse order, so the host goes first, while the harness it was
    // running on still exists.
    lgtest::SceneHarness harness;
    DesktopOptions options;
    std::unique_ptr<DesktopHost> host;
};

// Each case sets its switches before the host is built, sends its request, and is checked once the
// answers have had time to arrive.
TEST_F(Host, AnswersComeLaterAndFollowTheSwitches) {
    struct Outcome {
        int fired = 0;
        bool value = false;
    };
    struct Case {
        const char* name;
        std::function<void(HostBehaviour&)> behave;
        std::function<void(Outcome&)> request;
        std::function<void(const Outcome&)> check;
    };
    // The cases capture this variable by reference. It is set again after each reset in the loop
    // below, so they reach the current AppMgr and not the one from before.
    AppMgr* app = AppMgr::sharedAppMgr();
    // The callback is set after the request has gone out, which works only because the host never
    // answers inside the request. It keeps a reference to the outcome, so that object must outlive
    // the frames that follow.
    const auto waitFor = [](OneShotCallback& callback, Outcome& out) {
        callback.set(nullptr, [&out](bool value) {
            ++out.fired;
            out.value = value;
        });
    };
    const Case cases[] = {
        {"advertisement watched, then closed", [](HostBehaviour&) {},
         [&](Outcome& out) {
             app->rewardAdPurpose = JNIMgr::kPurposeHint;
             JNIMgr::SendRewardAd();
             waitFor(JNIMgr::getInstance()->hintRewardCallback, out);
         },
         [&](const Outcome& out) {
             // The callback and the three flags are separate results of one advertisement: the
             // hint is earned, the screen is closed, and another advertisement is ready to be
             // shown.
             EXPECT_EQ(out.fired, 1);
             EXPECT_TRUE(app->hintRewardEarned && app->adClosed && app->rewardAdAvailable);
         }},
        {"advertisement closed early", [](HostBehaviour& b) { b.adClosedEarly = true; },
         [&](Outcome& out) {
             app->rewardAdPurpose = JNIMgr::kPurposeHint;
             JNIMgr::SendRewardAd();
             waitFor(JNIMgr::getInstance()->hintRewardCallback, out);
         },
         [&](const Outcome& out) {
             // Closing early does not call back with false: the callback stays unfired, and the
             // close is seen through adClosed alone. A refused reward or a failed sign-in does
             // fire, with false.
             EXPECT_EQ(out.fired, 0);
             EXPECT_TRUE(app->adClosed);
             EXPECT_FALSE(app->hintRewardEarned);
         }},
        {"pack bought", [](HostBehaviour&) {},
         [&](Outcome&) {
             app->liveCoins = 10;
             JNIMgr::SendCharge(5);
         },
         [&](const Outcome&) {
             // Pack 5 adds 15000 coins to the 10 set before the request. The live amount and the
             // amount in DataMgr must agree, so the purchase also reaches the data that gets
             // saved.
             EXPECT_EQ(app->liveCoins, 15010);
             EXPECT_EQ(DataMgr::getInstance()->coin, 15010);
         }},
        {"purchase cancelled", [](HostBehaviour& b) { b.purchaseCancelled = true; },
         [&](Outcome&) {
             app->liveCoins = 10;
             JNIMgr::SendCharge(5);
         },
         [&](const Outcome&) {
             EXPECT_EQ(app->liveCoins, 10);
             EXPECT_FALSE(app->purchaseDone);
         }},
        {"reward granted", [](HostBehaviour& b) { b.rewardAmount = 250; },
         [&](Outcome& out) {
             JNIMgr::SendReward();
             waitFor(JNIMgr::getInstance()->rewardCoinsCallback, out);
         },
         [&](const Outcome& out) {
             EXPECT_EQ(out.fired, 1);
             EXPECT_TRUE(out.value);
             EXPECT_EQ(app->lastRewardAmount, 250);
         }},
        {"reward refused", [](HostBehaviour& b) { b.rewardRefused = true; },
         [&](Outcome& out) {
             JNIMgr::SendReward();
             waitFor(JNIMgr::getInstance()->rewardCoinsCallback, out);
         },
         [&](const Outcome& out) {
             EXPECT_EQ(out.fired, 1);
             EXPECT_FALSE(out.value);
             EXPECT_FALSE(app->rewardGranted);
         }},
        {"signed in", [](HostBehaviour&) {},
         [&](Outcome& out) {
             JNIMgr::SendSignIn();
             waitFor(JNIMgr::getInstance()->signInCallback, out);
         },
         [&](const Outcome& out) {
             EXPECT_TRUE(out.fired == 1 && out.value);
             EXPECT_TRUE(JNIMgr::getInstance()->signedIn);
         }},
        {"sign-in fails", [](HostBehaviour& b) { b.signInFails = true; },
         [&](Outcome& out) {
             JNIMgr::SendSignIn();
             waitFor(JNIMgr::getInstance()->signInCallback, out);
         },
         [&](const Outcome& out) { EXPECT_TRUE(out.fired == 1 && !out.value); }},
        {"silent: nothing comes back", [](HostBehaviour& b) { b.silent = true; },
         [&](Outcome& out) {
             // Four different requests go out in a row and none may leave a trace. The game also
             // stays unpaused after the full-screen request, so the pause comes from the host's
             // answer and not from sending it.
             app->liveCoins = 10;
             JNIMgr::SendRewardAd();
             waitFor(JNIMgr::getInstance()->hintRewardCallback, out);
             JNIMgr::SendCharge(0);
             JNIMgr::SendSignIn();
             JNIMgr::SendFullAd();
         },
         [&](const Outcome& out) {
             EXPECT_EQ(out.fired, 0);
             EXPECT_FALSE(app->adClosed);
             EXPECT_EQ(app->liveCoins, 10);
             EXPECT_FALSE(lge::Director::getInstance()->isPaused());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lgtest::resetGameState();
        app = AppMgr::sharedAppMgr();
        // Back to the defaults first, or a switch from an earlier case would stay on and, for
        // example, silence the ones after it.
        options.host = HostBehaviour();
        c.behave(options.host);
        start();
        Outcome out;
        c.request(out);
        harness.frame();  // never inside the request, nor in the frame right after it
        EXPECT_EQ(out.fired, 0);
        // Long enough for the slowest answer in the table. The cases that expect nothing need the
        // wait just as much, because a late answer would otherwise go unseen.
        harness.runFrames(150);
        c.check(out);
    }
}

// The pause must arrive within the first three frames and be over after 70 more. Frames go on
// being run while the game is paused, and the host counts on that to end the advertisement.
TEST_F(Host, FullScreenAdvertisementPausesAndResumesTheGame) {
    start();
    JNIMgr::SendFullAd();
    harness.runFrames(3);
    EXPECT_TRUE(lge::Director::getInstance()->isPaused());
    harness.runFrames(70);
    EXPECT_FALSE(lge::Director::getInstance()->isPaused());
    EXPECT_EQ(sent(JNIMgr::kIdFireBaseEvent), 1);  // the interstitial impression
}

TEST_F(Host, BannerCountsAnImpressionOnlyWhenItAppears) {
    start();
    // Three requests in a row bring up one banner, and the two made while it is already wanted add
    // no impression.
    for (int i = 0; i < 3; ++i) JNIMgr::SendShowBarAd();
    harness.runFrames(10);
    // The frames before this let the first banner appear. Hiding it and asking again then makes a
    // second appearance, which counts anew.
    JNIMgr::SendHideBarAd();
    JNIMgr::SendShowBarAd();
    JNIMgr::SendShowMidAd();
    harness.runFrames(10);
    // Two banners and one middle advertisement appeared.
    EXPECT_EQ(sent(JNIMgr::kIdFireBaseEvent), 3);
}

TEST_F(Host, LaunchBringsPricesAnAdvertisementAndTheCloudCopy) {
    AppMgr* app = AppMgr::sharedAppMgr();
    StageSolver* solver = app->getStageSolver();
    DataMgr* data = DataMgr::getInstance();
    solver->loadIngameData_json();
    // The local save must exist before launch, because the cloud copy is compared with it. Its
    // savecount of 0 loses to the 9 in the copy below.
    solver->loadUserData_json();  // first run: savecount 0
    const std::string cloud =
        R"({"year":2026,"month":2,"day":3,"hour":4,"min":5,"second":6,"level":9,"coin":777,)"
        R"("savecount":9,"freehint":2,"review_cnt_user":0})";
    // Has to be on disk before the launch is reported, since the host serves its cloud copy from
    // this file.
    lgtest::writeFile(harness.writablePath() + DesktopHost::kCloudSaveFile, cloud);

    start().reportDeviceAtLaunch();
    // Checked before a single frame has run: the language is known as soon as the launch call
    // returns, while prices, advertisement and cloud copy come with the frames after it.
    EXPECT_EQ(app->languageIndex, StageSolver::kEnglishLanguageId);
    harness.runFrames(80);
    EXPECT_EQ(app->priceList,
              (std::vector<std::string>{"$0.99", "$2.99", "$4.99", "$9.99", "$19.99", "$49.99"}));
    EXPECT_TRUE(app->rewardAdAvailable);
    // The copy was higher, so it was adopted; the sync then asked for the cloud save, and the
    // host confirmed it with 'F'.
    EXPECT_EQ(data->level, 9);
    EXPECT_EQ(app->liveCoins, 777);
    EXPECT_EQ(sent(JNIMgr::kIdCloudLoad), 1);
    EXPECT_TRUE(data->firebaseread);

    // Going to the background uploads the save as it stands, and the host keeps it.
    data->level = 10;
    data->savecount = 10;
    // The upload takes the save file as written, so the new level must reach the disk before the
    // game goes to the background. The two files are then compared as whole texts.
    solver->saveUserData_json();
    host->goToBackground();
    EXPECT_EQ(lgtest::readFile(host->cloudSavePath()),
              lgtest::readFile(harness.writablePath() + "data.json"));
}

}  // namespace
