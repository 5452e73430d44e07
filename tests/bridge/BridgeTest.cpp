// The Java bridge: requests as the Java side sees them, every answer and its effects.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "bridge/AnalyticsDocument.h"
#include "bridge/JNIMgr.h"
#include "bridge/JavaEntryPoints.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Ref.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/SceneHarness.h"

namespace {

using Message = JNIMgr::Message;

// Builds a message as the Java side sends it: the code byte first, then the payload, so msg('w',
// {0, 0, 1}) is four bytes long. The braces around the code matter: they make a one-element
// vector, while parentheses, as in Message(40, 9) further down, would read the first number as a
// count.
Message msg(char code, std::vector<uint8_t> payload = {}) {
    Message m{static_cast<uint8_t>(code)};
    m.insert(m.end(), payload.begin(), payload.end());
    return m;
}

// Each test gets its own in-process host that records the requests to Java, plus plain pointers to
// the managers it inspects. The pointers are fetched once in SetUp, so a test that calls
// JNIMgr::resetInstance() must fetch the bridge again before using it.
class Bridge : public ::testing::Test {
  protected:
    // The backend is installed before the bridge is fetched, so that whatever the bridge sends is
    // recorded by this test's host.
    void SetUp() override {
        host = std::make_shared<lge::InProcessHost>();
        lge::Jni::setBackend(host);
        app = AppMgr::sharedAppMgr();
        data = DataMgr::getInstance();
        solver = app->getStageSolver();
        bridge = JNIMgr::getInstance();
    }

    // The requests that reached the Java side, as (id, text or first number).
    std::vector<lge::JniCall> requests() const {
        // The record grows over the whole test. A test that runs a table of cases has to call
        // clearCalls() between them, or earlier requests show up in later comparisons.
        return host->callsTo(JNIMgr::kJavaClass, JNIMgr::kJavaMethod);
    }
    // Matches only calls with exactly two arguments, an id and a text. The four-number requests of
    // the leaderboard and achievement forms are passed over, and asString() is reached only once
    // the id has matched.
    std::vector<std::string> textsSentWith(int id) const {
        std::vector<std::string> texts;
        for (const lge::JniCall& call : requests())
            if (call.args.size() == 2 && call.args[0].asInt() == id)
                texts.push_back(call.args[1].asString());
        return texts;
    }
    // Unlike textsSentWith(), this accepts a call with any number of arguments after the id, so it
    // also counts requests that carry no text.
    int countSent(int id) const {
        int count = 0;
        for (const lge::JniCall& call : requests())
            if (!call.args.empty() && call.args[0].asInt() == id) ++count;
        return count;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    lgtest::SceneHarness harness;
    std::shared_ptr<lge::InProcessHost> host;
    AppMgr* app = nullptr;
    DataMgr* data = nullptr;
    StageSolver* solver = nullptr;
    // Not owned. It dangles after JNIMgr::resetInstance() until it is fetched again.
    JNIMgr* bridge = nullptr;
};

// ---- analytics ---------------------------------------------------------------------------

TEST_F(Bridge, AnalyticsDocumentsGoOutWithId44) {
    // Each case wraps its call in a function because the overloads under test take different
    // arguments: a list, one, two or three texts, or none.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* expected;
    };
    // For StageItemUse the first text selects the parameter's name and the second is its value:
    // "1" and "30" give Hint_AD 30, while "3" selects no name and leaves the event name alone. The
    // expected documents are raw strings, so in the escaping case the backslashes are characters
    // of the output: a quote, a backslash and a line feed each leave as a two-character escape.
    const Case cases[] = {
        {"stage enter, list form",
         [] { JNIMgr::SendFireBaseEvent(0, std::vector<std::string>{"7"}); },
         R"({"eventName":"StageEnter","StageNo":"7"})"},
        {"hint by advertisement",
         [] { JNIMgr::SendFireBaseEvent(fbeventType_StageItemUse, "1", "30"); },
         R"({"eventName":"StageItemUse","Hint_AD":"30"})"},
        {"coin hint", [] { JNIMgr::SendFireBaseEvent(fbeventType_StageItemUse, "0", "12"); },
         R"({"eventName":"StageItemUse","Hint_Gold":"12"})"},
        {"continue reveal", [] { JNIMgr::SendFireBaseEvent(fbeventType_StageItemUse, "2", "5"); },
         R"({"eventName":"StageItemUse","Hint_Continue":"5"})"},
        {"unknown item names nothing",
         [] { JNIMgr::SendFireBaseEvent(fbeventType_StageItemUse, "3", "5"); },
         R"({"eventName":"StageItemUse"})"},
        {"two texts padded, no parameter", [] { JNIMgr::SendFireBaseEvent(9, "5", "x"); },
         R"({"eventName":"custom_ad_click"})"},
        {"three-text form", [] { JNIMgr::SendFireBaseEvent(1, "3", "", ""); },
         R"({"eventName":"StageResult","StageSuccess":"3"})"},
        {"escaped text", [] { JNIMgr::SendFireBaseEvent(0, "a\"b\\c\n"); },
         R"({"eventName":"StageEnter","StageNo":"a\"b\\c\n"})"},
        {"parameterless form: the name alone", [] { JNIMgr::SendFireBaseEvent(7); },
         R"({"eventName":"Rewarded_Complete"})"},
    };
    for (const Case& c : cases) {
        host->clearCalls();
        c.send();
        // Comparing whole lists also proves that exactly one document went out per call, with
        // nothing sent twice.
        EXPECT_EQ(textsSentWith(JNIMgr::kIdFireBaseEvent), std::vector<std::string>{c.expected})
            << c.name;
    }
}

