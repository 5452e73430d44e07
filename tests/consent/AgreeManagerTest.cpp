// The agreement's launch check and policy document, against a real local server.
#include <gtest/gtest.h>

#include <string>

#include "app/ServerSettings.h"
#include "consent/AgreeManager.h"
#include "tests/consent/ConsentFixture.h"

namespace {

using lgtest::ContentServer;

// Plays the part of earlier launches by writing the three stored settings directly. Closing the
// manager and asking for it again stands for a new launch, since the next getInstance() starts
// from those settings.
class AgreeCheck : public lgtest::ConsentFixture {
  protected:
    // A player who agreed to `version` with checks every `days`, `ago` seconds before launch.
    void storeAgreement(const std::string& time, int version, int days) {
        // The time is stored as text, which lets tests store the ends of the 64-bit range or
        // something that is no number at all.
        settings().setStringForKey(AgreeManager::kSaveTimeKey, time);
        settings().setIntegerForKey(AgreeManager::kPolicyVerKey, version);
        settings().setIntegerForKey(AgreeManager::kCheckDayKey, days);
    }
    // A negative `ago` puts the agreement in the future. The default version equals the one the
    // test server hands out, so a check finds no change unless a test passes an older version.
    void agreedAgo(long long ago, int version = 20240301, int days = 7) {
        storeAgreement(std::to_string(kNow - ago), version, days);
    }
    AgreeManager* agree() { return AgreeManager::getInstance(); }
};

TEST_F(AgreeCheck, OnlyAKoreanDeviceLanguageIsAsked) {
    // The first two letters decide, in either case, so "Ko_kr" counts as Korean. "k" and the empty
    // text are too short to match and must not be read past their end.
    const struct {
        const char* language;
        bool shown;
    } cases[] = {{"ko", true},  {"KO", true}, {"Ko_kr", true},
                 {"en", false}, {"k", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        language = c.language;
        AgreeManager::closeInstance();
        // Removes what the previous Korean case stored when its document arrived, so that each
        // case is a first launch.
        settings().deleteValueForKey(AgreeManager::kSaveTimeKey);
        // The server's count runs on through the whole test, so each case compares the difference.
        const int before = policyRequests();
        EXPECT_EQ(agree()->is_AgreeSceneView(), c.shown);
        // Waiting until nothing is pending is what makes a count of zero meaningful; checked at
        // once, a late request would go unnoticed.
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        // A first launch in Korean asks for the document; any other language asks nothing.
        EXPECT_EQ(policyRequests() - before, c.shown ? 1 : 0);
        if (!c.shown) {
            EXPECT_FALSE(settings().hasKey(AgreeManager::kSaveTimeKey));
        }
    }
}

TEST_F(AgreeCheck, ThePolicyIsCheckedOnceItsDaysHavePassed) {
    // Seven days are 604800 seconds: at 604799 nothing is asked, at 604800 the check is due. A
    // time in the future is not due either.
    const struct {
        const char* name;
        long long ago;
        bool checked;
    } cases[] = {
        {"1000 s ago", 1000, false},
        {"one second short of 7 days", 7 * 86400 - 1, false},
        {"exactly 7 days", 7 * 86400, true},
        {"30 days", 30 * 86400, true},
        {"saved in the future", -86400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AgreeManager::closeInstance();
        agreedAgo(c.ago);
        const int before = policyRequests();
        // An agreed player is never stopped on the launch of the check itself.
        EXPECT_FALSE(agree()->is_AgreeSceneView());
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        EXPECT_EQ(policyRequests() - before, c.checked ? 1 : 0);
    }
}

TEST_F(AgreeCheck, AStoredTimeAtTheEndOfTheRangeIsStillCompared) {
    // A corrupt setting: the earliest 64-bit time is long enough ago to be due, the latest
    // lies in the future (no check), and neither may overflow the day count.
    const struct {
        const char* time;
        bool checked;
    } cases[] = {{"-9223372036854775808", true}, {"9223372036854775807", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        AgreeManager::closeInstance();
        // Version and days are ordinary values here, so the outcome rests on the time alone.
        storeAgreement(c.time, 20240301, 7);
        const int before = policyRequests();
        EXPECT_FALSE(agree()->is_AgreeSceneView());
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        EXPECT_EQ(policyRequests() - before, c.checked ? 1 : 0);
    }
}

TEST_F(AgreeCheck, MissingOrResetValuesShowTheScreen) {
    // Each row spoils one of the stored values and keeps the others valid, apart from the first,
    // which stores none.
    const struct {
        const char* name;
        const char* time;
        int version;
        int days;
    } cases[] = {
        {"nothing stored", nullptr, 0, 0},
        {"version reset to 0", "1767000000", 0, 7},
        {"no check days", "1767000000", 20240301, 0},
        {"a time that reads as 0", "0", 20240301, 7},
        {"a time that is not a number", "soon", 20240301, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AgreeManager::closeInstance();
        settings().deleteValueForKey(AgreeManager::kSaveTimeKey);
        // The first row has no time and skips this, so it runs with the settings still untouched
        // by the later rows.
        if (c.time) storeAgreement(c.time, c.version, c.days);
        const int before = policyRequests();
        EXPECT_TRUE(agree()->is_AgreeSceneView());
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        // Showing the screen goes with a request for the document, so that its version can be
        // stored when the player agrees.
        EXPECT_EQ(policyRequests() - before, 1);
    }
}

TEST_F(AgreeCheck, ANewVersionMakesTheNextLaunchAskAgain) {
    // Eight days exceed the seven stored, so the check is due, and 20220101 differs from the
    // server's 20240301.
    agreedAgo(8 * 86400, 20220101, 7);
    EXPECT_FALSE(agree()->is_AgreeSceneView());
    // State 1 means the document has arrived and been processed; the settings are only worth
    // reading after that.
    ASSERT_TRUE(lgtest::pumpUntil(harness, [&] { return agree()->checkState == 1; }));
    // The default of -1 tells a stored 0 from a missing value. The 0 is the mark that makes the
    // next launch show the screen.
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey, -1), 0);
    EXPECT_EQ(settings().getStringForKey(AgreeManager::kSaveTimeKey), std::to_string(kNow));
    // Flushed: what a new process reads.
    settings().reload();
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey, -1), 0);

    AgreeManager::closeInstance();
    EXPECT_TRUE(agree()->is_AgreeSceneView());
}

TEST_F(AgreeCheck, TheSameVersionOnlyTakesTheNewCheckDays) {
    agreedAgo(8 * 86400, 20240301, 7);
    EXPECT_FALSE(agree()->is_AgreeSceneView());
    ASSERT_TRUE(lgtest::pumpUntil(harness, [&] { return agree()->checkState == 1; }));
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey), 20240301);
    // The stored version is kept, while the interval goes from 7 days to the document's 14.
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kCheckDayKey), 14);
}

