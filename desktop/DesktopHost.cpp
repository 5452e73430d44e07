// The desktop's stand-in for the phone's Java side: records requests and answers them.
#include "DesktopHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "DesktopLog.h"
#include "DesktopOptions.h"
#include "bridge/JNIMgr.h"
#include "bridge/JavaEntryPoints.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "promo/MoreManagerJni.h"

namespace {

constexpr const char* kGdprClass = "com/zentaro/util/GdprManager";
constexpr const char* kAgreeClass = "com/zentaro/util/AgreeManager";
// The game stands upright: the more-games screen's column layout.
constexpr int32_t kPortraitScreen = 1;

// Delays of the answers, in frames of 1/60 s: long enough that no answer lands inside the
// request that caused it, short enough that tests and the autoplay do not wait for long.
constexpr int kQuickAnswer = 2;
constexpr int kPricesAtLaunch = 10;
constexpr int kFirstAdReady = 15;
constexpr int kCloudAtLaunch = 30;
constexpr int kImpression = 5;
constexpr int kStoreAnswer = 30;
constexpr int kRewardAnswer = 20;
constexpr int kSignInAnswer = 30;
constexpr int kCloudAnswer = 20;
constexpr int kAdWatched = 90;
constexpr int kAdClosedAfterWatch = 10;
constexpr int kAdClosedEarly = 40;
constexpr int kFullAdShown = 60;

// The stored cloud save; false when there is none. Read straight from the file system: the
// engine's file lookup would search the content folder for a relative name.
bool readStored(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return true;
}

void send(std::vector<uint8_t> message) {
    Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage(
        reinterpret_cast<const int8_t*>(message.data()), message.size());
}

void sendCode(char code) {
    send({static_cast<uint8_t>(code)});
}

void sendCode(char code, uint8_t payload) {
    send({static_cast<uint8_t>(code), payload});
}

void sendAmount(char code, int32_t amount) {
    const auto value = static_cast<uint32_t>(amount);
    send({static_cast<uint8_t>(code), static_cast<uint8_t>(value >> 24),
          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value)});
}

// Posts itself once per frame until its count runs out: the main-thread queue is drained at
// the start of every frame, even while the game is paused for a full-screen advertisement.
void postAfter(int frames, std::function<void()> answer) {
    lge::MainThreadQueue::getInstance().post([frames, answer = std::move(answer)]() mutable {
        if (frames <= 1) {
            answer();
        } else {
            postAfter(frames - 1, std::move(answer));
        }
    });
}

}  // namespace

DesktopHost::DesktopHost(const DesktopOptions& options)
    : host_(std::make_shared<lge::InProcessHost>()),
      state_(std::make_shared<State>()),
      language_(options.language),
      country_(options.country) {
    state_->behaviour = options.host;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(options.saveDir, error);
    state_->saveDir = error ? options.saveDir : absolute.string();
    // Every request of the game reaches a Java method on the phone; here each one is at
    // least recorded, and those with an answer get it.
    host_->setPermissive(true);
    if (!options.hostLog.empty() && !host_->setCallLogPath(options.hostLog))
        DesktopLog::notice("lexigrove: cannot write the request log %s", options.hostLog.c_str());
    const std::string country = country_;
    const std::string language = language_;
    host_->setHandler(kGdprClass, "gdpr_getCountry",
                      [country](const lge::JniCall&) { return lge::JniValue::ofString(country); });
    host_->setHandler(kGdprClass, "gdpr_getLanguage", [language](const lge::JniCall&) {
        return lge::JniValue::ofString(language);
    });
    host_->setHandler(kAgreeClass, "agm_getLanguage", [language](const lge::JniCall&) {
        return lge::JniValue::ofString(language);
    });
    host_->setHandler(kAgreeClass, "agm_getPackage",
                      [](const lge::JniCall&) { return lge::JniValue::ofString(kPackageName); });
    const std::weak_ptr<State> weak = state_;
    host_->setHandler(JNIMgr::kJavaClass, JNIMgr::kJavaMethod,
                      [this, weak](const lge::JniCall& call) {
                          const std::shared_ptr<State> state = weak.lock();
                          if (state && !call.args.empty()) {
                              const int a = call.args.size() > 1 ? call.args[1].asInt() : 0;
                              const std::string text =
                                  call.args.size() > 1 ? call.args[1].asString() : std::string();
                              answerRequest(state, call.args[0].asInt(), text, a);
                          }
                          return lge::JniValue();
                      });
    lge::Jni::setBackend(host_);
}

DesktopHost::~DesktopHost() {
    lge::Jni::setBackend(nullptr);
}

std::string DesktopHost::cloudSavePath() const {
    const std::string& folder = state_->saveDir;
    const bool slash = !folder.empty() && folder.back() == '/';
    return folder + (slash ? "" : "/") + kCloudSaveFile;
}

void DesktopHost::after(int frames, std::function<void()> answer) {
    const std::weak_ptr<State> weak = state_;
    postAfter(frames, [weak, answer = std::move(answer)]() {
        if (weak.lock()) answer();
    });
}

