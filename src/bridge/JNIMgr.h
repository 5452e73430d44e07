// The single door between the game and the app's Java side, both ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/TemplateSingleton.h"
#include "engine/core/Geometry.h"

namespace lge {
class Node;
}

// Leaderboard and achievement ids as the Java side numbers them; the game passes them through
// unchanged (achievement i is the i-th level threshold of the main menu).
enum leaderboardType : int {};
enum achievementType : int {};

// A result a scene waits for after one request: assigned just before the request, fired once
// by the answer that owns it and emptied. It remembers the node that assigned it, so a scene
// that goes away can empty what it set without touching what a newer scene set since.
class OneShotCallback {
  public:
    using Function = std::function<void(bool)>;

    // Replaces any earlier callback; `owner` is whoever must be able to release it.
    void set(const lge::Node* owner, Function function);
    // The same with no owner: only its firing (or `clear`) empties it.
    OneShotCallback& operator=(Function function) {
        set(nullptr, std::move(function));
        return *this;
    }
    explicit operator bool() const { return !empty(); }
    // Calls the callback with `value` and empties it first, so it may assign itself again. No
    // effect when empty.
    void fire(bool value);
    // Empties the callback when `owner` assigned it.
    void releaseIfOwnedBy(const lge::Node* owner);
    void clear();
    bool empty() const { return !function_; }
    const lge::Node* owner() const { return owner_; }

  private:
    Function function_;
    const lge::Node* owner_ = nullptr;
};

// Outwards every request becomes one call of the Java method "doJniMessage" under its message
// id (fire and forget; without the Java class it does nothing). Inwards the Java side's
// answers arrive through the entry points (JavaEntryPoints.h), most as byte-coded messages,
// and are applied to the app-wide state, the saves and the one-shot callbacks. Everything
// runs synchronously on the main thread.
class JNIMgr : public TemplateSingleton<JNIMgr> {
  public:
    static constexpr const char* kJavaClass = "com/zentaro/tavn/NetworkJNI";
    static constexpr const char* kJavaMethod = "doJniMessage";
    static constexpr const char* kNumbersSignature = "(IIII)V";
    static constexpr const char* kTextSignature = "(ILjava/lang/String;)V";
    static constexpr const char* kBlockSignature = "(I[B)V";
    // The block form always carries this many bytes.
    static constexpr size_t kBlockSize = 32;
    // The store id the review buttons send.
    static constexpr const char* kStoreId = "com.zentaro.tavn";

    // Request ids of the Java side.
    static constexpr int kIdUUID = 35;
    static constexpr int kIdAppName = 36;
    static constexpr int kIdAppVersion = 37;
    static constexpr int kIdSignIn = 40;
    static constexpr int kIdSignOut = 41;
    static constexpr int kIdCloudSave = 42;
    static constexpr int kIdCloudLoad = 43;
    static constexpr int kIdFireBaseEvent = 44;
    static constexpr int kIdFireBaseEventHeron = 46;
    static constexpr int kIdCharge = 51;
    static constexpr int kIdReward = 53;
    static constexpr int kIdInviteFriends = 60;
    static constexpr int kIdInvites = 61;
    static constexpr int kIdLeaderboards = 70;
    static constexpr int kIdAchievements = 71;
    static constexpr int kIdLeaderboardRecode = 77;
    static constexpr int kIdAchievementRecode = 78;
    static constexpr int kIdShowMidAd = 80;
    static constexpr int kIdHideMidAd = 81;
    static constexpr int kIdShowBarAd = 82;
    static constexpr int kIdHideBarAd = 83;
    static constexpr int kIdFullAd = 84;
    static constexpr int kIdRewardAd = 85;
    static constexpr int kIdWiki = 86;
    static constexpr int kIdFacebook = 90;
    static constexpr int kIdYoutube = 91;
    static constexpr int kIdShare = 92;
    static constexpr int kIdReview = 102;
    static constexpr int kIdMoreGame = 103;
    static constexpr int kIdHelp = 118;

    // Code letters of the byte-coded answers (byte 0 of a message; the payload follows).
    static constexpr char kMsgFullAd = 'A';        // 1 byte: 0 pause, else resume
    static constexpr char kMsgBanner = 'B';        // banner shown
    static constexpr char kMsgInterstitial = 'C';  // interstitial shown
    static constexpr char kMsgMiddle = 'D';        // middle advertisement shown
    static constexpr char kMsgCloudSync = 'E';     // the Java side asks for a cloud sync
    static constexpr char kMsgCloudRead = 'F';     // the cloud save has been handled
    static constexpr char kMsgCreate = 'n';        // create the bridge
    static constexpr char kMsgSignIn = 'p';        // 1 byte: signed in or not
    static constexpr char kMsgReload = 'r';        // adopt the cloud copy
    static constexpr char kMsgUpload = 's';        // upload the save
    static constexpr char kMsgRewardCoins = 'w';   // 4 bytes: big-endian signed amount
    static constexpr char kMsgAdClosed = 'x';      // rewarded advertisement closed
    static constexpr char kMsgAdWatched = 'y';     // rewarded advertisement watched to the end
    static constexpr char kMsgPurchase = 'z';      // 1 byte: signed pack index

