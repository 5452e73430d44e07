// GdprManager: whether GDPR consent must be asked, and the stored answer.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"

// Decides from the device country whether GDPR consent must be asked at start-up and keeps
// the answer in the stored settings. The options panel offers its GDPR entry while
// `consentActive` is true.
class GdprManager : public lge::Ref {
  public:
    static constexpr const char* kCountryKey = "GDPR_COUNTRY";
    static constexpr const char* kCheckOnKey = "GDPR_CHECK_ON";
    static constexpr const char* kAgreeKey = "GDPR_AGREE";
    static constexpr const char* kDescriptionPath = "/GdprServer/aosdesc.html";
    // The IP check gives up after this long.
    static constexpr float kIpCheckSeconds = 3.0f;
    static constexpr long kIpCheckTimeoutMs = 3000;
    static constexpr size_t kMaxIpAnswerBytes = 4 * 1024;
    // Countries where consent is asked: the EEA and the United Kingdom.
    static constexpr std::array<const char*, 31> kEuCountries = {
        "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR",
        "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL",
        "PL", "PT", "RO", "SE", "SI", "SK", "IS", "LI", "NO"};

    // The singleton; the first call stores the device country and reads the stored answer.
    static GdprManager* getInstance();
    static void purgeGdprManager();

    // The start-up decision: true when the consent dialog must be shown. A country outside
    // the list (or none) switches the question off for good.
    bool checkGdprOn();
    // Whether the stored country starts with one of the listed codes (any case).
    bool isEuCountry();
    // The consent scene must come first (the dialog or the IP check is pending).
    bool mustShowConsentScene() const { return showPopup || ipCheckPending; }

    // Consent given / withdrawn / not applicable; each write is flushed.
    void setAgree();
    void setDisAgree();
    void setNoEu();
    void setGdprAgree(bool agree);
    void setGdprCheckOn(bool on);
    bool getGdprAgree();
    bool getGdprCheckOn();
    std::string getCountry();
    void setCountry(const std::string& code);
    // Opens the GDPR description page through the Java side; nothing without a GDPR server.
    void goDetailView();
    // Asks `url` (HTTP POST, no body) whether consent is needed: "Y…" means yes. No answer
    // within 3 s counts as "no"; an answer after that is ignored.
    void checkIp(const std::string& url);

    bool isEu = false;
    bool countryUnknown = true;
    bool consentActive = false;
    bool showPopup = false;
    bool ipCheckPending = false;
    bool ipCheckTimedOut = false;
    float ipCheckElapsed = 0;

  private:
    GdprManager();
    void init();
    void ipCheckTick(float dt);
    void consentNotNeeded();

    static GdprManager* instance_;
    static uint64_t s_nextId;
    uint64_t id_ = 0;
};

// The Java side of the consent ("com/zentaro/util/GdprManager"); empty texts, or nothing
// done, when a method is missing.
std::string gdpr_getDeviceCountry();
std::string gdpr_getDeviceLanguage();
void gdpr_openUrl(const std::string& url);