void DesktopHost::reportDeviceAtLaunch() {
    Java_com_zentaro_tavn_AppActivity_doneLangageCode(languageIdForCode(language_));
    // The phone's more-games manager starts the catalogue download as the app starts.
    Java_com_zentaro_util_MoreManager_NativeMoreSet("AOS_PACKAGE", "webp", country_.c_str(),
                                                    kPackageName, "", kPortraitScreen, 0);
    if (state_->behaviour.silent) return;
    after(kPricesAtLaunch, [] { Java_com_zentaro_tavn_AppActivity_doneInappList(kStorePrices); });
    // The phone loads a rewarded advertisement at start; the game learns that one is ready
    // from the same message that reports one closed.
    after(kFirstAdReady, [] { sendCode(JNIMgr::kMsgAdClosed); });
    // Signed in silently at start, the Java side delivers the cloud copy it holds and asks
    // for a sync.
    const std::string path = cloudSavePath();
    after(kCloudAtLaunch, [path] {
        std::string stored;
        if (readStored(path, stored) && !stored.empty())
            Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(stored.c_str());
        sendCode(JNIMgr::kMsgCloudSync);
    });
}

void DesktopHost::goToBackground() {
    if (!state_->behaviour.silent) sendCode(JNIMgr::kMsgUpload);
}

void DesktopHost::answerRequest(const std::shared_ptr<State>& state, int id,
                                const std::string& text, int a) {
    const HostBehaviour& behaviour = state->behaviour;
    if (id == JNIMgr::kIdCloudSave) {
        // Storing is not an answer: it happens as the request arrives, even when silent.
        if (!lge::FileUtils::writeFileAtomically(cloudSavePath(), text))
            lge::log("host: cannot store the cloud save in %s", cloudSavePath().c_str());
        return;
    }
    if (behaviour.silent) return;
    switch (id) {
        case JNIMgr::kIdAppName:
            after(kQuickAnswer, [] { Java_com_zentaro_tavn_AppActivity_doneAppName(kAppName); });
            break;
        case JNIMgr::kIdAppVersion:
            after(kQuickAnswer,
                  [] { Java_com_zentaro_tavn_AppActivity_doneAppVersion(kAppVersion); });
            break;
        case JNIMgr::kIdSignIn: {
            const uint8_t signedIn = behaviour.signInFails ? 0 : 1;
            after(kSignInAnswer, [signedIn] { sendCode(JNIMgr::kMsgSignIn, signedIn); });
            break;
        }
        case JNIMgr::kIdSignOut:
            after(kQuickAnswer, [] { sendCode(JNIMgr::kMsgSignIn, 0); });
            break;
        case JNIMgr::kIdCloudLoad: {
            const std::string path = cloudSavePath();
            after(kCloudAnswer, [path] {
                std::string stored;
                const bool found = readStored(path, stored);
                Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(found ? stored.c_str()
                                                                                 : nullptr);
                sendCode(JNIMgr::kMsgCloudRead);
            });
            break;
        }
        case JNIMgr::kIdCharge:
            if (!behaviour.purchaseCancelled) {
                const auto pack = static_cast<uint8_t>(a);
                after(kStoreAnswer, [pack] { sendCode(JNIMgr::kMsgPurchase, pack); });
            }
            break;
        case JNIMgr::kIdReward: {
            const int32_t amount = behaviour.rewardRefused ? 0 : behaviour.rewardAmount;
            after(kRewardAnswer, [amount] { sendAmount(JNIMgr::kMsgRewardCoins, amount); });
            break;
        }
        case JNIMgr::kIdShowMidAd:
            after(kImpression, [] { sendCode(JNIMgr::kMsgMiddle); });
            break;
        case JNIMgr::kIdShowBarAd:
            // The game asks for the banner on every touch; only a banner that appears makes
            // an impression.
            if (!state->bannerShown) after(kImpression, [] { sendCode(JNIMgr::kMsgBanner); });
            state->bannerShown = true;
            break;
        case JNIMgr::kIdHideBarAd:
            state->bannerShown = false;
            break;
        case JNIMgr::kIdFullAd:
            after(kQuickAnswer, [] {
                sendCode(JNIMgr::kMsgFullAd, 0);
                sendCode(JNIMgr::kMsgInterstitial);
            });
            after(kQuickAnswer + kFullAdShown, [] { sendCode(JNIMgr::kMsgFullAd, 1); });
            break;
        case JNIMgr::kIdRewardAd:
            if (behaviour.adClosedEarly) {
                after(kAdClosedEarly, [] { sendCode(JNIMgr::kMsgAdClosed); });
            } else {
                after(kAdWatched, [] { sendCode(JNIMgr::kMsgAdWatched); });
                after(kAdWatched + kAdClosedAfterWatch, [] { sendCode(JNIMgr::kMsgAdClosed); });
            }
            break;
        default:
            break;
    }
}