TEST_F(Bridge, UnknownEventsAndEmptyTextsAreNotSent) {
    // The enumerator after the last event equals 17 here, as the logged text shows, so this is the
    // first number above the valid range.
    JNIMgr::SendFireBaseEvent(fbeventType_Count, "1");
    // The range is checked at its lower end too; a negative number must not reach a name lookup.
    JNIMgr::SendFireBaseEvent(-1);
    EXPECT_TRUE(harness.logged("analytics: unknown event 17 not sent"));
    // An empty text is still logged under its id, with nothing after the number, but no request
    // follows.
    JNIMgr::SendInterMsg(JNIMgr::kIdFireBaseEvent, "");
    EXPECT_TRUE(harness.logged("morejni_JNIMgr::JniMessage(String) = 44 "));
    // Covers all three calls above at once, since the host has recorded nothing for this method
    // since the start of the test.
    EXPECT_TRUE(requests().empty());
}

TEST_F(Bridge, GenericFormsAndTheBlockOf32Bytes) {
    // This form names no event: the number goes out as eventType and the texts stay together in
    // one array, under an id of its own.
    JNIMgr::SendFireBaseEvent_Heron(3, {"a", "b"});
    EXPECT_EQ(textsSentWith(JNIMgr::kIdFireBaseEventHeron),
              std::vector<std::string>{R"({"eventType":3,"param":["a","b"]})"});
    // A block has a fixed size, so the two sends try both sides of it: 3 bytes must be filled up
    // with zeros, and 40 bytes must be cut to the first 32.
    JNIMgr::SendInterMsg(120, Message{1, 2, 3});
    JNIMgr::SendInterMsg(121, Message(40, 9));
    const std::vector<lge::JniCall> calls = requests();
    // The Heron document above is call 0, which is why the two blocks are found at 1 and 2.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].signature, JNIMgr::kBlockSignature);
    Message padded(JNIMgr::kBlockSize, 0);
    padded[0] = 1, padded[1] = 2, padded[2] = 3;
    EXPECT_EQ(calls[1].args[1].asBytes(), padded);
    EXPECT_EQ(calls[2].args[1].asBytes(), Message(JNIMgr::kBlockSize, 9));
    // A record is sent as four numbers: the request id 77, the board, the value and a closing 0.
    JNIMgr::SendLeaderboardRecode(0, 12);
    EXPECT_EQ(requests().back().args,
              (std::vector<lge::JniValue>{lge::JniValue::ofInt(77), lge::JniValue::ofInt(0),
                                          lge::JniValue::ofInt(12), lge::JniValue::ofInt(0)}));
    // The typed board and achievement ids go out as their plain values.
    JNIMgr::SendLeaderboardRecode(static_cast<leaderboardType>(1), 40);
    EXPECT_EQ(requests().back().args,
              (std::vector<lge::JniValue>{lge::JniValue::ofInt(77), lge::JniValue::ofInt(1),
                                          lge::JniValue::ofInt(40), lge::JniValue::ofInt(0)}));
    // Achievements take the same four-number shape under id 78. A value of 0 is still sent and not
    // taken for an empty request.
    JNIMgr::SendAchievementRecode(static_cast<achievementType>(3), 0);
    EXPECT_EQ(requests().back().args,
              (std::vector<lge::JniValue>{lge::JniValue::ofInt(78), lge::JniValue::ofInt(3),
                                          lge::JniValue::ofInt(0), lge::JniValue::ofInt(0)}));
}

