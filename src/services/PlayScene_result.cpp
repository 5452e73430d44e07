// The end of a board check: the clear screen of a solved stage, the review prompt, and the
// failure popup of a board with wrong words.
#include <string>

#include "app/SkyFade.h"
#include "bridge/AnalyticsDocument.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "data/csvMgr.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/SkeletonNode.h"
#include "engine/ui/Sprite.h"
#include "play/PlayColors.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"
#include "services/CoinText.h"
#include "services/FullScreenAdPacing.h"

using namespace layout;
using namespace layout::results;

namespace {

// Handles both outcomes of a checked board. AllClear closes the board's input, records a new
// highest stage and builds the clear screen, whose menu and next buttons answer only while
// resultButtonsOn is true. Review takes that flag down and gives it back at once or when its
// prompt closes, depending on the number of clears. ErrorResult waits for the check to end and
// opens the failure popup, which is left through closeFailurePopup or backFromFailurePopup, while
// continueClicked asks for a reward ad. The paths share flags in the scene and in AppMgr, so what
// one step closes a later one has to reopen.
constexpr int kFirstReviewClear = 3;
constexpr int kSecondReviewClear = 6;
constexpr int kStageBoard = 0;

// Achievement sent for a first clear of these stages.
int achievementFor(int stage) {
    // Ids start at 0, so "none" has to be -1 and the caller tests for >= 0. Only exact stages
    // match: 100 gives 2, while 99 and 101 give -1.
    switch (stage) {
        case 1:
            return 0;
        case 10:
            return 1;
        case 100:
            return 2;
        case 300:
            return 3;
        case 500:
            return 4;
        case 1000:
            return 5;
        default:
            return -1;
    }
}

// Picks the picture by UI language index. Index 1 has no case of its own and gets the English
// picture through the default, as does any index outside 0 to 15; 5, for example, gives the Korean
// one.
const char* failureText(int language) {
    switch (language) {
        case 0:
            return "ingame/fail_text_da.webp";
        case 2:
            return "ingame/fail_text_es.webp";
        case 3:
            return "ingame/fail_text_fr.webp";
        case 4:
            return "ingame/fail_text_ja.webp";
        case 5:
            return "ingame/fail_text_ko.webp";
        case 6:
            return "ingame/fail_text_pt-br.webp";
        case 7:
            return "ingame/fail_text_ru.webp";
        case 8:
            return "ingame/fail_text_zh-hans.webp";
        case 9:
            return "ingame/fail_text_zh-hant.webp";
        case 10:
            return "ingame/fail_text_it.webp";
        case 11:
            return "ingame/fail_text_id.webp";
        case 12:
            return "ingame/fail_text_vi.webp";
        case 13:
            return "ingame/fail_text_tr.webp";
        case 14:
            return "ingame/fail_text_th.webp";
        case 15:
            return "ingame/fail_text_hi.webp";
        default:
            return "ingame/fail_text_en.webp";
    }
}

// Scales from whatever size the node has now to kGrowTo and then to 1, taking two kGrowTime in
// all. Callers set the starting scale first: 0 for the stage badge, kButtonStartScale for the
// buttons.
lge::Action* growIn() {
    return lge::Sequence::create(
        {lge::ScaleTo::create(kGrowTime, kGrowTo), lge::ScaleTo::create(kGrowTime, 1.0f)});
}

}  // namespace

