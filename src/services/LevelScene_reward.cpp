// The main menu's free coins: the daily reward, the rewarded advertisement and the reward
// request of the options panel, with their popups.
#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/StageSolver.h"
#include "data/csvMgr.h"
#include "engine/runtime/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/SkeletonNode.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"
#include "menu/MenuLook.h"
#include "services/CSoundMgr.h"
#include "services/CoinShopLayer.h"
#include "services/CoinText.h"
#include "services/DailyReward.h"

namespace {

// Handles three ways to get free coins in the main menu. checkDailyReward() and rewardcoin()
// credit the coins themselves, keep the saved and the live amount equal and write them to disk.
// Reward() only reports coins that were credited elsewhere, one step later through finishReward().
// The popups follow the scene's popup state: showPopup() sets it, the OK buttons ask
// acceptsInput() for their own state, and the close methods do nothing in any other state.
constexpr uint8_t kDimAlpha = 200;
constexpr int kDailyZ = 100;
constexpr int kRewardZ = 100;
constexpr lge::Vec2 kPopupAt{360, 600};
constexpr lge::Vec2 kDailyCoinAt{360, 654};
constexpr lge::Vec2 kRewardCoinAt{360, 655};
constexpr lge::Vec2 kAmountAt{360, 530};
constexpr CoinBand kAmountBand{262, 458};  // the popup's gold pill, inside its round ends
constexpr lge::Vec2 kOkAt{360, 420};
constexpr lge::Vec2 kCaptionOnPopup{260, 480};
constexpr float kInquirySize = 35;
constexpr float kInquiryWidth = 450;
constexpr float kInquiryHeight = 200;
constexpr float kInquiryRaise = 20;
constexpr float kInquiryOkDrop = 150;
constexpr int32_t kAdRewardCoins = 30;

// The coin skeleton of the reward popups: it drops in once, then idles.
void addRewardCoin(lge::Node* layer, const lge::Vec2& at) {
    lge::SkeletonNode* coin =
        lge::SkeletonNode::createWithJsonFile("spine/daily_coin.json", "spine/daily_coin.atlas", 1);
    coin->setPosition(at);
    coin->setAnimation(0, "daily_start", false);
    // The drop plays on track 0 and the idle loop on track 1, so an empty track 1 means that the
    // idle has not been queued yet.
    coin->setCompleteListener([coin](lge::TrackEntry*) {
        // Queued once: the idle loop's own ends must not queue it again.
        if (!coin->getCurrent(1)) coin->addAnimation(1, "daily_idle", true, 0);
    });
    layer->addChild(coin);
}

// The gold popup with an amount, shared by the daily reward and a granted reward request.
lge::Sprite* addAmountPopup(lge::Node* layer, const lge::Vec2& coinAt, const std::string& amount,
                            const char* caption) {
    lge::Sprite* popup = lge::Sprite::create("main/popup_daily.webp");
    popup->setPosition(kPopupAt);
    layer->addChild(popup);
    addRewardCoin(layer, coinAt);
    lge::Label* label = lge::Label::createWithBMFont("BMFont/NUM_stage.fnt", amount);
    label->setName("RewardAmount");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(kAmountAt);
    // The band is 196 wide with its middle at 360. An amount 245 wide shrinks to 196 / 245 = 0.8;
    // shorter ones keep full size.
    fitCoinText(label, kAmountAt.x, 1.0f, kAmountBand);
    layer->addChild(label);
    lge::Sprite* text = lge::Sprite::create(caption);
    // The caption is a child of the popup, so its place is in the popup's units, while the amount
    // and the coin use the layer's.
    text->setPosition(kCaptionOnPopup);
    popup->addChild(text);
    return popup;
}

}  // namespace

bool LevelScene::checkDailyReward() {
    AppMgr* app = AppMgr::sharedAppMgr();
    DataMgr* saved = DataMgr::getInstance();
    const std::tm now = GameClock::localNow();
    // std::tm counts years from 1900 and months from 0; dayNumber() needs the full year and months
    // from 1.
    const int64_t today = DailyReward::dayNumber(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                                                 now.tm_hour, now.tm_min, now.tm_sec);
    const int64_t savedDay = DailyReward::dayNumber(saved->year, saved->month, saved->day,
                                                    saved->hour, saved->min, saved->second);
    if (!DailyReward::isDue(savedDay, today, app->firstMenuEntry, app->dailyRewardGranted))
        return false;

    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_daily();
    // The saved amount is the base here and the live one is set from it. Both are written to disk
    // before the popup appears, so ending the app while it is open does not lose the reward.
    saved->coin += DailyReward::kCoins;
    app->liveCoins = saved->coin;
    app->getStageSolver()->saveUserData_json();
    GameCoin();
    // Has to come before the OK button can be used, which reacts only while the state is
    // Popup::Daily.
    showPopup(Popup::Daily);
    app->dailyRewardGranted = true;

    dailyLayer = makeDimLayer(kDimAlpha);
    dailyLayer->setName("DailyPopup");
    addChild(dailyLayer, kDailyZ);
    addAmountPopup(dailyLayer, kDailyCoinAt, std::to_string(DailyReward::kCoins),
                   "common/popup_txt_daily.webp");
    lge::Button* ok = lge::Button::create("common/btn_ok.webp");
    ok->setName("DailyOk");
    ok->setPosition(kOkAt);
    ok->addClickEventListener([this](lge::Ref*) {
        if (acceptsInput(Popup::Daily)) closeDailyPopup();
    });
    dailyLayer->addChild(ok);
    app->firstMenuEntry = false;
    return true;
}