// ---- byte-coded answers -------------------------------------------------------------------

TEST_F(Bridge, RewardCoinsFollowTheAmount) {
    // The payload is the amount as four bytes; `granted` is what the app flag and the callback
    // must both report.
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
        int32_t startCoins;
        int32_t coinsAfter;
        bool granted;
    };
    // The amount is a signed 32-bit number, highest byte first: 00 00 01 2C is 1 * 256 + 44 = 300,
    // and four FF bytes are -1. Amounts of zero or less leave the coins alone. In the last case 50
    // plus the largest value would overflow, so the balance stops at INT32_MAX.
    const Case cases[] = {
        {"300 granted", {0x00, 0x00, 0x01, 0x2C}, 100, 400, true},
        {"-1 refused", {0xFF, 0xFF, 0xFF, 0xFF}, 100, 100, false},
        {"0 refused", {0, 0, 0, 0}, 100, 100, false},
        {"credit stops at the largest balance", {0x7F, 0xFF, 0xFF, 0xFF}, 50, INT32_MAX, true},
    };
    for (const Case& c : cases) {
        // The balance lives in two places, the running game and the saved data. Both start equal
        // so that a credit applied to just one of them shows.
        app->liveCoins = c.startCoins;
        data->coin = c.startCoins;
        // The flag starts as the opposite of the expected result, as does firedWith below, so a
        // handler that leaves it untouched fails the case.
        app->rewardGranted = !c.granted;
        int fired = 0;
        bool firedWith = !c.granted;
        // The callback is emptied when it fires and has to be set anew for each case. It captures
        // locals of this pass by reference, so it must not outlive the pass; the empty() check
        // below confirms that.
        bridge->rewardCoinsCallback.set(nullptr, [&](bool granted) {
            ++fired;
            firedWith = granted;
        });
        bridge->ReceiveInterMsg(msg('w', c.payload));
        EXPECT_EQ(app->liveCoins, c.coinsAfter) << c.name;
        EXPECT_EQ(data->coin, c.coinsAfter) << c.name;
        EXPECT_EQ(app->rewardGranted, c.granted) << c.name;
        EXPECT_EQ(fired, 1) << c.name;
        EXPECT_EQ(firedWith, c.granted) << c.name;
        EXPECT_TRUE(bridge->rewardCoinsCallback.empty()) << c.name;
    }
    // This keeps the amount Java reported, not the amount credited: in the last case the balance
    // grew by 50 less than this value.
    EXPECT_EQ(app->lastRewardAmount, INT32_MAX);
}

