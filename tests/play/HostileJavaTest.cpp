// A hostile Java side against the play scene: every code letter with every payload length,
// extreme amounts and pack numbers, and the same again after the scene that asked has gone.
#include <climits>
#include <string>
#include <vector>

#include "PlayTestUtil.h"
#include "bridge/JNIMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/Director.h"
#include "tests/support/GameReset.h"

namespace {

using playtest::PlayFixture;
using Message = JNIMgr::Message;

class HostileJava : public PlayFixture {
  protected:
    // The coins and the progress as the player owns them, checked after every message.
    void expectOwnedValuesSound(const std::string& what) {
        AppMgr* app = AppMgr::sharedAppMgr();
        DataMgr* data = DataMgr::getInstance();
        ASSERT_GE(app->liveCoins, 0) << what;
        ASSERT_GE(data->coin, 0) << what;
        ASSERT_EQ(data->level, kLevel) << what;
        ASSERT_EQ(app->liveLevel, kLevel) << what;
    }

    // Sends every code byte with payloads of 0 to 8 bytes of each filler, a frame now and
    // then, under every rewarded-ad purpose. Returns how many messages the listener heard.
    size_t sendEverything(const std::string& phase) {
        JNIMgr* bridge = JNIMgr::getInstance();
        const uint8_t fillers[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
        size_t sent = 0;
        for (int code = 0; code <= 0xFF; ++code) {
            for (size_t length = 0; length <= 8; ++length) {
                for (uint8_t filler : fillers) {
                    AppMgr::sharedAppMgr()->rewardAdPurpose = filler % 5;
                    Message message(1 + length, filler);
                    message[0] = static_cast<uint8_t>(code);
                    bridge->ReceiveInterMsg(message);
                    ++sent;
                    expectOwnedValuesSound(phase + ": code " + std::to_string(code) + ", length " +
                                           std::to_string(length) + ", filler " +
                                           std::to_string(filler));
                    if (HasFatalFailure()) return sent;
                    if (sent % 97 == 0) harness.frame();
                }
            }
        }
        lge::Director::getInstance()->resume();  // 'A' with 0 paused it
        harness.runFor(1.0);
        return sent;
    }

    static constexpr int kLevel = 7;
};

TEST_F(HostileJava, EveryCodeAndPayloadLengthKeepsWhatThePlayerOwns) {
    DataMgr* data = DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    data->level = app->liveLevel = kLevel;
    data->coin = app->liveCoins = 100;
    app->rewardAdAvailable = true;
    PlayScene* first = enter(1);
    ASSERT_NE(first, nullptr);
    // The scene waits for the advertised hint, as after a tap on its button.
    harness.tapNode(first->adHintButton);
    const size_t whileAsked = sendEverything("scene on screen");
    ASSERT_FALSE(HasFatalFailure());

    PlayScene* second = enter(2);  // the first scene is gone; its answers may still come
    ASSERT_NE(second, first);
    const size_t afterGone = sendEverything("scene replaced");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(whileAsked, 256u * 9u * 5u);
    EXPECT_EQ(afterGone, whileAsked);
    EXPECT_NE(scene(), nullptr);

    // Whatever was saved on the way is a sound save of what the player had.
    const int32_t coins = data->coin;
    lgtest::resetGameState();
    lge::FileUtils::getInstance().setWritablePath(harness.writablePath());
    AppMgr::sharedAppMgr()->getStageSolver()->loadUserData_json();
    EXPECT_EQ(DataMgr::getInstance()->coin, coins);
    EXPECT_EQ(DataMgr::getInstance()->level, kLevel);
}

TEST_F(HostileJava, ExtremeAmountsAndEveryPackNumber) {
    JNIMgr* bridge = JNIMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    DataMgr* data = DataMgr::getInstance();
    enter(1);
    // Rewards: the largest amount, twice, stops at the largest balance; the most negative and
    // zero are refused.
    struct Reward {
        std::vector<uint8_t> amount;
        int32_t before, after;
    };
    const Reward rewards[] = {{{0x7F, 0xFF, 0xFF, 0xFF}, INT32_MAX - 5, INT32_MAX},
                              {{0x7F, 0xFF, 0xFF, 0xFF}, INT32_MAX, INT32_MAX},
                              {{0x80, 0x00, 0x00, 0x00}, 100, 100},
                              {{0x00, 0x00, 0x00, 0x00}, 100, 100},
                              {{0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF}, 100, 101}};
    for (const Reward& r : rewards) {
        app->liveCoins = data->coin = r.before;
        Message message{'w'};
        message.insert(message.end(), r.amount.begin(), r.amount.end());
        bridge->ReceiveInterMsg(message);
        EXPECT_EQ(app->liveCoins, r.after) << r.before;
        EXPECT_EQ(data->coin, r.after) << r.before;
    }
    // Packs: only 0..5 exist; every other byte credits nothing, a full balance stays full.
    for (int pack = 0; pack <= 0xFF; ++pack) {
        const int32_t before = pack % 2 ? INT32_MAX - 1 : 100;
        app->liveCoins = data->coin = before;
        bridge->ReceiveInterMsg({'z', static_cast<uint8_t>(pack)});
        const bool known = pack < static_cast<int>(AppMgr::kCoinPacks.size());
        const int64_t credited =
            known ? static_cast<int64_t>(before) + AppMgr::kCoinPacks[static_cast<size_t>(pack)]
                  : before;
        EXPECT_EQ(app->liveCoins, std::min<int64_t>(credited, INT32_MAX)) << pack;
        EXPECT_EQ(data->coin, app->liveCoins) << pack;
    }
    harness.runFor(0.5);
    EXPECT_NE(scene(), nullptr);
}

}  // namespace
