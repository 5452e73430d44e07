// Creation of the main menu, its per-frame update, the popup gate and the Back key.
#include "menu/LevelScene.h"

#include <cstring>
#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Events.h"
#include "engine/runtime/Transition.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TableView.h"
#include "menu/ListItemDelegate.h"
#include "menu/MenuLook.h"
#include "promo/MoreManager.h"
#include "promo/MoreScene.h"
#include "services/CSoundMgr.h"
#include "services/CoinShopLayer.h"
#include "services/CoinText.h"

namespace {

constexpr float kCentreX = 360;
constexpr float kCentreY = 640;
constexpr size_t kUuidKeep = 12;
constexpr float kFinishLoadDelay = 0.1f;
constexpr float kMoreGamesFadeSeconds = 0.2f;

struct FixedArt {
    const char* name;
    const char* picture;
    lge::Vec2 at;
};
constexpr FixedArt kBottomPanel{"BottomPanel", "main/bottom_img_panel.webp", {360, 45}};
constexpr FixedArt kTopPanel{"TopPanel", "main/top_img_panel.webp", {360, 1130}};
constexpr lge::Vec2 kTitleAt{360, 1190};
constexpr lge::Vec2 kAdRewardAt{180, 1040};
constexpr lge::Vec2 kGoogleAt{60, 50};
constexpr lge::Vec2 kShareAt{260, 50};
constexpr lge::Vec2 kMoreGamesAt{460, 50};
constexpr lge::Vec2 kOptionAt{660, 50};
constexpr lge::Vec2 kExitAt{685, 1245};

}  // namespace

LevelScene::GdprOpener& LevelScene::gdprOpener() {
    static GdprOpener opener;
    return opener;
}

lge::Scene* LevelScene::createScene() {
    lge::Scene* scene = lge::Scene::create();
    scene->addChild(LevelScene::create());
    return scene;
}

LevelScene* LevelScene::create() {
    auto* menu = new LevelScene();
    menu->autorelease();
    menu->init();
    return menu;
}

LevelScene::~LevelScene() {
    // Answers that arrive after the menu has gone credit what they credit (the bridge does
    // that) but must not reach this scene.
    if (JNIMgr::hasInstance()) JNIMgr::getInstance()->ReleaseCallbacksOf(this);
    if (coinLabel() && coinPanelButton && coinLabel()->getParent() == coinPanelButton)
        coinLabel() = nullptr;
    if (shopLayer) shopLayer->releaseCoinLabel();
    // The table keeps plain pointers to its data source: it must go before the delegate.
    if (stageList_) stageList_->setDataSource(nullptr);
    if (stageList_) stageList_->setDelegate(nullptr);
    delete listDelegate_;
    loadingThread_.Close();
    lge::TextureCache::getInstance().removeUnusedTextures();
}

bool LevelScene::init() {
    AppMgr* app = AppMgr::sharedAppMgr();
    setName(kSceneName);

    // 1.
    setScale(app->safeScaleX, app->safeScaleY);
    // 2.
    syncSavedValuesOnFirstEntry();

    // 3.
    lge::Sprite* background = lge::Sprite::create("bg.webp");
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(kCentreX, kCentreY);
    background->setScale(1.0f / app->safeScaleX, 1.0f / app->safeScaleY);
    addChild(background);

    // 4. and 5.
    buildStageList();

    // 6.
    JNIMgr::SendHideBarAd();
    JNIMgr::SendHideMidAd();
    if (app->musicOn) CSoundMgr::getInstance()->PlayBgm();

    // 7.
    buildFixedArt();

    // 8.
    checkDailyReward();

    // 9.
    btnCoinPlus();
    GameCoin();
    scheduleUpdate();
    return true;
}

void LevelScene::syncSavedValuesOnFirstEntry() {
    AppMgr* app = AppMgr::sharedAppMgr();
    if (!app->firstMenuEntry) return;
    DataMgr* saved = DataMgr::getInstance();
    app->liveLevel = saved->level;
    app->liveCoins = saved->coin;
    app->firebaseRead = saved->firebaseread;
    app->musicOn = saved->bgm;
    app->effectsOn = saved->effect;
    JNIMgr::SendAppVersion();
    if (app->uuid.empty()) {
        char full[40] = {};
        M_Create_UUID(full);
        const size_t length = std::strlen(full);
        app->uuid = length > kUuidKeep ? std::string(full + length - kUuidKeep) : full;
        app->getStageSolver()->saveIngameData_json();
    }
    JNIMgr::SendUUID(app->uuid);
}

void LevelScene::buildStageList() {
    AppMgr* app = AppMgr::sharedAppMgr();
    listDelegate_ = new ListItemDelegate(false, this);
    stageList_ = lge::TableView::create(listDelegate_, lge::Size(kListWidth, kListHeight));
    stageList_->setName("StageList");
    stageList_->setDirection(lge::ScrollDirection::Vertical);
    stageList_->setVerticalFillOrder(lge::TableView::VerticalFillOrder::BottomUp);
    stageList_->setPosition(kListAt);
    stageList_->setDelegate(listDelegate_);
    stageList_->setScrollBarEnabled(false);
    addChild(stageList_);
    stageList_->reloadData();

    const float offset = openingOffsetFor(app->liveLevel, app->currentStage, app->showNextStage);
    const float low = stageList_->getMinContainerOffset().y;
    const float high = stageList_->getMaxContainerOffset().y;
    stageList_->setContentOffset({0, offset < low ? low : (offset > high ? high : offset)});
}