TEST_F(Bridge, AdWatchedFiresOnlyThePurposesCallbackOnce) {
    // Purposes 0 to 3 correspond to the four callbacks in the order of the array below. Purpose 4
    // belongs to none and must fire nothing.
    for (int purpose = 0; purpose <= 4; ++purpose) {
        // Three or more callbacks stay set after each pass, and they refer to that pass's `fired`
        // list. A new bridge drops them before the next purpose starts.
        JNIMgr::resetInstance();
        bridge = JNIMgr::getInstance();
        host->clearCalls();
        app->rewardAdPurpose = purpose;
        // These flags belong to the app, which the bridge's reset does not touch, so they are
        // cleared by hand.
        app->menuRewardEarned = app->hintRewardEarned = app->spareRewardEarned = false;
        std::vector<int> fired;
        OneShotCallback* callbacks[] = {&bridge->menuRewardCallback, &bridge->hintRewardCallback,
                                        &bridge->spareRewardCallback,
                                        &bridge->continueRewardCallback};
        // `k` is captured by value, so each callback records its own position; capturing it by
        // reference would leave all four reading a finished loop variable.
        for (int k = 0; k < 4; ++k)
            callbacks[k]->set(nullptr, [&fired, k](bool value) {
                EXPECT_TRUE(value);
                fired.push_back(k);
            });
        bridge->ReceiveInterMsg(msg('y'));
        bridge->ReceiveInterMsg(msg('y'));  // a second report finds its callback empty
        const std::vector<int> expected =
            purpose < 4 ? std::vector<int>{purpose} : std::vector<int>{};
        EXPECT_EQ(fired, expected) << "purpose " << purpose;
        // The callbacks of the other purposes must still be waiting. For purpose 4 no `k` matches,
        // so all four are expected to be set.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(callbacks[k]->empty(), k == purpose) << "purpose " << purpose << " k " << k;
        // Purposes 0, 1 and 2 each raise a flag in the app. Purpose 3 must leave these three down
        // and is seen through its callback alone.
        EXPECT_EQ(app->menuRewardEarned, purpose == 0);
        EXPECT_EQ(app->hintRewardEarned, purpose == 1);
        EXPECT_EQ(app->spareRewardEarned, purpose == 2);
        // Two reports give two documents. The analytics event depends neither on a waiting
        // callback nor on a known purpose, so purpose 4 sends it as well.
        EXPECT_EQ(textsSentWith(JNIMgr::kIdFireBaseEvent),
                  std::vector<std::string>(2, R"({"eventName":"Rewarded_Complete"})"));
    }
}

