// The sign-in panel of the platform's game services, and the achievements a sign-in reports.
#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "engine/runtime/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"
#include "menu/MenuLook.h"
#include "services/CSoundMgr.h"

namespace {
constexpr uint8_t kDimAlpha = 200;
constexpr int kPanelZ = 100;
constexpr lge::Vec2 kPanelAt{360, 640};
constexpr lge::Vec2 kLeaderAt{360, 730};
constexpr lge::Vec2 kAchieveAt{360, 610};
constexpr lge::Vec2 kSignAt{360, 490};
constexpr lge::Vec2 kCloseAt{570, 850};
// Time between a sign-in answer and the change of picture in login_Spr.
constexpr float kSignAnswerDelay = 0.2f;

std::string signPicture(const char* name) {
    return std::string(byInterfaceLanguage("main/side/ja/", "main/side/ko/", "main/side/en/")) +
           name;
}

// What the sign-in item offers: signing out while signed in, signing in otherwise.
std::string signItemPicture(bool signedIn) {
    return signPicture(signedIn ? "slide_signout.webp" : "slide_signin.webp");
}

// Changes the item in place, so the menu around it need not be rebuilt. A null item, as after
// removePanel, is left alone.
void showSignPicture(lge::MenuItemSprite* item, bool signedIn) {
    if (!item) return;
    const std::string picture = signItemPicture(signedIn);
    // Normal and selected image get a sprite each, since a node can have only one parent.
    item->setNormalImage(lge::Sprite::create(picture));
    item->setSelectedImage(lge::Sprite::create(picture));
}

}  // namespace

// Builds the sign-in panel in the same members as the options panel, so removePanel must run first
// or the older layers would stay on screen with nothing pointing at them.
void LevelScene::openGooglePanel() {
    AppMgr* app = AppMgr::sharedAppMgr();
    JNIMgr* bridge = JNIMgr::getInstance();
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
    showPopup(Popup::Google);
    removePanel();
    panelDim = makeDimLayer(kDimAlpha);
    addChild(panelDim, kPanelZ);
    panelLayer = makeHolderLayer();
    panelLayer->setName("GooglePanel");
    addChild(panelLayer, kPanelZ);
    lge::Sprite* panel = lge::Sprite::create("main/side/slide_google_panel.webp");
    panel->setPosition(kPanelAt);
    panelLayer->addChild(panel);

    // A leaderboard or achievement request made while signed out may lead to a sign-in, so its
    // answer is routed to login_Spr. When already signed in there is no answer to wait for.
    const auto afterRequest = [this] {
        if (!JNIMgr::getInstance()->signedIn)
            JNIMgr::getInstance()->signInCallback.set(this, [this](bool in) { login_Spr(in); });
    };
    // Both lambdas are captured by value further on, because a press comes after this function has
    // returned.
    const auto entry = [this](const std::string& picture, const char* name, lge::Vec2 at,
                              std::function<void()> action) {
        lge::Button* b = lge::Button::create(picture);
        b->setName(name);
        b->setPosition(at);
        b->setZoomScale(kPressZoom);
        b->addClickEventListener([this, action](lge::Ref*) {
            if (acceptsInput(Popup::Google)) action();
        });
        panelLayer->addChild(b);
    };
    entry(signPicture("slide_leader.webp"), "Leaderboards", kLeaderAt, [afterRequest] {
        JNIMgr::SendLeaderboards();
        afterRequest();
    });
    entry(signPicture("slide_achieve.webp"), "Achievements", kAchieveAt, [afterRequest] {
        JNIMgr::SendAchivements();
        afterRequest();
    });

    // The state is read once, while building. Later changes reach the picture through Sign and
    // login_Spr.
    const std::string picture = signItemPicture(bridge->signedIn);
    // Kept in a member so that a later answer can change its picture; removePanel sets it to null.
    signItem = lge::MenuItemImage::create(picture, picture, [this](lge::Ref* sender) {
        if (acceptsInput(Popup::Google)) Sign(sender);
    });
    signItem->setName("SignItem");
    lge::Menu* signMenu = lge::Menu::create(signItem);
    signMenu->setPosition(kSignAt);
    panelLayer->addChild(signMenu);

    lge::Button* close = lge::Button::create("btn_close.webp");
    close->setName("GoogleClose");
    close->setPosition(kCloseAt);
    close->addClickEventListener([this](lge::Ref*) {
        if (popup_ == Popup::Google) closeGooglePanel();
    });
    panelLayer->addChild(close);
}

// Does nothing unless this panel is the open one, because removePanel would take down any other
// side panel as well.
void LevelScene::closeGooglePanel() {
    if (popup_ != Popup::Google) return;
    removePanel();
    backToMain();
}

// One item serves both directions, and the bridge's state at the press decides which request is
// sent. Either way the answer is to come back through login_Spr.
void LevelScene::Sign(lge::Ref*) {
    JNIMgr* bridge = JNIMgr::getInstance();
    if (bridge->signedIn) {
        JNIMgr::SendSignOut();
        showSignPicture(signItem, true);
    } else {
        JNIMgr::SendSignIn();
    }
    bridge->signInCallback.set(this, [this](bool in) { login_Spr(in); });
}

// Handles the answer on the scene after a short delay. The open popup is checked when the delay
// ends, not when the answer arrives, since the player may close the panel in between.
void LevelScene::login_Spr(bool signedIn) {
    runAction(lge::Sequence::create(
        {lge::DelayTime::create(kSignAnswerDelay), lge::CallFunc::create([this, signedIn] {
             // The item exists only while the panel is open; the achievements go either way.
             if (popup_ == Popup::Google) showSignPicture(signItem, signedIn);
             // An answer of false, such as a failed sign-in, reports no achievements.
             if (signedIn) checkAchieve();
         })}));
}

// Reports each threshold the player's level has reached, with ids counted from 0 in table order.
// If the thresholds began 10, 20, 30, level 25 would send ids 0 and 1. Every successful sign-in
// sends the whole run again.
void LevelScene::checkAchieve() {
    const int level = AppMgr::sharedAppMgr()->liveLevel;
    if (level <= 0) return;
    int id = 0;
    for (const int threshold : kAchievementLevels) {
        // Stopping at the first miss needs the thresholds in rising order, and the ids depend on
        // that order too.
        if (level < threshold) break;
        JNIMgr::SendAchievementRecode(id++, 0);
    }
}
