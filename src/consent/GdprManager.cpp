// The GDPR start-up decision, the stored consent and the IP check.
#include "consent/GdprManager.h"

#include <cctype>

#include "app/ServerSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Jni.h"
#include "engine/platform/UserSettings.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

namespace {
constexpr const char* kJavaClass = "com/zentaro/util/GdprManager";
constexpr const char* kTextAnswer = "()Ljava/lang/String;";
constexpr const char* kOneText = "(Ljava/lang/String;)V";
// The timer is scheduled with a null target, so this key is what identifies it; schedule and both
// unschedule calls must use the same one.
constexpr const char* kIpTimerKey = "gdpr.ipcheck";
constexpr float kIpTimerInterval = 1.0f / 60.0f;

bool sameLetter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

// The text "null" in any case counts as no country. The length test comes first, so the loop stays
// inside both texts.
bool isNullText(const std::string& text) {
    static const char kNull[] = "null";
    if (text.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (!sameLetter(text[i], kNull[i])) return false;
    return true;
}
}  // namespace

std::string gdpr_getDeviceCountry() {
    return lge::Jni::callStaticStringMethod(kJavaClass, "gdpr_getCountry", kTextAnswer);
}

std::string gdpr_getDeviceLanguage() {
    return lge::Jni::callStaticStringMethod(kJavaClass, "gdpr_getLanguage", kTextAnswer);
}

void gdpr_openUrl(const std::string& url) {
    lge::Jni::callStaticVoidMethod(kJavaClass, "gdpr_openUrl", kOneText,
                                   {lge::JniValue::ofString(url)});
}

GdprManager* GdprManager::instance_ = nullptr;
uint64_t GdprManager::s_nextId = 1;

GdprManager::GdprManager() : id_(s_nextId++) {}

GdprManager* GdprManager::getInstance() {
    if (!instance_) {
        instance_ = new GdprManager();
        instance_->init();
    }
    return instance_;
}

// The timer's callback looks up instance_ at each tick, so a timer left running would drive the
// next manager's count. A request still under way is not cancelled; its answer is dropped by the
// id test in checkIp.
void GdprManager::purgeGdprManager() {
    if (instance_) {
        // The IP check's timer lives on the director's scheduler, not on us.
        lge::Director::getInstance()->getScheduler()->unschedule(kIpTimerKey, nullptr);
        instance_->release();
        instance_ = nullptr;
    }
}

void GdprManager::init() {
    const std::string country = gdpr_getDeviceCountry();
    // Must come before isEuCountry, which reads the country back from the settings. It replaces
    // the value of an earlier launch, even with an empty one.
    setCountry(country);
    consentActive = getGdprAgree();
    isEu = isEuCountry();
    countryUnknown = country.empty() || isNullText(country);
    showPopup = false;
    ipCheckPending = false;
    ipCheckTimedOut = false;
    ipCheckElapsed = 0;
}

// The stored switch decides first: after setAgree or consentNotNeeded it is off, and consentActive
// keeps the answer that init read. Otherwise a listed country raises showPopup, which
// mustShowConsentScene reports.
bool GdprManager::checkGdprOn() {
    if (!getGdprCheckOn()) return false;
    if (!countryUnknown && isEu) {
        consentActive = true;
        showPopup = true;
        return true;
    }
    consentNotNeeded();
    return false;
}

// Only the first two letters count, so "de" and "DEU" both match "DE". Shorter texts return before
// they are indexed.
bool GdprManager::isEuCountry() {
    const std::string country = getCountry();
    if (country.size() < 2) return false;
    for (const char* code : kEuCountries) {
        if (sameLetter(country[0], code[0]) && sameLetter(country[1], code[1])) return true;
    }
    return false;
}

void GdprManager::consentNotNeeded() {
    setGdprAgree(false);
    setGdprCheckOn(false);
    consentActive = false;
}

// Stores the answer and switches the question off, so later launches skip the dialog.
void GdprManager::setAgree() {
    setGdprAgree(true);
    setGdprCheckOn(false);
    consentActive = true;
}

// Unlike the other two outcomes, this leaves the question on, so checkGdprOn asks again at the
// next start in a listed country.
void GdprManager::setDisAgree() {
    setGdprAgree(false);
    setGdprCheckOn(true);
    consentActive = false;
}

void GdprManager::setNoEu() {
    consentNotNeeded();
}

void GdprManager::setGdprAgree(bool agree) {
    lge::UserSettings::getInstance().setBoolForKey(kAgreeKey, agree);
    lge::UserSettings::getInstance().flush();
}

void GdprManager::setGdprCheckOn(bool on) {
    lge::UserSettings::getInstance().setBoolForKey(kCheckOnKey, on);
    lge::UserSettings::getInstance().flush();
}

bool GdprManager::getGdprAgree() {
    return lge::UserSettings::getInstance().getBoolForKey(kAgreeKey, false);
}

// Defaults to true, so the question is open until an outcome has been stored.
bool GdprManager::getGdprCheckOn() {
    return lge::UserSettings::getInstance().getBoolForKey(kCheckOnKey, true);
}

std::string GdprManager::getCountry() {
    return lge::UserSettings::getInstance().getStringForKey(kCountryKey);
}

void GdprManager::setCountry(const std::string& code) {
    lge::UserSettings::getInstance().setStringForKey(kCountryKey, code);
    lge::UserSettings::getInstance().flush();
}

void GdprManager::goDetailView() {
    const std::string url = ServerSettings::gdprUrl(kDescriptionPath);
    if (url.empty()) {
        lge::log("gdpr: no GDPR server, the description page cannot open");
        return;
    }
    gdpr_openUrl(url);
}

// Returns at once; the outcome lands in consentActive, showPopup and the settings. The flags are
// set before sending, so that they cannot overwrite an early answer.
void GdprManager::checkIp(const std::string& url) {
    ipCheckPending = true;
    ipCheckTimedOut = false;
    ipCheckElapsed = 0;
    lge::Director::getInstance()->getScheduler()->schedule(
        [](float dt) {
            if (instance_) instance_->ipCheckTick(dt);
        },
        nullptr, kIpTimerInterval, lge::Scheduler::kRepeatForever, 0.0f, false, kIpTimerKey);

    lge::HttpRequest request;
    request.method = lge::HttpRequest::Method::Post;
    request.url = url;
    request.connectTimeoutMs = kIpCheckTimeoutMs;
    // The request may take 6 seconds in all while the timer gives up after 3, so an answer can
    // still come after the time-out.
    request.totalTimeoutMs = 2 * kIpCheckTimeoutMs;
    request.maxResponseBytes = kMaxIpAnswerBytes;
    const uint64_t asker = id_;
    lge::HttpClient::getInstance().send(request, [asker](const lge::HttpResponse& response) {
        GdprManager* self = instance_;
        if (!self || self->id_ != asker) return;
        self->ipCheckPending = false;
        // The time-out has already stored "not needed"; a late "Y" must not reverse that.
        if (self->ipCheckTimedOut) {
            lge::log("gdpr: the IP check answered after its time-out; ignored");
            return;
        }
        // Only the first character is read: "Y" or "yes" asks for consent, while "N", an empty
        // body or a failed request does not.
        const bool needed = response.isOk() && !response.body.empty() &&
                            (response.body[0] == 'Y' || response.body[0] == 'y');
        if (needed) {
            self->consentActive = true;
            self->showPopup = true;
        } else {
            self->consentNotNeeded();
        }
    });
}

void GdprManager::ipCheckTick(float dt) {
    ipCheckElapsed += dt;
    // The small allowance makes up for float rounding: a sum of 2.9999995 already counts as 3
    // seconds.
    if (ipCheckElapsed + 1e-6f < kIpCheckSeconds) return;
    // An answer does not stop the timer; it runs on to this point, and the next test then ends it
    // without effect.
    lge::Director::getInstance()->getScheduler()->unschedule(kIpTimerKey, nullptr);
    if (!ipCheckPending) return;
    ipCheckPending = false;
    // Marks the check as decided, so the answer callback ignores whatever still arrives.
    ipCheckTimedOut = true;
    lge::log("gdpr: the IP check timed out; consent is not asked");
    consentNotNeeded();
}
