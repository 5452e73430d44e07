// The exit confirmation: quit, stay, or look at the maker's other games.
#include "menu/LevelScene.h"

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/csvMgr.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "menu/MenuLook.h"
#include "services/CSoundMgr.h"

namespace {
constexpr uint8_t kDimAlpha = 200;
constexpr int kPopupZ = 100;
// This point lies in the dim layer, while the text and button positions below lie in the popup
// picture, because those nodes are added to the picture and move with it.
constexpr lge::Vec2 kPopupAt{360, 300};
constexpr float kTextSize = 35;
constexpr float kTextWidth = 450;
constexpr float kTextHeight = 500;
constexpr float kTextRaise = 116;
constexpr lge::Vec2 kNoAt{150, 210};
constexpr lge::Vec2 kMoreAt{260, 90};
constexpr lge::Vec2 kYesAt{380, 210};
}  // namespace

// Marks the exit popup as the open one, then builds dim layer, picture, text and buttons from the
// outside in. The picture is the parent of the text and buttons, so popIn on it carries them
// along.
void LevelScene::EndPopup() {
    AppMgr* app = AppMgr::sharedAppMgr();
    showPopup(Popup::Exit);
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
    // The ad goes up with the dialog, so both ways out of it, No through closeEndPopup and Yes
    // directly, send the matching hide.
    JNIMgr::SendShowMidAd();

    exitLayer = makeDimLayer(kDimAlpha);
    exitLayer->setName("ExitPopup");
    addChild(exitLayer, kPopupZ);
    lge::Sprite* popup = lge::Sprite::create("common/popup.webp");
    popup->setPosition(kPopupAt);
    exitLayer->addChild(popup);
    popIn(popup);
    const lge::Size size = popup->getContentSize();

    lge::Label* text =
        lge::Label::createWithSystemFont(csvMgr::getInstance()->getString("CLOSE"), "", kTextSize);
    text->setName("ExitText");
    text->setDimensions(kTextWidth, kTextHeight);
    text->setAlignment(lge::TextHAlignment::Center, lge::TextVAlignment::Center);
    text->setTextColor(lge::Color4B(0, 0, 0, 255));
    // Centred across the picture but raised by 116, which keeps the middle of the text above the
    // buttons: on a picture 500 high the text centre is at 250 + 116 = 366.
    text->setPosition(size.width * 0.5f, size.height * 0.5f + kTextRaise);
    popup->addChild(text);

    lge::Button* no = lge::Button::create("common/btn_no.webp");
    no->setName("ExitNo");
    no->setPosition(kNoAt);
    no->addClickEventListener([this](lge::Ref*) {
        if (popup_ == Popup::Exit) closeEndPopup();
    });
    popup->addChild(no);

    lge::Button* more = lge::Button::create(byInterfaceLanguage(
        "common/btn_more_ja.webp", "common/btn_more_ko.webp", "common/btn_more.webp"));
    more->setName("ExitMore");
    more->setPosition(kMoreAt);
    // The dialog stays open behind this choice: neither popup_ nor exitLayer changes here.
    more->addClickEventListener([](lge::Ref*) {
        AppMgr::sharedAppMgr()->moreGamesFromMenu = true;
        openMoreGames();
    });
    popup->addChild(more);

    lge::Button* yes = lge::Button::create("common/btn_yes.webp");
    yes->setName("ExitYes");
    yes->setPosition(kYesAt);
    yes->addClickEventListener([](lge::Ref*) {
        JNIMgr::SendHideMidAd();
        lge::Director::getInstance()->end();
    });
    popup->addChild(yes);
}

void LevelScene::closeEndPopup() {
    // A call while another popup is up, or after the dialog has closed, must not send the menu
    // back to its main state.
    if (popup_ != Popup::Exit) return;
    backToMain();
    JNIMgr::SendHideMidAd();
    if (exitLayer) exitLayer->removeFromParent();
    // The removed layer must not be reached through this member again; the null check above relies
    // on it.
    exitLayer = nullptr;
}