// Runs in a fixed order: count and save, close the input, record progress, then build the screen
// hidden and let delayed actions reveal it. The buttons are made last, inside a callback, so there
// is nothing to press before kClearBadgeDelay has passed.
void PlayScene::AllClear() {
    AppMgr* app = AppMgr::sharedAppMgr();
    DataMgr* data = DataMgr::getInstance();
    StageSolver* solver = app->getStageSolver();

    // Counts every clear, replays included, unlike the level below. Review compares this number
    // for equality, so it must go up by exactly one per clear or a prompt is skipped.
    ++data->review_cnt;
    solver->saveIngameData_json();

    setInputGates(false);
    pauseGateOpen = false;
    adHintOpen = false;
    cleared = true;
    popupFree = false;
    clearScreenShown = true;
    AppMgr::sharedAppMgr()->resultNotice = true;
    for (lge::Button* b :
         {adHintButton, hintButton, backspaceButton, coinPanelButton, coinPlusButton, pauseButton})
        if (b) b->setEnabled(false);

    // Only a stage above the saved level counts as progress. With level 9, clearing stage 10
    // stores 10, saves and sends achievement 1; clearing stage 9 or lower again does none of this.
    if (stageNumber > data->level) {
        data->level = stageNumber;
        // The live copy follows the stored level here, so both must change together.
        app->liveLevel = stageNumber;
        ++data->savecount;
        solver->saveUserData_json();
        JNIMgr::SendLeaderboardRecode(kStageBoard, stageNumber);
        const int achievement = achievementFor(stageNumber);
        if (achievement >= 0) JNIMgr::SendAchievementRecode(achievement, 0);
    }

    forEachLetterCell([this](int x, int y) { setLetterColor(x, y, color::kNeutral); });
    JNIMgr::SendHideBarAd();

    clearDim =
        lge::ColorLayer::create(lge::Color4B(0, 0, 0, kPopupDimAlpha), kScreenWidth, kScreenHeight);
    clearDim->setScale(0);
    // The inverse cancels a vertical scale of safeScaleY, the factor handleTutorialTouch also
    // applies to panel bounds: for 0.8 the dim gets 1.25, and 1.25 x 0.8 is 1 again.
    const float dimScale = 1 / app->safeScaleY;
    clearDim->runAction(lge::Sequence::create(
        {lge::DelayTime::create(kClearAppear),
         lge::CallFunc::create([dim = clearDim, dimScale] { dim->setScale(dimScale); })}));
    addChild(clearDim, kZ);
    // A second, fully transparent layer carries the result and its buttons. Keeping it apart from
    // the dim lets it appear at scale 1 while the dim uses its own scale. Both start at 0 and wait
    // kClearAppear.
    clearLayer = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
    clearLayer->setName("ClearScreen");
    clearLayer->setScale(0);
    clearLayer->runAction(lge::Sequence::create(
        {lge::DelayTime::create(kClearAppear),
         lge::CallFunc::create([layer = clearLayer] { layer->setScale(1); })}));
    addChild(clearLayer, kZ);

    lge::SkeletonNode* result =
        lge::SkeletonNode::createWithJsonFile("spine/result.json", "spine/result.atlas", 1.0f);
    result->setPosition(kScreenWidth / 2, kScreenHeight / 2);
    // The animation is queued with the same kClearAppear delay that the layers wait, so it starts
    // as they appear; change the delay in all three places together. A null entry just means no
    // idle follows.
    if (lge::TrackEntry* entry = result->addAnimation(0, "animation", false, kClearAppear)) {
        // The idle loop goes on track 1 once the single run on track 0 completes, so it is laid
        // over that track instead of replacing it.
        entry->setCompleteListener(
            [result](lge::TrackEntry*) { result->setAnimation(1, "idle", true); });
    }
    clearLayer->addChild(result);

    // The badge parts are children of the skeleton, so their positions are relative to it and half
    // its width centres them.
    const float width = result->getContentSize().width;
    lge::Sprite* stagePicture = lge::Sprite::create("ingame/result_img_stage.webp");
    stagePicture->setPosition(width * 0.5f, kStagePictureY);
    lge::Label* stageLabel =
        lge::Label::createWithBMFont("BMFont/NUM_stage.fnt", formatCoins(stageNumber));
    stageLabel->setName("ClearedStage");
    stageLabel->setAnchorPoint({0.5f, 0.5f});
    stageLabel->setPosition(width * 0.5f, kStageNumberY);
    // The casts give the braced list one element type, which the loop needs to treat a sprite and
    // a label alike. Each pass calls growIn again, so each node has its own action.
    for (lge::Node* node :
         {static_cast<lge::Node*>(stagePicture), static_cast<lge::Node*>(stageLabel)}) {
        node->setScale(0);
        node->runAction(
            lge::Sequence::create({lge::DelayTime::create(kClearBadgeDelay), growIn()}));
        result->addChild(node);
    }

    // Copied by value because the callback below runs after this method has returned.
    const int stage = stageNumber;
    runAction(lge::Sequence::create(
        {lge::DelayTime::create(kClearBadgeDelay), lge::CallFunc::create([this, result, stage] {
             lge::Button* menu = lge::Button::create("ingame/result_btn_mainmenu.webp");
             menu->setName("ResultMenu");
             menu->setPosition(kMenuButtonAt);
             menu->setScale(kButtonStartScale);
             menu->runAction(growIn());
             menu->addClickEventListener([this](lge::Ref*) {
                 // resultButtonsOn blocks presses while the review prompt is up. resultArmed is
                 // shared with the next button, so the first accepted press of either one turns
                 // off both and a double tap cannot leave twice.
                 if (!resultButtonsOn || !resultArmed) return;
                 resultArmed = false;
                 JNIMgr::SendHideBarAd();
                 leaving = true;
                 goToMenu();
             });
             result->addChild(menu);

             lge::Button* next = lge::Button::create("ingame/result_btn_next.webp");
             next->setName("ResultNext");
             next->setPosition(kNextButtonAt);
             next->setScale(kButtonStartScale);
             next->runAction(growIn());
             result->addChild(next);
             // The last stage has no successor: the next button is still shown, but disabled, and
             // the early return leaves it without pulse or listener.
             if (stage >= StageSolver::kStageCount) {
                 next->setEnabled(false);
                 return;
             }
             // The pulse and growIn both drive the button's scale, so a kPulseDelay shorter than
             // two kGrowTime would make them overlap.
             next->runAction(
                 lge::Sequence::create({lge::DelayTime::create(kPulseDelay),
                                        lge::RepeatForever::create(lge::Sequence::create(
                                            {lge::ScaleTo::create(kPulseTime, 1.0f),
                                             lge::ScaleTo::create(kPulseTime, kPulseTo),
                                             lge::ScaleTo::create(kPulseTime, 1.0f),
                                             lge::ScaleTo::create(kPulseTime, kPulseTo)}))}));
             next->addClickEventListener([this](lge::Ref*) {
                 if (!resultButtonsOn || !resultArmed) return;
                 JNIMgr::SendHideMidAd();
                 resultArmed = false;
                 AppMgr* app = AppMgr::sharedAppMgr();
                 paceFullScreenAd(kNextStageAdPacing);
                 // Cannot pass the last stage, because the listener is attached only when the
                 // cleared stage is below kStageCount; from kStageCount - 1 it gives kStageCount.
                 app->stageToPlay = stageNumber + 1;
                 app->revealedCells.language = app->languageIndex;
                 lge::Scene* scene = PlayScene::createScene(app->stageToPlay);
                 // Written after createScene has returned, so this value stands whatever the
                 // creation of the scene left in the field.
                 app->revealedCells.stage = app->stageToPlay;
                 leaving = true;
                 fadeThroughSky(scene, kLeaveFadeTime);
             });
         })}));

    inputOpen = false;
    clearKeyBoard();
    if (app->effectsOn) {
        runAction(lge::Sequence::create(
            {lge::DelayTime::create(kClearSoundDelay),
             lge::CallFunc::create([] { CSoundMgr::getInstance()->PlayEffect_clear(); })}));
    }
    // Sent for every clear, also for a replay that changed no saved level.
    JNIMgr::SendFireBaseEvent(fbeventType_StageResult, std::to_string(stageNumber));
}