TEST_F(Bridge, AdClosedRaisesTheFlagsOfItsPurpose) {
    for (int purpose = 0; purpose <= 3; ++purpose) {
        app->rewardAdPurpose = purpose;
        // These three are raised for each purpose tried here; the two cleared next depend on the
        // purpose. Clearing them all per pass keeps a flag from an earlier purpose from passing
        // for a new one.
        app->adClosed = app->rewardAdAvailable = app->reenableAdButton = false;
        app->spareAdClosed = app->continueAdClosed = false;
        bool closedWith = false;
        int calls = 0;
        // Assigned plainly, as a scene without a claim on it would.
        bridge->adClosedCallback = [&](bool closed) {
            closedWith = closed;
            ++calls;
        };
        // Without a callback in place the later checks on `calls` and `closedWith` would fail for
        // the wrong reason, so the test stops here if the plain assignment did not take.
        ASSERT_TRUE(bridge->adClosedCallback);
        bridge->ReceiveInterMsg(msg('x'));
        EXPECT_TRUE(app->adClosed && app->rewardAdAvailable && app->reenableAdButton);
        // Purposes 2 and 3 have a closed flag of their own; for 0 and 1 both must stay down.
        EXPECT_EQ(app->spareAdClosed, purpose == 2);
        EXPECT_EQ(app->continueAdClosed, purpose == 3);
        EXPECT_TRUE(closedWith);
        EXPECT_FALSE(bridge->adClosedCallback);  // fired once, then emptied
        bridge->ReceiveInterMsg(msg('x'));
        // The second 'x' found the callback already emptied, so the count stays at one.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(Bridge, PurchaseCreditsThePackAndSaves) {
    struct Case {
        int8_t pack;
        int32_t coinsAfter;
    };
    // Pack 5 adds 15000 to the starting 100, and pack 0 adds 300. Packs 6 and -1 lie just outside
    // the range and add nothing.
    for (const Case& c : {Case{5, 15100}, Case{0, 400}, Case{6, 100}, Case{-1, 100}}) {
        app->liveCoins = data->coin = 100;
        app->purchaseDone = false;
        bool firedWith = false;
        bridge->purchaseCallback.set(nullptr, [&](bool done) { firedWith = done; });
        // The pack travels as a single byte, so -1 is sent as 0xFF.
        bridge->ReceiveInterMsg(msg('z', {static_cast<uint8_t>(c.pack)}));
        EXPECT_EQ(app->liveCoins, c.coinsAfter) << int{c.pack};
        EXPECT_EQ(data->coin, c.coinsAfter) << int{c.pack};
        // The purchase is reported as done even for a pack that credits nothing, so whoever waits
        // on the callback is released in all four cases.
        EXPECT_TRUE(app->purchaseDone && firedWith) << int{c.pack};
        // Reads the save back from disk to prove it was written during the message. The comma
        // after the number is part of the search, so that 400 could not be satisfied by 4000.
        EXPECT_NE(lgtest::readFile(harness.writablePath() + "data.json")
                      .find("\"coin\":" + std::to_string(c.coinsAfter) + ","),
                  std::string::npos)
            << int{c.pack};
    }
}

TEST_F(Bridge, SignInStateAndFullScreenPause) {
    bool firedWith = false;
    bridge->signInCallback.set(nullptr, [&](bool in) { firedWith = in; });
    // The payload byte is the state: 1 is signed in, 0 is signed out. The bridge and the app each
    // keep a copy, and both must follow.
    bridge->ReceiveInterMsg(msg('p', {1}));
    EXPECT_TRUE(bridge->signedIn && app->signedIn && firedWith);
    bridge->ReceiveInterMsg(msg('p', {0}));
    EXPECT_FALSE(bridge->signedIn || app->signedIn);
    EXPECT_TRUE(firedWith);  // emptied after the first report

    // For 'A' the byte says whether the game may run: 0 pauses the director and 1 resumes it.
    bridge->ReceiveInterMsg(msg('A', {0}));
    EXPECT_TRUE(lge::Director::getInstance()->isPaused());
    bridge->ReceiveInterMsg(msg('A', {1}));
    EXPECT_FALSE(lge::Director::getInstance()->isPaused());
}

TEST_F(Bridge, ImpressionsReachTheAnalytics) {
    // Each code carries no payload and maps to one event name, and the documents must leave in the
    // order the messages came.
    for (const char code : {'B', 'C', 'D'}) bridge->ReceiveInterMsg(msg(code));
    EXPECT_EQ(textsSentWith(JNIMgr::kIdFireBaseEvent),
              (std::vector<std::string>{R"({"eventName":"Banner_Impression"})",
                                        R"({"eventName":"Interstitial_Impression"})",
                                        R"({"eventName":"Middle_Impression"})"}));
}

TEST_F(Bridge, ShortMessagesAreIgnoredButHeard) {
    // 'A', 'p' and 'z' lack their one payload byte, and 'w' needs four, so it is tried with none
    // and with three. The last entry has no code byte at all.
    const Message cases[] = {msg('A'), msg('p'), msg('z'), msg('w'), msg('w', {0, 0, 1}), {}};
    lge::Ptr<lge::Node> listener(lge::Node::create());
    std::vector<Message> heard;
    bridge->PushRefreshCallback(listener.get(), [&](const Message& m) { heard.push_back(m); });
    bridge->signInCallback.set(nullptr, [](bool) { ADD_FAILURE() << "fired by a short 'p'"; });
    app->liveCoins = data->coin = 100;
    app->purchaseDone = false;
    for (const Message& m : cases) bridge->ReceiveInterMsg(m);
    EXPECT_EQ(app->liveCoins, 100);
    EXPECT_FALSE(app->purchaseDone);
    // A missing byte must not be read as 0, which for 'A' would have paused the game.
    EXPECT_FALSE(lge::Director::getInstance()->isPaused());
    // Listeners receive each message unchanged, including the empty one, even where the bridge
    // itself does nothing with it.
    EXPECT_EQ(heard, std::vector<Message>(std::begin(cases), std::end(cases)));
    // Five of the six cases have a code but too few bytes. The empty message is not counted under
    // this text.
    EXPECT_EQ(harness.countLogged("too short; ignored"), 5);
    // Nothing fired this callback, so it is still set and would report a failure on the next
    // complete 'p'.
    bridge->signInCallback.clear();
}

TEST_F(Bridge, CloudSyncAsksFirstThenUploads) {
    // While this flag is down the cloud copy has not been looked at, and 'E' must ask for it.
    // Uploading first could overwrite better progress stored there.
    data->firebaseread = false;
    bridge->ReceiveInterMsg(msg('E'));
    EXPECT_EQ(countSent(JNIMgr::kIdCloudLoad), 1);
    EXPECT_EQ(countSent(JNIMgr::kIdCloudSave), 0);

    // 'F' marks the cloud as read and writes that to disk at once, so the next launch need not ask
    // again.
    bridge->ReceiveInterMsg(msg('F'));
    EXPECT_TRUE(data->firebaseread);
    EXPECT_NE(
        lgtest::readFile(harness.writablePath() + "ingame.json").find("\"firebaseread\":true"),
        std::string::npos);

    // The upload carries the save as last written, not only as read at start.
    data->level = 8;
    data->savecount = 4;
    // The save is written before the upload is requested, because the upload carries the text of
    // data.json.
    solver->saveUserData_json();
    // The same code that asked for a load above now uploads, since the flag is up. 's' sends the
    // same text.
    bridge->ReceiveInterMsg(msg('E'));
    bridge->ReceiveInterMsg(msg('s'));
    const std::vector<std::string> uploads = textsSentWith(JNIMgr::kIdCloudSave);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0], lgtest::readFile(harness.writablePath() + "data.json"));
    EXPECT_NE(uploads[0].find("\"level\":8,"), std::string::npos);
    EXPECT_EQ(uploads[1], uploads[0]);
}