    // Rewarded-advertisement purposes (AppMgr::rewardAdPurpose).
    static constexpr int kPurposeMenuCoins = 0;
    static constexpr int kPurposeHint = 1;
    static constexpr int kPurposeSpare = 2;
    static constexpr int kPurposeContinue = 3;

    using Message = std::vector<uint8_t>;
    using RefreshCallback = std::function<void(const Message&)>;

    virtual ~JNIMgr() = default;

    // Length a message of `code` needs (code byte and payload): what a shorter one lacks is
    // never read.
    static size_t messageLength(char code);

    // --- generic requests
    static void SendInterMsg(int id, int a = 0, int b = 0, int c = 0);
    // Logs the text; an empty text is never sent.
    static void SendInterMsg(int id, const std::string& text);
    static void SendInterMsg(int id, const char* text) { SendInterMsg(id, std::string(text)); }
    // Sends exactly kBlockSize bytes: a shorter buffer is padded with zeros, a longer one cut.
    static void SendInterMsg(int id, const Message& bytes);

    // --- requests
    static void SendInit() {}
    static void SendGameStartRematch() {}
    static void SendUUID(const std::string& uuid);
    static void SendAppName();
    static void SendAppVersion();
    static void SendSignIn();
    static void SendSignOut();
    // Uploads the user save (id 42) when `send` is true: the save as last read, written or
    // adopted, else the last cloud text.
    static void SendGooglePlaySave(bool send);
    static void SendGooglePlaySave(const std::string& text, bool send);
    static void SendGooglePlayLoad(bool load);
    // Analytics event `type` (fbeventType). The list form builds the document; the text forms
    // pad to five texts and end there; the parameterless form sends the name alone.
    static void SendFireBaseEvent(int type, const std::vector<std::string>& texts);
    static void SendFireBaseEvent(int type, const std::string& a, const std::string& b,
                                  const std::string& c, const std::string& d, const std::string& e);
    static void SendFireBaseEvent(int type, const std::string& a, const std::string& b,
                                  const std::string& c, const std::string& d);
    static void SendFireBaseEvent(int type, const std::string& a, const std::string& b,
                                  const std::string& c);
    static void SendFireBaseEvent(int type, const std::string& a, const std::string& b);
    static void SendFireBaseEvent(int type, const std::string& a);
    static void SendFireBaseEvent(int type);
    static void SendFireBaseEvent_Heron(int type, const std::vector<std::string>& params);
    static void SendCharge(int pack);
    static void SendReward();
    static void SendInvatefriends();
    static void SendInvates();
    static void SendLeaderboards();
    static void SendAchivements();
    static void SendLeaderboardRecode(int board, int value);
    static void SendAchievementRecode(int achievement, int value);
    static void SendShowMidAd();
    static void SendHideMidAd();
    static void SendShowBarAd();
    static void SendHideBarAd();
    static void SendFullAd();
    static void SendRewardAd();
    static void SendWiki();
    static void SendFacebook();
    static void SendYoutube();
    static void SendShare();
    static void SendReview(const std::string& packageId);
    static void SendMoreGame();
    static void SendHelp();

    // --- answers
    // One byte-coded message: the code's own handling (a message shorter than its code needs is
    // ignored with a log line), then every listener in key order, whatever the code.
    void ReceiveInterMsg(const Message& message);
    // A cloud save arrived (nullptr: none). Adopted when its save count is higher than ours.
    void ReceiveDataLoad(const char* text);
    // Appends the store's price texts, each ended by '|' (a missing last '|' is tolerated).
    void ReceiveInappList(const std::string& text);
    // Pause (false) or resume (true) the game around a full-screen advertisement.
    void ReceiveSoundFullAds(bool resume);
    static void ReceiveSafeareaScale(const lge::Vec2& scale);
    static void ReceiveBuyInapp(int pack);
    static void ReceiveAppName(const std::string& name);
    static void ReceiveAppVersion(const std::string& version);
    // Sets the puzzle language, the language the loaders read and the interface language.
    static void ReceiveLanguageCode(int32_t code);
    static void ReceiveContryCode(int32_t code);
    static void ReceiveNation(const std::string&) {}
    static void ReceiveInvite() {}
    static void ReceiveReadyMulti(const std::string&) {}
    static void ReceiveStartMulti(const std::string&, int, int) {}

    // --- listeners of every message
    // Adds a listener for `node`; a node already listening keeps its first listener.
    void PushRefreshCallback(lge::Node* node, RefreshCallback callback);
    void PopRefreshCallback(lge::Node* node);
    // Empties every one-shot callback `owner` assigned and removes its listener: a scene calls
    // it when it goes, so a late answer never reaches it.
    void ReleaseCallbacksOf(const lge::Node* owner);

    // --- state
    bool signedIn = false;
    OneShotCallback adClosedCallback;
    OneShotCallback rewardCoinsCallback;
    OneShotCallback hintRewardCallback;
    OneShotCallback purchaseCallback;
    OneShotCallback signInCallback;
    OneShotCallback menuRewardCallback;
    OneShotCallback continueRewardCallback;
    OneShotCallback spareRewardCallback;
    std::map<lge::Node*, RefreshCallback> refreshCallbacks;

  private:
    void handleMessage(const Message& message);
    void receiveRewardCoins(int32_t amount);
    void receiveAdClosed();
    void receiveAdWatched();
    void receivePurchase(int pack);
    void reloadFromCloud();
};
