// ConsentFixture: a phone's Java side and the maker's content server for the consent tests.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/ServerSettings.h"
#include "consent/AgreeManager.h"
#include "data/GameClock.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "engine/platform/UserSettings.h"
#include "tests/support/ContentServer.h"
#include "tests/support/SceneHarness.h"

namespace lgtest {

// A harness, a content server on 127.0.0.1 serving a policy document, and a Java side that
// reports `language`, `country` and `packageName` and records the pages it is asked to open.
class ConsentFixture : public ::testing::Test {
  protected:
    static constexpr std::time_t kNow = 1767225600;  // the launch time every test sees
    static constexpr const char* kAgreeClass = "com/zentaro/util/AgreeManager";
    static constexpr const char* kGdprClass = "com/zentaro/util/GdprManager";

    void SetUp() override {
        ASSERT_TRUE(server.started());
        GameClock::setOverride([] { return kNow; });
        host = std::make_shared<lge::InProcessHost>();
        host->setHandler(kAgreeClass, "agm_getLanguage",
                         [this](const lge::JniCall&) { return lge::JniValue::ofString(language); });
        host->setHandler(kAgreeClass, "agm_getPackage", [this](const lge::JniCall&) {
            return lge::JniValue::ofString(packageName);
        });
        host->setHandler(kGdprClass, "gdpr_getCountry",
                         [this](const lge::JniCall&) { return lge::JniValue::ofString(country); });
        lge::Jni::setBackend(host);
        ServerSettings::setContentServer(server.base());
        server.put(AgreeManager::kPolicyPath, R"({"version":20240301,"chkday":14})");
    }

    lge::UserSettings& settings() { return lge::UserSettings::getInstance(); }
    int policyRequests() const { return server.hits(AgreeManager::kPolicyPath); }

    // The shipped pictures: the screens are tapped where their pictures are.
    SceneHarness harness{std::string(LG_SOURCE_DIR) + "/assets"};
    ContentServer server;
    std::shared_ptr<lge::InProcessHost> host;
    std::string language = "ko";
    std::string country = "KR";
    std::string packageName = "com.zentaro.tavn";
};

}  // namespace lgtest
