// The GDPR start-up decision, the stored consent and the IP check.
#include <gtest/gtest.h>

#include <string>

#include "consent/GdprManager.h"
#include "engine/platform/HttpClient.h"
#include "tests/consent/ConsentFixture.h"

namespace {

using lgtest::ContentServer;

// Tests the manager without any screen. A launch is imitated by purging the manager and making it
// again, while the stored settings stay, so what one launch leaves for the next can be checked.
class Gdpr : public lgtest::ConsentFixture {
  protected:
    // Asks for the instance each time instead of keeping a pointer, because relaunch() purges the
    // manager and an older pointer must not be used after that.
    GdprManager* gdpr() { return GdprManager::getInstance(); }
    // A new launch: the manager is made again and reads the device country.
    GdprManager* relaunch(const std::string& deviceCountry) {
        // The country has to change before the manager is made again, since it is read at that
        // point.
        country = deviceCountry;
        GdprManager::purgeGdprManager();
        return gdpr();
    }
};

// Only the first two letters count, so "DEU" matches as "DE", while "D" is too short to match.
// "null" does not match either, and neither does "CH"; "gb", "NO" and "li" are on the list.
TEST_F(Gdpr, TheEuListIsMatchedOnTheFirstTwoLettersInAnyCase) {
    const struct {
        const char* country;
        bool asked;
    } cases[] = {{"DE", true}, {"de", true},    {"De", true},    {"DEU", true}, {"gb", true},
                 {"NO", true}, {"li", true},    {"US", false},   {"KR", false}, {"D", false},
                 {"", false},  {"null", false}, {"NULL", false}, {"CH", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // Each row starts as a first launch. A check switched off by an earlier row would
        // otherwise make the later rows come out as "not asked" whatever their country.
        settings().deleteValueForKey(GdprManager::kCheckOnKey);
        GdprManager* manager = relaunch(c.country);
        // The country is stored as the device reported it: "de" is not made upper case and "DEU"
        // is not cut to two letters.
        EXPECT_EQ(settings().getStringForKey(GdprManager::kCountryKey), c.country);
        // This call takes the decision; the flags checked after it are its results, so the order
        // matters.
        EXPECT_EQ(manager->checkGdprOn(), c.asked);
        EXPECT_EQ(manager->showPopup, c.asked);
        EXPECT_EQ(manager->consentActive, c.asked);
        EXPECT_EQ(manager->mustShowConsentScene(), c.asked);
        // Outside the list (or unknown) the question is switched off for good.
        settings().reload();
        // The default is true, so a country outside the list must really have stored false,
        // whereas for a listed one a missing key and a stored true both pass.
        EXPECT_EQ(settings().getBoolForKey(GdprManager::kCheckOnKey, true), c.asked);
    }
}

// The word "null" must match as a whole and in any case: "Null" is unknown, but "nullx" is taken
// for a real answer.
TEST_F(Gdpr, ANullCountryIsUnknown) {
    for (const char* code : {"null", "NULL", "Null", ""}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(relaunch(code)->countryUnknown);
    }
    EXPECT_FALSE(relaunch("nullx")->countryUnknown);
}

TEST_F(Gdpr, AfterAgreeingTheDialogIsSkippedAndTheOptionsEntryStays) {
    // The consent is stored in the settings, so it outlives the manager that is purged on the next
    // line.
    relaunch("FR")->setAgree();
    GdprManager* later = relaunch("FR");
    EXPECT_FALSE(later->checkGdprOn());
    // Being skipped and being inactive are different things: no question is due, yet consentActive
    // stays on.
    EXPECT_TRUE(later->consentActive);
    // Travelling does not switch it off either: the check is already off.
    EXPECT_FALSE(relaunch("US")->checkGdprOn());
    // This is the manager made for "US" on the line before. Its country alone would not make
    // consent active, so the stored agreement must have done it.
    EXPECT_TRUE(gdpr()->consentActive);
}

// The setters run one after another on the same settings, and each must write both flags. "Not in
// the EU", for instance, has to switch off the check that "disagree" has just switched on.
TEST_F(Gdpr, TheSettersStoreBothFlags) {
    const struct {
        const char* name;
        void (GdprManager::*set)();
        bool agree;
        bool checkOn;
    } cases[] = {{"agree", &GdprManager::setAgree, true, false},
                 {"disagree", &GdprManager::setDisAgree, false, true},
                 {"not in the EU", &GdprManager::setNoEu, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (gdpr()->*c.set)();
        EXPECT_EQ(gdpr()->consentActive, c.agree);
        // Settings are read afresh so that the checks below see what was saved and not only what
        // is held in memory.
        settings().reload();
        EXPECT_EQ(settings().getBoolForKey(GdprManager::kAgreeKey), c.agree);
        EXPECT_EQ(settings().getBoolForKey(GdprManager::kCheckOnKey), c.checkOn);
    }
}

// A body beginning with "y" in either case means yes, so "yes please" counts. The two error rows
// also carry "Y", which shows that a failed answer is not read as consent being needed.
TEST_F(Gdpr, TheIpCheckAsksForConsentOnlyOnAYes) {
    const struct {
        const char* name;
        const char* body;
        ContentServer::Fault fault;
        bool asked;
    } cases[] = {{"Y", "Y", ContentServer::Fault::None, true},
                 {"yes", "yes please", ContentServer::Fault::None, true},
                 {"N", "N", ContentServer::Fault::None, false},
                 {"empty", "", ContentServer::Fault::None, false},
                 {"500", "Y", ContentServer::Fault::ServerError, false},
                 {"404", "Y", ContentServer::Fault::NotFound, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "null" makes the country unknown, so the outcome must come from the server's answer.
        GdprManager* manager = relaunch("null");
        server.put("/ip", c.body);
        server.setFault("/ip", c.fault);
        manager->checkIp(server.url("/ip"));
        EXPECT_TRUE(manager->ipCheckPending);
        // While the answer is out the consent scene is already due, because the game cannot yet
        // know whether to ask.
        EXPECT_TRUE(manager->mustShowConsentScene());
        ASSERT_TRUE(lgtest::pumpUntil(
            harness, [&] { return !manager->ipCheckPending; }, 2.5));
        // The pending flag also clears when the check times out, so this tells a real answer from
        // a check that gave up.
        EXPECT_FALSE(manager->ipCheckTimedOut);
        EXPECT_EQ(manager->showPopup, c.asked);
        EXPECT_EQ(manager->consentActive, c.asked);
        EXPECT_EQ(server.hits("/ip") > 0, true);
        // Without a yes the question must be switched off in the settings, and the default of true
        // makes a missing key fail. After a yes it is still open, so nothing is claimed about the
        // key.
        if (!c.asked) {
            EXPECT_FALSE(settings().getBoolForKey(GdprManager::kCheckOnKey, true));
        }
    }
}

TEST_F(Gdpr, AnIpCheckWithoutAnswerForThreeSecondsTimesOutAndItsLateAnswerIsIgnored) {
    GdprManager* manager = relaunch("");
    server.put("/ip", "Y");
    server.setFault("/ip", ContentServer::Fault::Slow, 1500);
    manager->checkIp(server.url("/ip"));
    // Game time: frames run far faster than the server answers.
    harness.runFor(2.9);
    EXPECT_TRUE(manager->ipCheckPending);
    // 2.9 s and 0.2 s make 3.1 s, so the limit is shown to lie between 2.9 s, where the check was
    // still pending, and 3.1 s.
    harness.runFor(0.2);
    EXPECT_FALSE(manager->ipCheckPending);
    EXPECT_TRUE(manager->ipCheckTimedOut);
    EXPECT_FALSE(manager->consentActive);
    // Giving up counts like a "no": the question is switched off in the settings too.
    EXPECT_FALSE(settings().getBoolForKey(GdprManager::kCheckOnKey, true));

    // Now the late "Y" is allowed to arrive. The single hit proves that the request did reach the
    // server, and the flags after it that its answer changed nothing.
    ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
    EXPECT_EQ(server.hits("/ip"), 1);
    EXPECT_FALSE(manager->showPopup);
    EXPECT_FALSE(manager->consentActive);
}

TEST_F(Gdpr, TheDescriptionPageIsOnTheGdprServer) {
    const struct {
        const char* setting;
        const char* page;
    } cases[] = {{"127.0.0.1", "http://127.0.0.1:33364/GdprServer/aosdesc.html"},
                 {"http://127.0.0.1:8000/", "http://127.0.0.1:8000/GdprServer/aosdesc.html"}};
    for (const auto& c : cases) {
        // Calls from the previous setting are cleared, so the count of one speaks for this page
        // alone.
        host->clearCalls();
        ServerSettings::setGdprServer(c.setting);
        gdpr()->goDetailView();
        const auto calls = host->callsTo(kGdprClass, "gdpr_openUrl");
        ASSERT_EQ(calls.size(), 1u) << c.setting;
        EXPECT_EQ(calls[0].args.at(0).asString(), c.page);
    }
    host->clearCalls();
    ServerSettings::setGdprServer("");
    gdpr()->goDetailView();
    EXPECT_TRUE(host->callsTo(kGdprClass, "gdpr_openUrl").empty());
}

}  // namespace