TEST_F(AgreeCheck, MissingMembersReadAsVersionZeroAndSevenDays) {
    // This document has the version as text and no member for the days, so both defaults are
    // needed.
    server.put(AgreeManager::kPolicyPath, R"({"version":"20240301","other":1})");
    EXPECT_TRUE(agree()->is_AgreeSceneView());
    ASSERT_TRUE(lgtest::pumpUntil(harness, [&] { return agree()->checkState == 1; }));
    // A version written as text is no version.
    EXPECT_EQ(agree()->serverPolicyVer, 0);
    EXPECT_EQ(agree()->serverCheckDays, 7);
}

TEST_F(AgreeCheck, ABadAnswerStoresNothing) {
    std::string deep(5000, '[');
    // The first three rows fail through the server's fault, the others through their body. The
    // last one is well-formed JSON, but its padding alone is as long as the limit, so the whole
    // document exceeds it.
    const struct {
        const char* name;
        ContentServer::Fault fault;
        std::string body;
    } cases[] = {
        {"404", ContentServer::Fault::NotFound, "{}"},
        {"500", ContentServer::Fault::ServerError, "{}"},
        {"junk", ContentServer::Fault::Junk, "{}"},
        {"not an object", ContentServer::Fault::None, "[20240301]"},
        {"nested too deep", ContentServer::Fault::None, "{\"version\":" + deep},
        {"over the size cap", ContentServer::Fault::None,
         "{\"version\":1,\"pad\":\"" + std::string(AgreeManager::kMaxDocumentBytes, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AgreeManager::closeInstance();
        agreedAgo(8 * 86400, 20220101, 7);
        server.put(AgreeManager::kPolicyPath, c.body);
        // Set for each row, including None, which clears the fault left by the row before.
        server.setFault(AgreeManager::kPolicyPath, c.fault);
        const int before = policyRequests();
        EXPECT_FALSE(agree()->is_AgreeSceneView());
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        // The request did go out, so the unchanged settings below come from a rejected answer and
        // not from a check that never ran.
        EXPECT_EQ(policyRequests() - before, 1);
        EXPECT_EQ(agree()->checkState, 0);
        EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey), 20220101);
        // The old time stays, so the check is still due on the next launch.
        EXPECT_EQ(settings().getStringForKey(AgreeManager::kSaveTimeKey),
                  std::to_string(kNow - 8 * 86400));
    }
}

