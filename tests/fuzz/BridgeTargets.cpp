// Fuzz targets for what arrives from the Java side and the maker's servers.
#include <json/value.h>

#include <string>

#include "app/WebText.h"
#include "bridge/JNIMgr.h"
#include "consent/AgreeManager.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "engine/core/MainThreadQueue.h"
#include "promo/MoreManager.h"
#include "tests/fuzz/FuzzTarget.h"

// The byte channel: the input is cut into messages at every 0xFE, so one input is a sequence.
LG_FUZZ_TARGET(bridge_messages) {
    lgfuzz::freshGame();
    JNIMgr* bridge = JNIMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    app->liveCoins = 100;
    DataMgr::getInstance()->coin = 100;
    JNIMgr::Message message;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0xFE) {
            bridge->ReceiveInterMsg(message);
            message.clear();
        } else {
            message.push_back(data[i]);
        }
    }
    if (app->liveCoins < 0 || DataMgr::getInstance()->coin < 0)
        lgfuzz::fail("bridge_messages", "a negative balance");
}

LG_FUZZ_TARGET(price_list) {
    lgfuzz::freshGame();
    const std::string text = lgfuzz::text(data, size);
    JNIMgr::getInstance()->ReceiveInappList(text);
    size_t bars = 0;
    for (char c : text) bars += c == '|';
    if (AppMgr::sharedAppMgr()->priceList.size() > bars + 1)
        lgfuzz::fail("price_list", "more prices than pieces");
}

LG_FUZZ_TARGET(policy_document) {
    lgfuzz::freshGame();
    AgreeManager::getInstance()->json_proc(lgfuzz::text(data, size));
}

namespace {

// Turns every web address of the document into one the HTTP client refuses at once, so the
// pictures the catalogue names fail without any request leaving the process.
void disarmAddresses(Json::Value& value) {
    if (value.isString()) {
        const std::string text = value.asString();
        if (text.find("://") != std::string::npos) value = "unreachable-" + text;
    } else if (value.isObject()) {
        for (const std::string& key : value.getMemberNames()) disarmAddresses(value[key]);
    } else if (value.isArray()) {
        for (Json::Value& item : value) disarmAddresses(item);
    }
}

}  // namespace

LG_FUZZ_TARGET(more_catalogue) {
    lgfuzz::freshGame();
    Json::Value document;
    if (!WebText::parseObject(lgfuzz::text(data, size), document)) return;
    disarmAddresses(document);
    MoreManager* more = MoreManager::getInstance();
    more->setMoreJson(document);
    // The refused picture requests answer through the main-thread queue.
    lge::MainThreadQueue::getInstance().drain();
    _IconInfo icons[MoreManager::kIconsShown];
    _MoreEtcImgInfo decorations;
    more->getIconlist(icons, decorations);
}
