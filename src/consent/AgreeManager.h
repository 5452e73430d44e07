// AgreeManager: whether a Korean device must agree to the terms and privacy policy at launch.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

// Decides at launch whether the terms-and-privacy agreement screen is needed, checks the
// maker's policy version now and then, and keeps the agreement in the stored settings.
class AgreeManager : public lge::Ref {
  public:
    // Stored settings.
    static constexpr const char* kSaveTimeKey = "AGREE_SAVETIME";
    static constexpr const char* kPolicyVerKey = "POLICY_VER";
    static constexpr const char* kCheckDayKey = "CDN_CHKDAY";
    // The policy document on the content server.
    static constexpr const char* kPolicyPath = "/policy_ver_check/policy.json";
    static constexpr int kMissingCheckDays = 7;
    // What OK stores when no policy document arrived during this launch.
    static constexpr int kFallbackPolicyVer = 20220101;
    static constexpr int kFallbackCheckDays = 7;
    static constexpr int64_t kSecondsPerDay = 86400;
    // The policy document is a few dozen bytes.
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;
    static constexpr const char* kOsName = "aos";

    // checkState values.
    static constexpr uint8_t kNothingHandled = 0;
    static constexpr uint8_t kDocumentHandled = 1;
    static constexpr uint8_t kAgreedWithoutDocument = 2;

    static AgreeManager* getInstance();
    static void closeInstance();

    // Whether the agreement screen must be shown now; starts the policy check when it is due.
    // Only a Korean device language ever shows it or reads the settings.
    bool is_AgreeSceneView();
    // Requests the policy document; its answer reaches `json_proc`. No content server, no
    // request.
    void cdn_connect();
    // Handles the policy document's text: compares versions, refreshes the check time.
    void json_proc(const std::string& text);
    // Records the player's agreement (the OK button).
    void cdn_data_save();
    // Open the terms page and the privacy page through the Java side.
    void click_service_policy();
    void click_personal_policy();
    // The page addresses, query values percent-encoded; empty when no policy site is set.
    std::string servicePolicyUrl() const;
    std::string personalPolicyUrl() const;

    std::string packageName;
    std::string osName;
    bool needAgree = false;
    int savedPolicyVer = 0;
    int savedCheckDays = 0;
    int serverPolicyVer = 0;
    int serverCheckDays = 0;
    int64_t launchTime = 0;
    uint8_t checkState = kNothingHandled;

  private:
    AgreeManager();
    std::string pageUrl(const char* page) const;
    void storeLaunchTime();

    static AgreeManager* m_Instance;
    // Answers are matched to the instance that asked, so one arriving after a close is dropped.
    static uint64_t s_nextId;
    uint64_t id_ = 0;
};

// The Java side of the agreement ("com/zentaro/util/AgreeManager"); empty texts, or nothing
// done, when a method is missing.
std::string agm_getDeviceLanguage();
std::string agm_getPackageName();
void agm_openUrl(const std::string& url);