TEST_F(Bridge, CloudCopyIsAdoptedOnlyWithAHigherSaveCount) {
    // SC marks the place of the save count. The keys are lower case, so the first match of "SC" in
    // the text is this one.
    const std::string cloud =
        R"({"year":2026,"month":3,"day":4,"hour":5,"min":6,"second":7,"level":40,"coin":900,)"
        R"("savecount":SC,"freehint":3,"review_cnt_user":1})";
    struct Case {
        int cloudCount;
        bool adopted;
    };
    solver->loadUserData_json();  // as at launch
    // An equal count and a lower one both keep the local progress; 6 against 5 is the first that
    // wins. The adopted case comes last.
    for (const Case& c : {Case{5, false}, Case{4, false}, Case{6, true}}) {
        data->level = 10;
        data->coin = 300;
        data->savecount = 5;
        data->freehint = 0;
        // Puts the local values on disk so that a refused copy can be checked against the file.
        // Saving does not raise the count itself: it is still 5 after a refusal.
        solver->saveUserData_json();
        const std::string before = lgtest::readFile(harness.writablePath() + "data.json");
        std::string text = cloud;
        text.replace(text.find("SC"), 2, std::to_string(c.cloudCount));
        Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(text.c_str());
        // The received text is kept whether or not the copy is adopted.
        EXPECT_EQ(solver->cloudSaveText, text);
        EXPECT_EQ(data->level, c.adopted ? 40 : 10) << c.cloudCount;
        EXPECT_EQ(data->coin, c.adopted ? 900 : 300) << c.cloudCount;
        EXPECT_EQ(data->freehint, c.adopted ? 3 : 0) << c.cloudCount;
        EXPECT_EQ(data->savecount, c.adopted ? 6 : 5) << c.cloudCount;
        if (c.adopted) {
            // The date comes across with the rest of the record, not just the level and the coins.
            EXPECT_EQ(data->month, 3);
            // The running game has its own level and coins, which must change with the saved ones
            // or it would go on showing the old progress.
            EXPECT_EQ(app->liveCoins, 900);
            EXPECT_EQ(app->liveLevel, 40);
            // Kept at once, so the next launch starts from the adopted copy.
            EXPECT_NE(lgtest::readFile(harness.writablePath() + "data.json")
                          .find("\"level\":40,\"coin\":900,\"savecount\":6"),
                      std::string::npos);
        } else {
            // Compares the whole file, so a refusal must not even rewrite it with a different date
            // or count.
            EXPECT_EQ(lgtest::readFile(harness.writablePath() + "data.json"), before);
        }
    }
}

