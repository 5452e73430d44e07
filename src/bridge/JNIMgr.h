// JNIMgr: the door between the game and the app's Java side.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/TemplateSingleton.h"

// The door between the game and the app's Java side: the answers the Java side gives at
// launch (device language and country) and the requests the play scene makes.
class JNIMgr : public TemplateSingleton<JNIMgr> {
  public:
    static constexpr const char* kJavaClass = "com/zentaro/tavn/NetworkJNI";
    static constexpr const char* kJavaMethod = "doJniMessage";
    static constexpr const char* kNumbersSignature = "(IIII)V";
    static constexpr const char* kTextSignature = "(ILjava/lang/String;)V";

    // Request ids of the Java side.
    static constexpr int kIdFireBaseEvent = 44;
    static constexpr int kIdCharge = 51;
    static constexpr int kIdLeaderboardRecode = 77;
    static constexpr int kIdAchievementRecode = 78;
    static constexpr int kIdShowMidAd = 80;
    static constexpr int kIdHideMidAd = 81;
    static constexpr int kIdShowBarAd = 82;
    static constexpr int kIdHideBarAd = 83;
    static constexpr int kIdFullAd = 84;
    static constexpr int kIdRewardAd = 85;
    static constexpr int kIdReview = 102;

    using ResultCallback = std::function<void(bool)>;

    virtual ~JNIMgr() = default;

    // Sets the puzzle language, the language the loaders read and the interface language.
    static void ReceiveLanguageCode(int32_t code);
    static void ReceiveContryCode(int32_t code);

    // --- requests (fire and forget; a missing Java class makes them no-ops)
    static void SendInterMsg(int id, int a = 0, int b = 0, int c = 0);
    // Logs the text; an empty text is never sent.
    static void SendInterMsg(int id, const std::string& text);
    // Analytics event `type` with up to two texts (stage enter, stage result, item use).
    static void SendFireBaseEvent(int type, const std::string& a, const std::string& b = "");
    static void SendCharge(int pack);
    static void SendLeaderboardRecode(int board, int value);
    static void SendAchievementRecode(int achievement, int value);
    static void SendShowMidAd();
    static void SendHideMidAd();
    static void SendShowBarAd();
    static void SendHideBarAd();
    static void SendFullAd();
    static void SendRewardAd();
    static void SendReview(const std::string& packageId);

    // One-shot answers a scene waits for; each is emptied after it fired once.
    ResultCallback adClosedCallback;
    ResultCallback hintRewardCallback;
    ResultCallback continueRewardCallback;
};