// Takes the result buttons out of use first and gives them back on each way out: at once when no
// prompt is due, otherwise in closePrompt. The input gates and popupFree stay closed, since the
// board is finished.
void PlayScene::Review() {
    AppMgr* app = AppMgr::sharedAppMgr();
    DataMgr* data = DataMgr::getInstance();
    setInputGates(false);
    popupFree = false;
    resultButtonsOn = false;
    // Clear 3 prompts in any case. Clear 6 prompts only while review_cnt_user is 0, so a yes at
    // clear 3 suppresses it and a no does not. Other counts, such as 4 or 7, show nothing.
    const bool show = data->review_cnt == kFirstReviewClear ||
                      (data->review_cnt == kSecondReviewClear && data->review_cnt_user == 0);
    if (!show) {
        resultButtonsOn = true;
        return;
    }
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
    // The second prompt is recorded and saved as it opens, whatever the answer will be. The first
    // one is recorded only by a yes.
    if (data->review_cnt == kSecondReviewClear) {
        data->review_write = true;
        data->review_cnt_user = 1;
        app->getStageSolver()->saveUserData_json();
    }
    reviewShown = true;
    reviewLayer = makeScreenDim(kPopupDimAlpha);
    reviewLayer->setName("Review");
    addChild(reviewLayer, kReviewZ);
    lge::Sprite* popup = lge::Sprite::create(pic::kPopup);
    popup->setPosition(kReview.at);
    reviewLayer->addChild(popup);
    const lge::Size size = popup->getContentSize();
    lge::Label* text = lge::Label::createWithSystemFont(
        csvMgr::getInstance()->getString("REVIEW"), "", kPromptFontSize,
        {kPromptWidth, kPromptHeight}, lge::TextHAlignment::Center, lge::TextVAlignment::Center);
    text->setColor(lge::Color3B::black());
    text->setPosition(size.width * 0.5f, size.height * 0.5f + kReview.textRaise);
    popup->addChild(text);

    // Shared by both answers. It captures only the scene and is copied into each listener, so it
    // outlives this method. The member is cleared because the layer it pointed to has left the
    // scene.
    const auto closePrompt = [this] {
        reviewShown = false;
        resultButtonsOn = true;
        if (reviewLayer) reviewLayer->removeFromParent();
        reviewLayer = nullptr;
    };
    lge::Button* yes = lge::Button::create(pic::kYes);
    yes->setName("ReviewYes");
    yes->setPosition(kReview.yesAt);
    // The answer is stored and saved before the prompt closes, since closing removes the layer
    // that holds this button.
    yes->addClickEventListener([closePrompt](lge::Ref*) {
        JNIMgr::SendReview(JNIMgr::kStoreId);
        DataMgr* d = DataMgr::getInstance();
        d->review_write = true;
        d->review_cnt_user = 1;
        AppMgr::sharedAppMgr()->getStageSolver()->saveUserData_json();
        closePrompt();
    });
    popup->addChild(yes);
    lge::Button* no = lge::Button::create(pic::kNo);
    no->setName("ReviewNo");
    no->setPosition(kReview.noAt);
    no->addClickEventListener([closePrompt](lge::Ref*) { closePrompt(); });
    popup->addChild(no);
}