TEST_F(Bridge, NothingToAdoptLeavesTheProgress) {
    data->level = 12;
    data->coin = 450;
    data->savecount = 3;
    bridge->ReceiveDataLoad(nullptr);
    bridge->ReceiveInterMsg(msg('r'));  // no copy received: the record is all zeros
    EXPECT_EQ(data->level, 12);
    EXPECT_EQ(data->coin, 450);
    // A copy whose values cannot be a save is not adopted either.
    Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(
        R"({"year":2026,"month":1,"day":1,"hour":0,"min":0,"second":0,"level":5000,"coin":-3,)"
        R"("savecount":99,"freehint":0,"review_cnt_user":0})");
    // The count of 99 beats the local 3, so this copy would win on the count alone. It is refused
    // for its level of 5000 and its negative coins.
    EXPECT_EQ(data->level, 12);
    EXPECT_EQ(data->coin, 450);
    EXPECT_EQ(harness.countLogged("no usable cloud copy"), 2);
}

TEST_F(Bridge, PriceListSplitsAtBars) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    // A bar ends an entry, and text after the last bar is an entry too. So "$1|$2|" gives two
    // entries and not three, "$1||$2" keeps the empty one in the middle, and a lone bar gives one
    // empty entry while an empty text gives none.
    const Case cases[] = {
        {"$1|$2|", {"$1", "$2"}},
        {"$1||$2", {"$1", "", "$2"}},
        {"$1", {"$1"}},
        {"", {}},
        {"|", {""}},
    };
    for (const Case& c : cases) {
        // The old entry shows that a list is appended to what is there and does not replace it.
        app->priceList = {"old"};
        Java_com_zentaro_tavn_AppActivity_doneInappList(c.text);
        std::vector<std::string> expected{"old"};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(app->priceList, expected) << c.text;
    }
    // A null text has to behave like an empty one: no entry is added and the existing list stays.
    app->priceList = {"old"};
    Java_com_zentaro_tavn_AppActivity_doneInappList(nullptr);
    EXPECT_EQ(app->priceList, std::vector<std::string>{"old"});
}

// ---- listeners and owners -------------------------------------------------------------------

TEST_F(Bridge, ListenersHearEveryMessageInKeyOrderAfterItsHandling) {
    lge::Ptr<lge::Node> a(lge::Node::create());
    lge::Ptr<lge::Node> b(lge::Node::create());
    std::vector<lge::Node*> order;
    std::vector<int32_t> coinsSeen;
    // Both listeners record themselves and the coins they see at that moment, so one run shows the
    // order of calls and whether the message was handled first.
    for (lge::Node* node : {b.get(), a.get()})
        bridge->PushRefreshCallback(node, [&order, &coinsSeen, node, this](const Message&) {
            order.push_back(node);
            coinsSeen.push_back(app->liveCoins);
        });
    // A second push for the same node must leave the first callback in place; if this one took
    // over, it would fail the test on the next message.
    bridge->PushRefreshCallback(a.get(), [](const Message&) { ADD_FAILURE() << "replaced"; });
    app->liveCoins = 0;
    bridge->ReceiveInterMsg(msg('z', {0}));
    // No handling is tied to this code here, yet both listeners must still hear it, which gives
    // the second pair in `order`.
    bridge->ReceiveInterMsg(msg('?'));
    // Listeners are kept sorted by node address, and which node gets the lower address is up to
    // the allocator. The expected order is therefore computed and not taken from the order of the
    // pushes.
    std::vector<lge::Node*> sorted{std::min(a.get(), b.get()), std::max(a.get(), b.get())};
    EXPECT_EQ(order, (std::vector<lge::Node*>{sorted[0], sorted[1], sorted[0], sorted[1]}));
    EXPECT_EQ(coinsSeen[0], 300);  // after the purchase was credited
    // Removing a node twice is harmless: the second call finds nothing, and the listener of `b`
    // remains.
    bridge->PopRefreshCallback(a.get());
    bridge->PopRefreshCallback(a.get());
    EXPECT_EQ(bridge->refreshCallbacks.size(), 1u);
}

