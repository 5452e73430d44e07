// Small pieces of look the menu's popups share.
#include "menu/MenuLook.h"

#include "data/AppMgr.h"
#include "engine/runtime/Action.h"
#include "engine/scene/Scene.h"

namespace {
// Layer sizes before scaling. Both layer makers below start from the same area, so a dim layer and
// its holder cover the same design space.
constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
}  // namespace

// Reads the language afresh at each call and hands back one of the three pointers itself, not a
// copy of its text.
const char* byInterfaceLanguage(const char* ja, const char* ko, const char* other) {
    const int ui = AppMgr::sharedAppMgr()->uiLanguage;
    if (ui == AppMgr::kJapaneseLanguageId) return ja;
    if (ui == AppMgr::kKoreanLanguageId) return ko;
    return other;
}

void popIn(lge::Node* node) {
    node->setScale(0.1f);
    node->runAction(lge::Sequence::create({lge::ScaleTo::create(0.08f, 0.5f),
                                           lge::ScaleTo::create(0.05f, 1.04f),
                                           lge::ScaleTo::create(0.05f, 1.0f)}));
}

lge::ColorLayer* makeDimLayer(uint8_t alpha) {
    AppMgr* app = AppMgr::sharedAppMgr();
    lge::ColorLayer* dim =
        lge::ColorLayer::create(lge::Color4B(0, 0, 0, alpha), kDesignWidth, kDesignHeight);
    // Under a parent scaled by 0.8, the layer gets 1 / 0.8 = 1.25, and 0.8 x 1.25 = 1.
    dim->setScale(1.0f / app->safeScaleX, 1.0f / app->safeScaleY);
    return dim;
}

// Not counter-scaled, unlike the dim layer, so what it holds keeps the parent's safe-area scale.
lge::ColorLayer* makeHolderLayer() {
    return lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kDesignWidth, kDesignHeight);
}
