// The game's requests to the Java side and the answers it gives at launch.
#include "bridge/JNIMgr.h"

#include <cstdio>
#include <vector>

#include "data/AppMgr.h"
#include "engine/core/Log.h"
#include "engine/platform/Jni.h"

namespace {

// Names of the analytics events the game raises, by type.
constexpr const char* kEventNames[] = {"StageEnter", "StageResult", "StageItemUse"};
constexpr int kEventStageEnter = 0;
constexpr int kEventStageResult = 1;
constexpr int kEventItemUse = 2;
constexpr const char* kItemNames[] = {"Hint_Gold", "Hint_AD", "Hint_Continue"};

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

void JNIMgr::ReceiveLanguageCode(int32_t code) {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->languageIndex = code;
    app->previousLanguage = code;
    app->uiLanguage = code;
}

void JNIMgr::ReceiveContryCode(int32_t code) {
    AppMgr::sharedAppMgr()->countryCode = code;
}

void JNIMgr::SendInterMsg(int id, int a, int b, int c) {
    lge::Jni::callStaticVoidMethod(kJavaClass, kJavaMethod, kNumbersSignature,
                                   {lge::JniValue::ofInt(id), lge::JniValue::ofInt(a),
                                    lge::JniValue::ofInt(b), lge::JniValue::ofInt(c)});
}

void JNIMgr::SendInterMsg(int id, const std::string& text) {
    lge::log("morejni_JNIMgr::JniMessage(String) = %d %s", id, text.c_str());
    if (text.empty()) return;
    lge::Jni::callStaticVoidMethod(kJavaClass, kJavaMethod, kTextSignature,
                                   {lge::JniValue::ofInt(id), lge::JniValue::ofString(text)});
}

void JNIMgr::SendFireBaseEvent(int type, const std::string& a, const std::string& b) {
    if (type < kEventStageEnter || type > kEventItemUse) return;
    std::string document = "{\"eventName\":";
    appendJsonString(document, kEventNames[type]);
    if (type == kEventStageEnter || type == kEventStageResult) {
        document += type == kEventStageEnter ? ",\"StageNo\":" : ",\"StageSuccess\":";
        appendJsonString(document, a);
    } else {
        // The first text picks the item; an unknown one names nothing.
        const int item = a.size() == 1 && a[0] >= '0' && a[0] <= '2' ? a[0] - '0' : -1;
        if (item >= 0) {
            document += ',';
            appendJsonString(document, kItemNames[item]);
            document += ':';
            appendJsonString(document, b);
        }
    }
    document += '}';
    SendInterMsg(kIdFireBaseEvent, document);
}

void JNIMgr::SendCharge(int pack) {
    SendInterMsg(kIdCharge, pack);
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
void JNIMgr::SendReview(const std::string& packageId) {
    SendInterMsg(kIdReview, packageId);
}
