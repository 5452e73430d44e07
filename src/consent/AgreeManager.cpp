// The agreement's launch check, policy-version document and stored agreement.
#include "consent/AgreeManager.h"

#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/ServerSettings.h"
#include "app/WebText.h"
#include "data/GameClock.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Jni.h"
#include "engine/platform/UserSettings.h"

namespace {
constexpr const char* kJavaClass = "com/zentaro/util/AgreeManager";
constexpr const char* kTextAnswer = "()Ljava/lang/String;";
constexpr const char* kOneText = "(Ljava/lang/String;)V";

// Compares just the first two letters in any case, so "ko", "KO" and "ko-KR" all pass. An empty or
// one-letter text fails before it is indexed. The casts are needed because tolower is undefined
// for negative char values.
bool startsWithKorean(const std::string& language) {
    return language.size() >= 2 && std::tolower(static_cast<unsigned char>(language[0])) == 'k' &&
           std::tolower(static_cast<unsigned char>(language[1])) == 'o';
}

// The longest result, "-9223372036854775808", takes 20 characters and a terminator, so 32 bytes
// are enough.
std::string decimal(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}
}  // namespace

std::string agm_getDeviceLanguage() {
    return lge::Jni::callStaticStringMethod(kJavaClass, "agm_getLanguage", kTextAnswer);
}

std::string agm_getPackageName() {
    return lge::Jni::callStaticStringMethod(kJavaClass, "agm_getPackage", kTextAnswer);
}

void agm_openUrl(const std::string& url) {
    lge::Jni::callStaticVoidMethod(kJavaClass, "agm_openUrl", kOneText,
                                   {lge::JniValue::ofString(url)});
}

AgreeManager* AgreeManager::m_Instance = nullptr;
uint64_t AgreeManager::s_nextId = 1;

AgreeManager::AgreeManager() : id_(s_nextId++) {}

AgreeManager* AgreeManager::getInstance() {
    if (!m_Instance) m_Instance = new AgreeManager();
    return m_Instance;
}

// Clearing the pointer makes the next getInstance build a new manager with a new id and default
// state.
void AgreeManager::closeInstance() {
    if (m_Instance) {
        m_Instance->release();
        m_Instance = nullptr;
    }
}

// Sets the fields the rest of the class relies on: packageName and osName for the page addresses,
// launchTime for the stored time. On a Korean device it must therefore run before the links, OK or
// a policy answer are handled.
bool AgreeManager::is_AgreeSceneView() {
    if (!startsWithKorean(agm_getDeviceLanguage())) return false;

    packageName = agm_getPackageName();
    osName = kOsName;
    needAgree = false;
    savedPolicyVer = 0;
    savedCheckDays = 0;
    checkState = kNothingHandled;
    launchTime = static_cast<int64_t>(GameClock::now());

    lge::UserSettings& settings = lge::UserSettings::getInstance();
    const std::string savedTime = settings.getStringForKey(kSaveTimeKey);
    savedPolicyVer = settings.getIntegerForKey(kPolicyVerKey, 0);
    savedCheckDays = settings.getIntegerForKey(kCheckDayKey, 0);

    // All three values must be present; 0 stands for missing. json_proc writes version 0 when it
    // finds a new policy, and that brings the next launch to the else branch and the screen.
    if (!savedTime.empty() && savedCheckDays != 0 && savedPolicyVer != 0) {
        // strtoll gives 0 for text without a leading number, so an unreadable time asks for
        // agreement just as a missing one does.
        const long long saved = std::strtoll(savedTime.c_str(), nullptr, 10);
        if (saved == 0) {
            needAgree = true;
            cdn_connect();
        } else {
            // A corrupt setting may hold any 64-bit value: the difference must not overflow.
            // One too large to hold is far beyond any check interval, either way round.
            int64_t elapsed = 0;
            if (__builtin_sub_overflow(launchTime, static_cast<int64_t>(saved), &elapsed))
                elapsed = saved < 0 ? INT64_MAX : INT64_MIN;
            // The division drops part days: with an interval of 7, 604799 seconds count as 6 days
            // and send nothing, while 604800 count as 7 and start the check.
            const int64_t days = elapsed / kSecondsPerDay;
            // Checked now; a new version found shows the screen at the next launch.
            if (days >= savedCheckDays) cdn_connect();
        }
    } else {
        needAgree = true;
        cdn_connect();
    }
    return needAgree;
}