void LevelScene::buildFixedArt() {
    AppMgr* app = AppMgr::sharedAppMgr();
    for (const FixedArt& art : {kBottomPanel, kTopPanel}) {
        lge::Sprite* panel = lge::Sprite::create(art.picture);
        panel->setName(art.name);
        panel->setPosition(art.at);
        addChild(panel);
    }
    lge::Sprite* title = lge::Sprite::create(byInterfaceLanguage("main/main_img_title_ja.webp",
                                                                 "main/main_img_title_ko.webp",
                                                                 "main/main_img_title_en.webp"));
    title->setPosition(kTitleAt);
    addChild(title);

    const auto button = [this](const std::string& picture, const char* name, lge::Vec2 at,
                               std::function<void()> action) {
        lge::Button* b = lge::Button::create(picture);
        b->setName(name);
        b->setPosition(at);
        b->setZoomScale(kPressZoom);
        b->addClickEventListener([action](lge::Ref*) { action(); });
        addChild(b);
        return b;
    };

    adRewardButton = button(
        byInterfaceLanguage("main/main_btn_adreward_ja.webp", "main/main_btn_adreward_ko.webp",
                            "main/main_btn_adreward_en.webp"),
        "AdReward", kAdRewardAt, [this] { rewardAdClicked(); });
    adRewardButton->setEnabled(app->rewardAdAvailable);
    googleButton = button("main/top_btn_google.webp", "Google", kGoogleAt, [this] {
        if (acceptsInput(Popup::None)) openGooglePanel();
    });
    shareButton = button("main/top_btn_share.webp", "Share", kShareAt, [this] {
        if (acceptsInput(Popup::None)) JNIMgr::SendShare();
    });
    moreGamesButton =
        button(byInterfaceLanguage("main/top_btn_moregame_ja.webp", "main/top_btn_moregame_ko.webp",
                                   "main/top_btn_moregame.webp"),
               "MoreGames", kMoreGamesAt, [this] { moreGamesClicked(); });
    optionButton = button("main/top_btn_option.webp", "Options", kOptionAt, [this] {
        if (acceptsInput(Popup::None)) btnOption();
    });
    exitButton = button("main/main_btn_exit.webp", "Exit", kExitAt, [this] {
        if (acceptsInput(Popup::None)) EndPopup();
    });
}

void LevelScene::moreGamesClicked() {
    AppMgr* app = AppMgr::sharedAppMgr();
    // These two happen whatever is open: the banner goes before anything else shows.
    JNIMgr::SendHideBarAd();
    app->moreGamesFromMenu = true;
    if (!acceptsInput(Popup::None)) return;
    openMoreGames();
}

void LevelScene::openMoreGames() {
    if (MoreManager::getInstance()->isMoreViewOk()) {
        JNIMgr::SendHideMidAd();
        lge::Director::getInstance()->replaceScene(
            lge::TransitionFade::create(kMoreGamesFadeSeconds, MoreScene::createScene()));
    } else {
        JNIMgr::SendMoreGame();
    }
}

void LevelScene::onEnter() {
    lge::Layer::onEnter();
    keyListener_ = lge::listenForBackKey(this, [this] { onBackKey(); });
}

void LevelScene::onExit() {
    if (keyListener_) {
        lge::Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_);
        keyListener_ = nullptr;
    }
    lge::Layer::onExit();
}

// --- the gate --------------------------------------------------------------------------------

void LevelScene::showPopup(Popup popup) {
    popup_ = popup;
    const bool bare = popup == Popup::None;
    if (stageList_) stageList_->setTouchEnabled(bare);
    if (listDelegate_) listDelegate_->tapSwitch()->setTag(bare ? kListTapsOn : kListTapsOff);
}

bool LevelScene::acceptsInput(Popup where) const {
    return AppMgr::sharedAppMgr()->menuReady && popup_ == where;
}

void LevelScene::backToMain() {
    showPopup(Popup::None);
}

// --- per frame -------------------------------------------------------------------------------

void LevelScene::update(float) {
    AppMgr* app = AppMgr::sharedAppMgr();
    if (app->reenableAdButton) {
        app->reenableAdButton = false;
        if (adRewardButton) adRewardButton->setEnabled(true);
    }
    if (app->loadFinished) {
        app->loadFinished = false;
        if (popup_ == Popup::Language)
            scheduleOnce([this](float) { setLanguageButtonsEnabled(true); }, kFinishLoadDelay,
                         "enableLanguages");
        scheduleOnce(
            [this](float) {
                AppMgr::sharedAppMgr()->menuReady = true;
                if (loadingOverlay) loadingOverlay->removeFromParent();
                loadingOverlay = nullptr;
            },
            kFinishLoadDelay, "finishLoad");
    }
    if (app->purchaseDone) {
        app->purchaseDone = false;
        refreshCoins();
    }
    if (app->menuRewardEarned) {
        app->menuRewardEarned = false;
        GameCoin();
        app->getStageSolver()->saveUserData_json();
    }
    const bool bare = popup_ == Popup::None;
    for (lge::Button* b : {moreGamesButton, shareButton, optionButton, googleButton})
        if (b) b->setZoomScale(bare ? kPressZoom : 0);
}

// --- the Back key ----------------------------------------------------------------------------

void LevelScene::onBackKey() {
    if (!AppMgr::sharedAppMgr()->menuReady) return;
    switch (popup_) {
        case Popup::None:
            EndPopup();
            break;
        case Popup::Exit:
            closeEndPopup();
            break;
        case Popup::Google:
            closeGooglePanel();
            break;
        case Popup::Options:
            closeOptions();
            break;
        case Popup::Shop:
            closeShop();
            break;
        case Popup::Daily:
            closeDailyPopup();
            break;
        case Popup::Reward:
            rebuildOptionsAfterReward();
            break;
        case Popup::Language:
            closeLanguageList();
            break;
        case Popup::Consent:
            break;
    }
}