TEST_F(Bridge, ReleasingAnOwnerEmptiesOnlyWhatItSet) {
    lge::Ptr<lge::Node> oldScene(lge::Node::create());
    lge::Ptr<lge::Node> newScene(lge::Node::create());
    // Each callback remembers the node that set it. The old scene claims two and the new scene
    // one, and each adds a listener, so the release below has something to remove and something to
    // spare.
    bridge->hintRewardCallback.set(oldScene.get(), [](bool) {});
    bridge->adClosedCallback.set(oldScene.get(), [](bool) {});
    bridge->continueRewardCallback.set(newScene.get(), [](bool) {});
    bridge->PushRefreshCallback(oldScene.get(), [](const Message&) {});
    bridge->PushRefreshCallback(newScene.get(), [](const Message&) {});
    bridge->ReleaseCallbacksOf(oldScene.get());
    EXPECT_TRUE(bridge->hintRewardCallback.empty());
    EXPECT_TRUE(bridge->adClosedCallback.empty());
    // A new scene may set its callbacks before the old one is released, so the release must go by
    // owner and not empty everything.
    EXPECT_FALSE(bridge->continueRewardCallback.empty());
    EXPECT_EQ(bridge->refreshCallbacks.count(oldScene.get()), 0u);
    EXPECT_EQ(bridge->refreshCallbacks.count(newScene.get()), 1u);
}

// ---- entry points ---------------------------------------------------------------------------

TEST_F(Bridge, EntryPointsForwardAndCreateTheBridge) {
    JNIMgr::resetInstance();
    // Looks at the static pointer directly, because getInstance() would create the bridge and hide
    // that it was gone.
    EXPECT_EQ(TemplateSingleton<JNIMgr>::m_pInstance, nullptr);
    // Java may call in before any game code has asked for the bridge, so an entry point has to
    // create it.
    Java_com_zentaro_tavn_AppActivity_doneLangageCode(3);
    EXPECT_TRUE(JNIMgr::hasInstance());
    EXPECT_EQ(TemplateSingleton<JNIMgr>::m_pInstance, JNIMgr::getInstance());
    // One language code sets three fields, including the previous language, so the first report
    // does not look like a change.
    EXPECT_EQ(app->languageIndex, 3);
    EXPECT_EQ(app->previousLanguage, 3);
    EXPECT_EQ(app->uiLanguage, 3);
    Java_com_zentaro_tavn_AppActivity_doneAppVersion("2.1");
    // A null text from Java is stored as an empty string.
    Java_com_zentaro_tavn_AppActivity_doneAppName(nullptr);
    Java_com_zentaro_tavn_AppActivity_doneCountryCode(82);
    EXPECT_EQ(app->appVersion, "2.1");
    EXPECT_EQ(app->appName, "");
    EXPECT_EQ(app->countryCode, 82);

    // Java bytes are signed, hence int8_t here where the bridge's own messages are unsigned. The
    // array carries no length, so it is passed beside it.
    const int8_t bytes[] = {'p', 1};
    Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage(bytes, sizeof(bytes));
    // Fetched anew because the fixture's `bridge` pointer was left behind by the reset above.
    EXPECT_TRUE(JNIMgr::getInstance()->signedIn);
    // A null array counts as an empty message even though the length says 4; the length must not
    // be trusted without data.
    Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage(nullptr, 4);
    EXPECT_TRUE(harness.logged("bridge: empty message ignored"));

    // The first number selects the event: 0 is an impression, 1 is a click, and 2 sends nothing.
    // Together with the five-text form that makes three documents from four calls. The number 5
    // and the text do not appear in them.
    Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent(0, 5, "x");
    Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent(1, 5, nullptr);
    Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent(2, 5, "x");
    Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent2("a", "b", "c", "d", "e");
    EXPECT_EQ(textsSentWith(JNIMgr::kIdFireBaseEvent),
              (std::vector<std::string>{R"({"eventName":"custom_ad_impression"})",
                                        R"({"eventName":"custom_ad_click"})",
                                        R"({"eventName":"paid_ad_impression"})"}));
}

}  // namespace