void AgreeManager::cdn_connect() {
    const std::string url = ServerSettings::contentUrl(kPolicyPath);
    if (url.empty()) {
        lge::log("agree: no content server, the policy version is not checked");
        return;
    }
    lge::HttpRequest request;
    request.url = url;
    request.maxResponseBytes = kMaxDocumentBytes;
    // The callback holds the id and not the object, since the request may outlive the manager. If
    // manager 1 asks and is closed and manager 2 is created, the late answer finds id 2 and stops.
    const uint64_t asker = id_;
    lge::HttpClient::getInstance().send(request, [asker](const lge::HttpResponse& response) {
        AgreeManager* self = m_Instance;
        if (!self || self->id_ != asker) return;  // the manager that asked is gone
        // A failed request leaves checkState and the settings alone, so a later OK stores the
        // fallback values.
        if (!response.isOk()) {
            lge::log("agree: policy document not received (status %ld)", response.statusCode);
            return;
        }
        self->json_proc(response.body);
    });
}

void AgreeManager::json_proc(const std::string& text) {
    Json::Value document;
    if (!WebText::parseObject(text, document)) {
        lge::log("agree: the policy document is unreadable");
        return;
    }
    serverPolicyVer = WebText::integer(document, "version", 0);
    serverCheckDays = WebText::integer(document, "chkday", kMissingCheckDays);

    lge::UserSettings& settings = lge::UserSettings::getInstance();
    // Versions are compared for the first readable document only, and not after an OK that already
    // stored the fallback values.
    if (checkState == kNothingHandled) {
        checkState = kDocumentHandled;
        // While the screen is needed, the server's values stay in memory; cdn_data_save writes
        // them once the player agrees.
        if (!needAgree) {
            // Any difference counts, a lower version too. With 20220101 saved and 20230101
            // received, 0 is stored and the player is asked at the next launch.
            if (serverPolicyVer != savedPolicyVer) {
                settings.setIntegerForKey(kPolicyVerKey, 0);
            } else if (serverCheckDays != savedCheckDays) {
                settings.setIntegerForKey(kCheckDayKey, serverCheckDays);
            }
        }
    }
    // Restarts the interval from this launch's time, not from the moment the answer came.
    storeLaunchTime();
    settings.flush();
}

void AgreeManager::cdn_data_save() {
    lge::UserSettings& settings = lge::UserSettings::getInstance();
    // json_proc has already stored the launch time in this state, so only the version and interval
    // remain to be written.
    if (checkState == kDocumentHandled) {
        settings.setIntegerForKey(kPolicyVerKey, serverPolicyVer);
        settings.setIntegerForKey(kCheckDayKey, serverCheckDays);
        settings.flush();
        return;
    }
    storeLaunchTime();
    settings.setIntegerForKey(kPolicyVerKey, kFallbackPolicyVer);
    settings.setIntegerForKey(kCheckDayKey, kFallbackCheckDays);
    settings.flush();
    // From here on json_proc leaves the stored version and interval alone, even if the document
    // arrives later in this run.
    checkState = kAgreedWithoutDocument;
}

void AgreeManager::storeLaunchTime() {
    // Kept as decimal text, which is_AgreeSceneView reads back with strtoll.
    lge::UserSettings::getInstance().setStringForKey(kSaveTimeKey, decimal(launchTime));
}

// The page name is joined straight to the site text, with no slash put between them. Encoding
// keeps characters such as & in a value from splitting the query. An empty result tells the click
// methods to log and open nothing.
std::string AgreeManager::pageUrl(const char* page) const {
    const std::string& site = ServerSettings::policySite();
    if (site.empty()) return {};
    return site + page + "?game=" + ServerSettings::percentEncode(packageName) +
           "&lang=ko&os=" + ServerSettings::percentEncode(osName);
}

std::string AgreeManager::servicePolicyUrl() const {
    return pageUrl("terms");
}

std::string AgreeManager::personalPolicyUrl() const {
    return pageUrl("personal");
}

// The address is built anew at each click, so it uses the policy site set at that time.
void AgreeManager::click_service_policy() {
    const std::string url = servicePolicyUrl();
    if (url.empty()) {
        lge::log("agree: no policy site, the terms page cannot open");
        return;
    }
    agm_openUrl(url);
}

void AgreeManager::click_personal_policy() {
    const std::string url = personalPolicyUrl();
    if (url.empty()) {
        lge::log("agree: no policy site, the privacy page cannot open");
        return;
    }
    agm_openUrl(url);
}