TEST_F(AgreeCheck, OkBeforeTheDocumentStoresTheFallbackAndALateDocumentOnlyTheTime) {
    // Delays the answer so that the player's OK comes first.
    server.setFault(AgreeManager::kPolicyPath, ContentServer::Fault::Slow, 300);
    EXPECT_TRUE(agree()->is_AgreeSceneView());
    // Without a document the built-in version 20220101 and 7 days are stored, and state 2 records
    // that the player has already agreed.
    agree()->cdn_data_save();
    EXPECT_EQ(agree()->checkState, 2);
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey), 20220101);
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kCheckDayKey), 7);
    EXPECT_EQ(settings().getStringForKey(AgreeManager::kSaveTimeKey), std::to_string(kNow));

    // The time already equals kNow, so a refresh would be invisible. Overwriting it with "1" makes
    // the late write show.
    settings().setStringForKey(AgreeManager::kSaveTimeKey, "1");
    ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
    EXPECT_EQ(agree()->serverPolicyVer, 20240301);
    // The late document refreshes the time but compares no versions.
    EXPECT_EQ(settings().getStringForKey(AgreeManager::kSaveTimeKey), std::to_string(kNow));
    // Had the versions been compared, 20220101 against 20240301 would have reset this to 0 and
    // asked the player again.
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey), 20220101);
}

TEST_F(AgreeCheck, OkAfterTheDocumentStoresItsValues) {
    EXPECT_TRUE(agree()->is_AgreeSceneView());
    ASSERT_TRUE(lgtest::pumpUntil(harness, [&] { return agree()->checkState == 1; }));
    agree()->cdn_data_save();
    // Reads the settings back from storage, which proves that agreeing wrote them out and not just
    // to memory.
    settings().reload();
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey), 20240301);
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kCheckDayKey), 14);
    EXPECT_EQ(settings().getStringForKey(AgreeManager::kSaveTimeKey), std::to_string(kNow));
}

TEST_F(AgreeCheck, AnAnswerForAClosedManagerIsDropped) {
    server.setFault(AgreeManager::kPolicyPath, ContentServer::Fault::Slow, 200);
    EXPECT_TRUE(agree()->is_AgreeSceneView());
    // Closes the manager while its request is still under way. The answer arrives with no manager
    // to receive it and must neither store anything nor create a new one.
    AgreeManager::closeInstance();
    ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
    EXPECT_FALSE(settings().hasKey(AgreeManager::kSaveTimeKey));
}

TEST_F(AgreeCheck, WithoutAContentServerNothingIsRequested) {
    // With no server set the screen is still shown and can still be agreed to, using the built-in
    // values.
    ServerSettings::setContentServer("");
    EXPECT_TRUE(agree()->is_AgreeSceneView());
    ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
    EXPECT_EQ(server.totalHits(), 0);
    agree()->cdn_data_save();
    EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey), 20220101);
}

TEST_F(AgreeCheck, ThePagesCarryTheirQueryValuesEncoded) {
    // The name holds an ampersand, an equals sign and a space. Unencoded, it would add a second
    // lang parameter; encoded, they become %26, %3D and %20 and stay within the value of `game`.
    packageName = "com.zentaro.tavn&lang=en x";
    ServerSettings::setPolicySite("http://127.0.0.1:9/policy/");
    EXPECT_TRUE(agree()->is_AgreeSceneView());
    agree()->click_service_policy();
    agree()->click_personal_policy();
    const auto calls = host->callsTo(kAgreeClass, "agm_openUrl");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(
        calls[0].args.at(0).asString(),
        "http://127.0.0.1:9/policy/terms?game=com.zentaro.tavn%26lang%3Den%20x&lang=ko&os=aos");
    EXPECT_EQ(calls[1].args.at(0).asString(),
              "http://127.0.0.1:9/policy/"
              "personal?game=com.zentaro.tavn%26lang%3Den%20x&lang=ko&os=aos");

    // No policy site: nothing to open.
    ServerSettings::setPolicySite("");
    agree()->click_service_policy();
    // Still the two calls from before: without a site the click opens nothing.
    EXPECT_EQ(host->callsTo(kAgreeClass, "agm_openUrl").size(), 2u);
}

}  // namespace