void LevelScene::closeDailyPopup() {
    if (popup_ != Popup::Daily) return;
    if (dailyLayer) dailyLayer->removeFromParent();
    // Cleared with the removal, so no pointer to the removed layer is left behind.
    dailyLayer = nullptr;
    backToMain();
}

void LevelScene::rewardAdClicked() {
    // Only works with no popup open, so a tap that reaches the button behind a popup starts no
    // advertisement.
    if (!acceptsInput(Popup::None)) return;
    // Set before the request, so that the purpose is already known when the advertisement is asked
    // for.
    AppMgr::sharedAppMgr()->rewardAdPurpose = JNIMgr::kPurposeMenuCoins;
    if (adRewardButton) adRewardButton->setEnabled(false);
    JNIMgr::SendRewardAd();
    JNIMgr::getInstance()->menuRewardCallback.set(this,
                                                  [this](bool watched) { rewardcoin(watched); });
}

void LevelScene::rewardcoin(bool watched) {
    // An advertisement that was not watched changes nothing, neither the coins nor the save file.
    if (!watched) return;
    AppMgr* app = AppMgr::sharedAppMgr();
    // The live amount is the base here and is copied to the saved one, the other way round from
    // the daily reward. Only the label is updated; no popup opens.
    app->liveCoins += kAdRewardCoins;
    DataMgr::getInstance()->coin = app->liveCoins;
    app->getStageSolver()->saveUserData_json();
    setCoinText(app->liveCoins);
}

// The argument is ignored; finishReward() reads the result from AppMgr's rewardGranted.
void LevelScene::Reward(bool) {
    // The bridge has credited the coins already; the popup follows on the next step so that
    // it is built outside the bridge's message handling.
    runAction(lge::Sequence::create(
        {lge::DelayTime::create(0), lge::CallFunc::create([this] { finishReward(); })}));
}

void LevelScene::finishReward() {
    AppMgr* app = AppMgr::sharedAppMgr();
    // Copied and cleared at once, so one grant is reported a single time, even when the method
    // returns early below.
    const bool granted = app->rewardGranted;
    app->rewardGranted = false;
    if (granted) refreshCoins();
    // The panel has closed meanwhile: the coins are saved and shown, without a popup.
    if (popup_ != Popup::Options || !panelLayer) return;
    showRewardPopup(granted);
}

// Shows one of two popups. A granted request shows the amount, with the OK button on the dim layer
// in the layer's units. Otherwise an inquiry text appears, and text and button are children of the
// popup, placed from its centre.
void LevelScene::showRewardPopup(bool granted) {
    AppMgr* app = AppMgr::sharedAppMgr();
    showPopup(Popup::Reward);
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
    rewardLayer = lge::ColorLayer::create(lge::Color4B(0, 0, 0, kDimAlpha));
    rewardLayer->setName("RewardPopup");
    // A child of the options panel, so it goes away with the panel.
    panelLayer->addChild(rewardLayer, kRewardZ);
    lge::Button* ok = lge::Button::create("common/btn_ok.webp");
    ok->setName("RewardOk");
    ok->addClickEventListener([this](lge::Ref*) {
        if (acceptsInput(Popup::Reward)) closeRewardPopup();
    });
    if (granted) {
        addAmountPopup(rewardLayer, kRewardCoinAt, formatCoins(app->lastRewardAmount),
                       "common/popup_txt_reward.webp");
        ok->setPosition(kOkAt);
        rewardLayer->addChild(ok);
        return;
    }
    lge::Sprite* popup = lge::Sprite::create("main/popup_daily.webp");
    popup->setPosition(kPopupAt);
    rewardLayer->addChild(popup);
    const lge::Size size = popup->getContentSize();
    lge::Label* text = lge::Label::createWithSystemFont(csvMgr::getInstance()->getString("INQUIRY"),
                                                        "", kInquirySize);
    text->setName("RewardInquiry");
    text->setDimensions(kInquiryWidth, kInquiryHeight);
    text->setAlignment(lge::TextHAlignment::Center, lge::TextVAlignment::Center);
    text->setTextColor(lge::Color4B(0, 0, 0, 255));
    // The text box is 200 high and centred 20 above the middle, so it reaches from 120 above to 80
    // below; the OK button's centre at 150 below leaves it free.
    text->setPosition(size.width * 0.5f, size.height * 0.5f + kInquiryRaise);
    popup->addChild(text);
    ok->setPosition(size.width * 0.5f, size.height * 0.5f - kInquiryOkDrop);
    popup->addChild(ok);
}

void LevelScene::closeRewardPopup() {
    if (popup_ != Popup::Reward) return;
    if (rewardLayer) rewardLayer->removeFromParent();
    rewardLayer = nullptr;
    // Goes back to the options panel, which is still open underneath, and not to the main menu.
    showPopup(Popup::Options);
    // The cast gives null for a missing entry as well as for one that is not a button, and both
    // are skipped.
    if (auto* entry = dynamic_cast<lge::Button*>(rewardEntry)) entry->setEnabled(true);
}