// Queues the popup rather than opening it, so that the check has checkDuration to play out.
// errorResultQueued is true for exactly that wait.
void PlayScene::ErrorResult() {
    errorResultQueued = true;
    runAction(lge::Sequence::create(
        {lge::DelayTime::create(checkDuration + kFailurePopupDelay), lge::CallFunc::create([this] {
             errorResultQueued = false;
             checkPending = false;
             // Tested after the wait, because the board may have been solved or a popup opened
             // meanwhile. The two flags above are dropped first, so the check is released even
             // when no popup follows.
             if (cleared || failurePopupCount != 0) return;
             openFailurePopup();
         })}));
}

// Blocks the board and the hint buttons, then builds the popup. Both ways out undo the count, the
// shown flag and failurePopupOpen.
void PlayScene::openFailurePopup() {
    AppMgr* app = AppMgr::sharedAppMgr();
    failedCheckLook = true;
    setInputGates(false);
    if (adHintButton) adHintButton->setEnabled(false);
    // Goes from 0 to 1 and keeps ErrorResult from stacking a second popup until one of the closing
    // methods sets it back to 0.
    ++failurePopupCount;
    failurePopupShown = true;
    failurePopupArmed = true;
    popupFree = false;
    app->adButtonAllowed = false;

    failurePopup = lge::Sprite::create("ingame/fail_img_popup.webp");
    failurePopup->setName("FailurePopup");
    failurePopup->setPosition(kFailurePopupAt);
    addChild(failurePopup, kZ);
    app->failurePopupOpen = true;

    lge::Button* close = lge::Button::create(pic::kClose);
    close->setName("FailureClose");
    close->setPosition(kFailureCloseAt);
    close->addClickEventListener([this](lge::Ref*) {
        // A press counts only while the popup is up and armed and the pause screen does not lie
        // over it.
        if (failurePopupShown && failurePopupArmed && !pauseShown) closeFailurePopup();
    });
    failurePopup->addChild(close);

    const int ui = app->uiLanguage;
    continueButton = lge::Button::create(ui == 4   ? "ingame/fail_btn_ad_ja.webp"
                                         : ui == 5 ? "ingame/fail_btn_ad_ko.webp"
                                                   : "ingame/fail_btn_ad.webp");
    continueButton->setName("FailureContinue");
    continueButton->setPosition(kContinueAt);
    // Without an ad ready the button is visible but dead, leaving the close button as the way out.
    continueButton->setEnabled(app->rewardAdAvailable);
    continueButton->addClickEventListener([this](lge::Ref*) {
        if (failurePopupShown && failurePopupArmed && !pauseShown) continueClicked();
    });
    failurePopup->addChild(continueButton);

    lge::Sprite* hintItem = lge::Sprite::create(ui == 4   ? "ingame/fail_text_hintitem_ja.webp"
                                                : ui == 5 ? "ingame/fail_text_hintitem_ko.webp"
                                                          : "ingame/fail_text_hintitem_en.webp");
    hintItem->setPosition(kHintItemAt);
    failurePopup->addChild(hintItem);
    lge::Sprite* message = lge::Sprite::create(failureText(ui));
    message->setPosition(kFailureTextAt);
    failurePopup->addChild(message);
}

