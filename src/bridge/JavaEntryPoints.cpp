// Forwards the Java side's calls to the bridge.
#include "bridge/JavaEntryPoints.h"

#include <string>

#include "bridge/AnalyticsDocument.h"
#include "bridge/JNIMgr.h"

namespace {

// A null Java String reads as an empty text wherever a text is expected.
std::string textOf(const char* text) {
    // Building a std::string from a null pointer is undefined, so null is tested first.
    return text ? std::string(text) : std::string();
}

constexpr int32_t kCustomImpression = 0;
constexpr int32_t kCustomClick = 1;

}  // namespace

void Java_com_zentaro_tavn_AppActivity_doneAppName(const char* name) {
    // The receiver is static; this call is only there to create the bridge.
    JNIMgr::getInstance();
    JNIMgr::ReceiveAppName(textOf(name));
}

void Java_com_zentaro_tavn_AppActivity_doneAppVersion(const char* version) {
    JNIMgr::getInstance();
    JNIMgr::ReceiveAppVersion(textOf(version));
}

void Java_com_zentaro_tavn_AppActivity_doneGooPlayNation(const char* /*nation*/) {
    JNIMgr::getInstance();
}

void Java_com_zentaro_tavn_AppActivity_doneCountryCode(int32_t code) {
    JNIMgr::getInstance();
    JNIMgr::ReceiveContryCode(code);
}

void Java_com_zentaro_tavn_AppActivity_doneLangageCode(int32_t code) {
    JNIMgr::getInstance();
    JNIMgr::ReceiveLanguageCode(code);
}

void Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(const char* save) {
    // Passed on without textOf: ReceiveDataLoad leaves the stored cloud text alone on null, while
    // an empty text would replace it.
    JNIMgr::getInstance()->ReceiveDataLoad(save);
}

void Java_com_zentaro_tavn_AppActivity_doneInappList(const char* prices) {
    JNIMgr::getInstance()->ReceiveInappList(textOf(prices));
}

void Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage(const int8_t* bytes, size_t length) {
    JNIMgr::Message message;
    // Null bytes leave the message empty, which ReceiveInterMsg logs and still shows to the
    // listeners. The elements are copied as unsigned, so -1 becomes 255.
    if (bytes)
        message.assign(reinterpret_cast<const uint8_t*>(bytes),
                       reinterpret_cast<const uint8_t*>(bytes) + length);
    JNIMgr::getInstance()->ReceiveInterMsg(message);
}

void Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent(int32_t kind, int32_t value,
                                                               const char* text) {
    JNIMgr::getInstance();
    // -1 marks a kind with no event, and the check below then sends nothing.
    const int type = kind == kCustomClick        ? fbeventType_CustomAdClick
                     : kind == kCustomImpression ? fbeventType_CustomAdImpression
                                                 : -1;
    // The number travels as text: 7 becomes "7", followed by the text and three empty ones from
    // the padding.
    if (type >= 0) JNIMgr::SendFireBaseEvent(type, std::to_string(value), textOf(text));
}

void Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent2(const char* a, const char* b,
                                                                const char* c, const char* d,
                                                                const char* e) {
    JNIMgr::getInstance();
    // A null becomes an empty text, so the other texts keep their positions.
    JNIMgr::SendFireBaseEvent(fbeventType_PaidAdImpression, textOf(a), textOf(b), textOf(c),
                              textOf(d), textOf(e));
}
