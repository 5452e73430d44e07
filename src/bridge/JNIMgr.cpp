// Requests to the Java side and the handling of its answers.
#include "bridge/JNIMgr.h"

#include <algorithm>
#include <climits>

#include "bridge/AnalyticsDocument.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "services/CSoundMgr.h"

namespace {

// Passes numbered requests to one static Java method and applies the answers that come back. The
// named Send functions pick an id and end in one of the SendInterMsg overloads, which choose the
// Java signature for numbers, a text or a byte block. Byte-coded answers enter at ReceiveInterMsg,
// which checks the length, lets handleMessage switch on the first byte and then tells the refresh
// listeners. A handler that changes AppMgr or DataMgr does so before it fires its one-shot
// callback, so the scene's code finds the new state in place. A cloud save arrives separately in
// ReceiveDataLoad, which sends itself a reload message when that save is newer.
int32_t addCoins(int32_t balance, int32_t amount) {
    // An edited save or a hostile answer must not wrap the balance round to a debt.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    // Summed in 64 bits, 2147483647 + 10 is 2147483657 and is cut to 2147483647; a balance of -50
    // plus 20 gives -30 and becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

// The caller guarantees four bytes from `at` on. Each byte is widened to unsigned before its
// shift, so a high first byte never shifts into a sign bit: 00 00 01 F4 gives 500.
int32_t bigEndianInt(const JNIMgr::Message& message, size_t at) {
    const uint32_t value = (uint32_t{message[at]} << 24) | (uint32_t{message[at + 1]} << 16) |
                           (uint32_t{message[at + 2]} << 8) | uint32_t{message[at + 3]};
    // FF FF FF FF comes out as -1, which receiveRewardCoins takes as no reward.
    return static_cast<int32_t>(value);
}

}  // namespace

// --- one-shot callbacks ---------------------------------------------------------------------

void OneShotCallback::set(const lge::Node* owner, Function function) {
    function_ = std::move(function);
    // Tests the member, because the parameter has been moved from. Setting an empty function
    // leaves no owner behind.
    owner_ = function_ ? owner : nullptr;
}

void OneShotCallback::fire(bool value) {
    if (!function_) return;
    // The function is taken out before the call. Clearing afterwards would wipe a callback that
    // the function has just assigned here, and would destroy the function object while it is in
    // use.
    Function function = std::move(function_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    clear();
    function(value);
}

void OneShotCallback::releaseIfOwnedBy(const lge::Node* owner) {
    // The owner is only compared as a pointer, never followed. A null `owner` matches callbacks
    // that were assigned without one.
    if (function_ && owner_ == owner) clear();
}

void OneShotCallback::clear() {
    function_ = nullptr;
    owner_ = nullptr;
}

// --- requests -------------------------------------------------------------------------------

void JNIMgr::SendInterMsg(int id, int a, int b, int c) {
    // The signature has four ints, so a request with fewer arguments sends zeros for the rest.
    lge::Jni::callStaticVoidMethod(kJavaClass, kJavaMethod, kNumbersSignature,
                                   {lge::JniValue::ofInt(id), lge::JniValue::ofInt(a),
                                    lge::JniValue::ofInt(b), lge::JniValue::ofInt(c)});
}

void JNIMgr::SendInterMsg(int id, const std::string& text) {
    lge::log("morejni_JNIMgr::JniMessage(String) = %d %s", id, text.c_str());
    // The log line above is written even for an empty text; only the Java call is dropped. Callers
    // rely on this when they have nothing to send.
    if (text.empty()) return;
    lge::Jni::callStaticVoidMethod(kJavaClass, kJavaMethod, kTextSignature,
                                   {lge::JniValue::ofInt(id), lge::JniValue::ofString(text)});
}

void JNIMgr::SendInterMsg(int id, const Message& bytes) {
    // The zeroed block supplies the padding and the smaller size bounds the copy: 5 bytes are
    // followed by 27 zeros, and of 40 bytes the last 8 are lost.
    Message block(kBlockSize, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kBlockSize), block.begin());
    lge::Jni::callStaticVoidMethod(kJavaClass, kJavaMethod, kBlockSignature,
                                   {lge::JniValue::ofInt(id), lge::JniValue::ofBytes(block)});
}

void JNIMgr::SendUUID(const std::string& uuid) {
    SendInterMsg(kIdUUID, uuid);
}
void JNIMgr::SendAppName() {
    SendInterMsg(kIdAppName);
}
void JNIMgr::SendAppVersion() {
    SendInterMsg(kIdAppVersion);
}
void JNIMgr::SendSignIn() {
    SendInterMsg(kIdSignIn);
}
void JNIMgr::SendSignOut() {
    SendInterMsg(kIdSignOut);
}

void JNIMgr::SendGooglePlaySave(bool send) {
    const StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    // When both texts are empty the text form of SendInterMsg drops the request, so no empty save
    // is uploaded.
    const std::string& text =
        solver->localSaveText.empty() ? solver->cloudSaveText : solver->localSaveText;
    SendGooglePlaySave(text, send);
}

void JNIMgr::SendGooglePlaySave(const std::string& text, bool send) {
    if (send) SendInterMsg(kIdCloudSave, text);
}

void JNIMgr::SendGooglePlayLoad(bool load) {
    if (load) SendInterMsg(kIdCloudLoad);
}

void JNIMgr::SendFireBaseEvent(int type, const std::vector<std::string>& texts) {
    const std::string document = AnalyticsDocument::build(type, texts);
    // An empty document means the type has no event. SendInterMsg would drop it anyway, but here
    // the type still reaches the log.
    if (document.empty()) {
        lge::log("analytics: unknown event %d not sent", type);
        return;
    }
    SendInterMsg(kIdFireBaseEvent, document);
}

void JNIMgr::SendFireBaseEvent(int type, const std::string& a, const std::string& b,
                               const std::string& c, const std::string& d, const std::string& e) {
    SendFireBaseEvent(type, std::vector<std::string>{a, b, c, d, e});
}
void JNIMgr::SendFireBaseEvent(int type, const std::string& a, const std::string& b,
                               const std::string& c, const std::string& d) {
    SendFireBaseEvent(type, a, b, c, d, std::string());
}
void JNIMgr::SendFireBaseEvent(int type, const std::string& a, const std::string& b,
                               const std::string& c) {
    SendFireBaseEvent(type, a, b, c, std::string());
}
void JNIMgr::SendFireBaseEvent(int type, const std::string& a, const std::string& b) {
    SendFireBaseEvent(type, a, b, std::string());
}
void JNIMgr::SendFireBaseEvent(int type, const std::string& a) {
    // Each shorter form adds one empty text and calls the next longer one, so a single text "3"
    // reaches the list form as "3" and four empty texts.
    SendFireBaseEvent(type, a, std::string());
}

void JNIMgr::SendFireBaseEvent(int type) {
    // The advertisement events carry no parameter; they still belong in the analytics, so
    // they go out as a document holding only their name.
    const std::string document = AnalyticsDocument::nameOnly(type);
    if (document.empty()) {
        lge::log("analytics: unknown event %d not sent", type);
        return;
    }
    SendInterMsg(kIdFireBaseEvent, document);
}

void JNIMgr::SendFireBaseEvent_Heron(int type, const std::vector<std::string>& params) {
    // No check here: an empty document ends in the text form of SendInterMsg, which does not send
    // it.
    SendInterMsg(kIdFireBaseEventHeron, AnalyticsDocument::heron(type, params));
}

void JNIMgr::SendCharge(int pack) {
    SendInterMsg(kIdCharge, pack);
}
void JNIMgr::SendReward() {
    SendInterMsg(kIdReward);
}
void JNIMgr::SendInvatefriends() {
    SendInterMsg(kIdInviteFriends);
}
void JNIMgr::SendInvates() {
    SendInterMsg(kIdInvites);
}
void JNIMgr::SendLeaderboards() {
    SendInterMsg(kIdLeaderboards);
}
void JNIMgr::SendAchivements() {
    SendInterMsg(kIdAchievements);
}
void JNIMgr::SendLeaderboardRecode(int board, int value) {
    SendInterMsg(kIdLeaderboardRecode, board, value);
}
void JNIMgr::SendAchievementRecode(int achievement, int value) {
    SendInterMsg(kIdAchievementRecode, achievement, value);
}
void JNIMgr::SendShowMidAd() {
    SendInterMsg(kIdShowMidAd);
}
void JNIMgr::SendHideMidAd() {
    SendInterMsg(kIdHideMidAd);
}
void JNIMgr::SendShowBarAd() {
    SendInterMsg(kIdShowBarAd);
}
void JNIMgr::SendHideBarAd() {
    SendInterMsg(kIdHideBarAd);
}
void JNIMgr::SendFullAd() {
    SendInterMsg(kIdFullAd);
}
void JNIMgr::SendRewardAd() {
    SendInterMsg(kIdRewardAd);
}
void JNIMgr::SendWiki() {
    SendInterMsg(kIdWiki);
}
void JNIMgr::SendFacebook() {
    SendInterMsg(kIdFacebook);
}
void JNIMgr::SendYoutube() {
    SendInterMsg(kIdYoutube);
}
void JNIMgr::SendShare() {
    SendInterMsg(kIdShare);
}
void JNIMgr::SendReview(const std::string& packageId) {
    SendInterMsg(kIdReview, packageId);
}
void JNIMgr::SendMoreGame() {
    SendInterMsg(kIdMoreGame);
}
void JNIMgr::SendHelp() {
    SendInterMsg(kIdHelp);
}

// --- answers --------------------------------------------------------------------------------

size_t JNIMgr::messageLength(char code) {
    // Must agree with the payload that handleMessage reads for each code. A new code with a
    // payload needs a case here, or a short message would be read past its end.
    switch (code) {
        case kMsgFullAd:
        case kMsgSignIn:
        case kMsgPurchase:
            return 2;
        case kMsgRewardCoins:
            return 5;
        default:
            return 1;
    }
}

void JNIMgr::ReceiveInterMsg(const Message& message) {
    // Even an empty or short message goes on to the listeners below, so a listener has to check
    // the size before it reads a byte.
    if (message.empty()) {
        lge::log("bridge: empty message ignored");
    } else if (message.size() < messageLength(static_cast<char>(message[0]))) {
        lge::log("bridge: message '%c' of %zu bytes is too short; ignored",
                 static_cast<char>(message[0]), message.size());
    } else {
        handleMessage(message);
    }
    // A listener may pop itself (or others) while it runs: walk a copy.
    const std::map<lge::Node*, RefreshCallback> listeners = refreshCallbacks;
    for (const auto& [node, callback] : listeners)
        if (refreshCallbacks.count(node) && callback) callback(message);
}

// Reads bytes without checking the size: ReceiveInterMsg has already compared it with
// messageLength, and is the only caller.
void JNIMgr::handleMessage(const Message& message) {
    AppMgr* app = AppMgr::sharedAppMgr();
    StageSolver* solver = app->getStageSolver();
    DataMgr* data = DataMgr::getInstance();
    switch (static_cast<char>(message[0])) {
        case kMsgFullAd:
            ReceiveSoundFullAds(message[1] != 0);
            break;
        case kMsgBanner:
            SendFireBaseEvent(fbeventType_BannerImpression);
            break;
        case kMsgInterstitial:
            SendFireBaseEvent(fbeventType_InterstitialImpression);
            break;
        case kMsgMiddle:
            SendFireBaseEvent(fbeventType_MiddleImpression);
            break;
        case kMsgCloudSync:
            // Until kMsgCloudRead has set the flag, a sync asks for the cloud copy instead of
            // uploading over one that has not been handled yet.
            if (!data->firebaseread) {
                SendInterMsg(kIdCloudLoad);
            } else {
                SendGooglePlaySave(true);
            }
            break;
        case kMsgCloudRead:
            data->firebaseread = true;
            app->firebaseRead = true;
            solver->saveIngameData_json();
            break;
        case kMsgCreate:
            // Nothing to do: an instance must exist for the message to get here.
            break;
        case kMsgSignIn:
            signedIn = message[1] != 0;
            app->signedIn = signedIn;
            signInCallback.fire(signedIn);
            break;
        case kMsgReload:
            reloadFromCloud();
            break;
        case kMsgUpload:
            // The Java side asks for the save when it is about to sync (the app going to the
            // background): sending it is what keeps the cloud copy current.
            SendGooglePlaySave(true);
            break;
        case kMsgRewardCoins:
            receiveRewardCoins(bigEndianInt(message, 1));
            break;
        case kMsgAdClosed:
            receiveAdClosed();
            break;
        case kMsgAdWatched:
            receiveAdWatched();
            break;
        case kMsgPurchase:
            // The signed cast keeps a negative pack index: byte FF is -1, not 255.
            receivePurchase(static_cast<int8_t>(message[1]));
            break;
        default:
            break;
    }
}

void JNIMgr::receiveRewardCoins(int32_t amount) {
    AppMgr* app = AppMgr::sharedAppMgr();
    // Zero or a negative amount means no reward. The waiting scene still gets its answer, false,
    // and the balance stays as it was.
    if (amount < 1) {
        app->rewardGranted = false;
        rewardCoinsCallback.fire(false);
        return;
    }
    DataMgr* data = DataMgr::getInstance();
    app->lastRewardAmount = amount;
    // The live balance is the base, not DataMgr's own figure, and both end up equal: live 120,
    // stored 100 and a reward of 50 leave 170 in both.
    data->coin = addCoins(app->liveCoins, amount);
    app->liveCoins = data->coin;
    app->rewardGranted = true;
    rewardCoinsCallback.fire(true);
}

void JNIMgr::receiveAdClosed() {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->adClosed = true;
    app->rewardAdAvailable = true;
    app->reenableAdButton = true;
    if (app->rewardAdPurpose == kPurposeSpare) app->spareAdClosed = true;
    if (app->rewardAdPurpose == kPurposeContinue) app->continueAdClosed = true;
    adClosedCallback.fire(app->adClosed);
}

void JNIMgr::receiveAdWatched() {
    AppMgr* app = AppMgr::sharedAppMgr();
    // The message does not say what the advertisement was for, so the purpose must still be the
    // one set for it when this answer arrives.
    switch (app->rewardAdPurpose) {
        case kPurposeMenuCoins:
            app->menuRewardEarned = true;
            menuRewardCallback.fire(app->menuRewardEarned);
            break;
        case kPurposeHint:
            app->hintRewardEarned = true;
            hintRewardCallback.fire(app->hintRewardEarned);
            break;
        case kPurposeSpare:
            app->spareRewardEarned = true;
            spareRewardCallback.fire(app->spareRewardEarned);
            break;
        case kPurposeContinue:
            // This purpose sets no earned flag here; the callback alone carries the result.
            continueRewardCallback.fire(true);
            break;
        default:
            break;
    }
    // Reported after the callback has run, and for an unknown purpose too.
    SendFireBaseEvent(fbeventType_RewardedComplete);
}

void JNIMgr::receivePurchase(int pack) {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->BuyInapp(pack);
    // Copied after BuyInapp, so that DataMgr holds the resulting balance before the save is
    // written and the callback runs.
    DataMgr::getInstance()->coin = app->liveCoins;
    app->purchaseDone = true;
    app->getStageSolver()->saveUserData_json();
    purchaseCallback.fire(app->purchaseDone);
}

void JNIMgr::reloadFromCloud() {
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    // Without a received copy the record is all zeros: adopting it would wipe the progress.
    if (solver->cloudSaveText.empty() || !solver->cloudCopyIsSound()) {
        lge::log("bridge: no usable cloud copy; nothing reloaded");
        return;
    }
    solver->ReloadUserData();
    solver->loadIngameData_json();
    // Saved at once, so the adopted copy is what the next launch reads. Before data.json has
    // been read, its own load decides instead.
    if (solver->userSaveLoaded) solver->saveUserData_json();
}

void JNIMgr::ReceiveDataLoad(const char* text) {
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    if (!text) return;  // compared against an all-zero record, which never wins
    // Stored before the comparison, because reloadFromCloud checks this text and an upload falls
    // back to it.
    solver->cloudSaveText = text;
    solver->UserInfo_setting(solver->cloudSaveText);
    // Strictly higher: with 12 saves on both sides ours stays, with 13 in the cloud the copy is
    // adopted. Going through ReceiveInterMsg lets the listeners hear of the reload.
    if (DataMgr::getInstance()->savecount < solver->userInfo().savecount)
        ReceiveInterMsg(Message{static_cast<uint8_t>(kMsgReload)});
}

void JNIMgr::ReceiveInappList(const std::string& text) {
    std::vector<std::string>& prices = AppMgr::sharedAppMgr()->priceList;
    size_t from = 0;
    // "1.99|2.99|" gives two entries and ends with `from` at the size, so the last bar adds no
    // empty price. An empty text between two bars is kept, which holds later prices at their
    // positions. A second list is added after the first.
    while (from < text.size()) {
        const size_t bar = text.find('|', from);
        if (bar == std::string::npos) {
            prices.push_back(text.substr(from));
            break;
        }
        prices.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
}

void JNIMgr::ReceiveSoundFullAds(bool resume) {
    lge::Director* director = lge::Director::getInstance();
    if (resume) {
        director->resume();
    } else {
        director->pause();
    }
    CSoundMgr::getInstance()->SetSoundFullAD(resume);
}

void JNIMgr::ReceiveSafeareaScale(const lge::Vec2& scale) {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->safeScaleX = scale.x;
    app->safeScaleY = scale.y;
}

void JNIMgr::ReceiveBuyInapp(int pack) {
    // Unlike receivePurchase, this neither copies the balance, saves nor fires a callback itself.
    AppMgr::sharedAppMgr()->BuyInapp(pack);
}

void JNIMgr::ReceiveAppName(const std::string& name) {
    AppMgr::sharedAppMgr()->appName = name;
}

void JNIMgr::ReceiveAppVersion(const std::string& version) {
    AppMgr::sharedAppMgr()->appVersion = version;
}

void JNIMgr::ReceiveLanguageCode(int32_t code) {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->languageIndex = code;
    app->previousLanguage = code;
    app->uiLanguage = code;
}

void JNIMgr::ReceiveContryCode(int32_t code) {
    AppMgr::sharedAppMgr()->countryCode = code;
}

// --- listeners ------------------------------------------------------------------------------

void JNIMgr::PushRefreshCallback(lge::Node* node, RefreshCallback callback) {
    // emplace leaves an existing entry alone, so changing a node's listener takes a
    // PopRefreshCallback first.
    refreshCallbacks.emplace(node, std::move(callback));
}

void JNIMgr::PopRefreshCallback(lge::Node* node) {
    refreshCallbacks.erase(node);
}

void JNIMgr::ReleaseCallbacksOf(const lge::Node* owner) {
    // Every OneShotCallback member has to be listed here; one left out could still fire into a
    // scene that has gone.
    for (OneShotCallback* callback :
         {&adClosedCallback, &rewardCoinsCallback, &hintRewardCallback, &purchaseCallback,
          &signInCallback, &menuRewardCallback, &continueRewardCallback, &spareRewardCallback})
        callback->releaseIfOwnedBy(owner);
    for (auto it = refreshCallbacks.begin(); it != refreshCallbacks.end();) {
        // The keys are non-const pointers and `owner` is const, so the entry is found by
        // comparing. erase returns the next position, hence the step forward only in the other
        // branch.
        if (it->first == owner) {
            it = refreshCallbacks.erase(it);
        } else {
            ++it;
        }
    }
}