// The full way back to play: the counters restart, the input gates open and a question is picked
// if none is selected.
void PlayScene::closeFailurePopup() {
    AppMgr* app = AppMgr::sharedAppMgr();
    checkCount = 0;
    failurePopupCount = 0;
    setInputGates(true);
    if (questionCount == 0) randomSelectQ();
    failurePopupShown = false;
    popupFree = true;
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(true);
    // The ad hint button returns only if an ad is available, and is left alone while an ad hint is
    // still running.
    if (adHintButton && !adHintRunning) adHintButton->setEnabled(app->rewardAdAvailable);
    app->failurePopupOpen = false;
    app->continueAdClosed = false;
    if (failurePopup) failurePopup->removeFromParent();
    failurePopup = nullptr;
    // The button was a child of the popup and went with it, so the pointer must not stay behind;
    // continueClicked tests it for null.
    continueButton = nullptr;
}

// Differs from closeFailurePopup in what it leaves alone: it touches neither the input gates nor
// continueAdClosed, and it opens clueZoomOpen.
void PlayScene::backFromFailurePopup() {
    AppMgr* app = AppMgr::sharedAppMgr();
    if (failurePopup) failurePopup->removeFromParent();
    failurePopup = nullptr;
    continueButton = nullptr;
    checkCount = 0;
    failurePopupCount = 0;
    failurePopupShown = false;
    AppMgr::sharedAppMgr()->failurePopupOpen = false;
    popupFree = true;
    clueZoomOpen = true;
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(true);
    if (adHintButton && !adHintRunning) adHintButton->setEnabled(app->rewardAdAvailable);
    if (questionCount == 0) randomSelectQ();
}

// Asks for the ad and leaves the popup open. The result arrives later through the callback, which
// hands HintAD_Error whether the ad was watched.
void PlayScene::continueClicked() {
    AppMgr* app = AppMgr::sharedAppMgr();
    // Disabled before the request goes out, so a second press cannot ask for another ad.
    if (continueButton) continueButton->setEnabled(false);
    app->rewardAdAvailable = false;
    AppMgr::sharedAppMgr()->adButtonAllowed = false;
    app->rewardAdPurpose = JNIMgr::kPurposeContinue;
    JNIMgr::SendRewardAd();
    JNIMgr::getInstance()->continueRewardCallback.set(
        this, [this](bool watched) { HintAD_Error(watched); });
}
