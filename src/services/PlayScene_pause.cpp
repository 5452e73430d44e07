// The pause panel with its music and effects switches, and the confirmations for giving up
// the stage and for retrying it.
#include <functional>
#include <string>
#include <vector>

#include "app/SkyFade.h"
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
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"
#include "services/FullScreenAdPacing.h"

using namespace layout;
using namespace layout::pausePanel;

namespace {

// The popup entrance shared by the panel and the confirmations.
void popIn(lge::Node* node) {
    // Starts at a tenth of the size, overshoots to 1.04 and settles at exactly 1.0, after 0.08 +
    // 0.05 + 0.05 = 0.18 in all.
    node->setScale(0.1f);
    node->runAction(lge::Sequence::create({lge::ScaleTo::create(0.08f, 0.5f),
                                           lge::ScaleTo::create(0.05f, 1.04f),
                                           lge::ScaleTo::create(0.05f, 1.0f)}));
}

// Pictures with a language folder: "en" is replaced by "ja" or "ko" for those languages.
std::string localized(const std::string& path) {
    const int ui = AppMgr::sharedAppMgr()->uiLanguage;
    // Every other language uses the pictures in the "en" folder.
    if (ui != AppMgr::kJapaneseLanguageId && ui != AppMgr::kKoreanLanguageId) return path;
    std::string out = path;
    const size_t at = out.find("/en/");
    // The match starts at the slash, so the two letters begin one further on: in
    // "main/side/en/slide_bgm_on.webp" it is found at 9 and characters 10 and 11 are replaced. A
    // path without that folder comes back unchanged.
    if (at != std::string::npos)
        out.replace(at + 1, 2, ui == AppMgr::kJapaneseLanguageId ? "ja" : "ko");
    return out;
}

// The item for the current setting goes first, as that is the one the toggle starts on. Bgm and
// Effect flip the stored flag without looking at the sender, so a wrong start would leave the
// picture showing the opposite of the setting from then on.
lge::MenuItemToggle* makeSwitch(const std::string& on, const std::string& off, bool isOn,
                                lge::MenuItem::Callback callback) {
    lge::MenuItemImage* onItem = lge::MenuItemImage::create(localized(on), localized(off));
    lge::MenuItemImage* offItem = lge::MenuItemImage::create(localized(off), localized(on));
    std::vector<lge::MenuItem*> items = isOn ? std::vector<lge::MenuItem*>{onItem, offItem}
                                             : std::vector<lge::MenuItem*>{offItem, onItem};
    return lge::MenuItemToggle::createWithCallback(std::move(callback), items);
}

}  // namespace

void PlayScene::Pause() {
    // The reveals in the hint code shut pauseGateOpen, so no pause can start in the middle of
    // them.
    if (!pauseGateOpen || !pauseMayOpen()) return;
    AppMgr* app = AppMgr::sharedAppMgr();
    if (questionScroll) questionScroll->setTouchEnabled(false);
    setInputGates(false);
    pauseGateOpen = false;
    for (lge::Button* b : {pauseButton, hintButton, backspaceButton})
        if (b) b->setZoomScale(0);
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(false);
    // Noted afresh at each opening, from the popup's own flag. The pause therefore still knows
    // about a failure popup after a prompt was answered with no and the panel was built again.
    failureUnderPause = failurePopupShown;
    if (failurePopupShown) {
        // The failure popup is disarmed while the panel lies over it; returnToFailurePopup
        // reverses both values.
        popupFree = true;
        failurePopupArmed = false;
    }
    JNIMgr::SendShowMidAd();
    JNIMgr::SendHideBarAd();
    pauseShown = true;

    pauseDim = makeScreenDim(kDimAlpha);
    addChild(pauseDim, kZ);
    // A fully transparent layer that carries the panel and later the prompts, so that one call can
    // clear whatever is on it.
    pauseHolder = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
    pauseHolder->setName("PauseHolder");
    addChild(pauseHolder, kZ);

    lge::Sprite* panel = lge::Sprite::create("ingame/pause_panel.webp");
    panel->setName("PausePanel");
    panel->setPosition(kPanelAt);
    popIn(panel);
    pauseHolder->addChild(panel);

    lge::MenuItemToggle* music =
        makeSwitch("main/side/en/slide_bgm_on.webp", "main/side/en/slide_bgm_off.webp",
                   app->musicOn, [this](lge::Ref* sender) { Bgm(sender); });
    music->setName("MusicSwitch");
    lge::MenuItemToggle* effects =
        makeSwitch("main/side/en/slide_effect_on.webp", "main/side/en/slide_effect_off.webp",
                   app->effectsOn, [this](lge::Ref* sender) { Effect(sender); });
    effects->setName("EffectsSwitch");
    lge::Menu* switches = lge::Menu::create(music, effects);
    // Side by side around the menu's place, with a gap between them.
    const float musicWidth = music->getContentSize().width;
    const float effectsWidth = effects->getContentSize().width;
    // Example: widths of 100 and 140 with a gap of 20 make 260. The music switch is centred at -80
    // and the effects switch at 60, so their edges lie at -30 and -10, the gap apart.
    const float total = musicWidth + kSwitchGap + effectsWidth;
    music->setPosition(-total / 2 + musicWidth / 2, 0);
    effects->setPosition(total / 2 - effectsWidth / 2, 0);
    switches->setPosition(kSwitchesAt);
    panel->addChild(switches);

    // A local table, so that the three buttons differ only in their data and are built by one
    // loop.
    struct Entry {
        const char* picture;
        const char* name;
        lge::Vec2 at;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"ingame/en/pause_btn_continue.webp", "PauseContinue", kContinueAt,
         [this] { resumeFromPause(); }},
        {"ingame/en/pause_btn_menu.webp", "PauseMenu", kMenuAt, [this] { Menu(); }},
        {"ingame/en/pause_btn_retry.webp", "PauseRetry", kRetryAt, [this] { Retry(); }},
    };
    for (const Entry& e : entries) {
        lge::Button* button = lge::Button::create(localized(e.picture));
        button->setName(e.name);
        button->setPosition(e.at);
        // The listener outlives this method and the table, so it must hold its own copy of the
        // action instead of a reference into the entries.
        const std::function<void()> action = e.action;
        button->addClickEventListener([action](lge::Ref*) { action(); });
        panel->addChild(button, kButtonsZ);
    }
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
}

// Takes the pause layers (and a confirmation on them) off the screen.
static void removePauseLayers(PlayScene& scene) {
    // Calling this twice is allowed, and resumeFromPause does so over a failure popup: the second
    // call finds null pointers and only sets pauseShown again.
    if (scene.pauseHolder) {
        scene.pauseHolder->removeAllChildren();
        scene.pauseHolder->removeFromParent();
    }
    if (scene.pauseDim) scene.pauseDim->removeFromParent();
    // Menu and Retry return at once when the holder is null, so clearing it also stops a late tap
    // on them.
    scene.pauseHolder = nullptr;
    scene.pauseDim = nullptr;
    scene.pauseShown = false;
}

// Opens everything for play first and then, if a failure popup lay under the pause, lets
// returnToFailurePopup shut most of it again. In the other order the board would be playable
// beneath the popup.
void PlayScene::resumeFromPause() {
    JNIMgr::SendHideMidAd();
    JNIMgr::SendShowBarAd();
    if (questionScroll) questionScroll->setTouchEnabled(true);
    if (pauseButton) pauseButton->setZoomScale(kPressZoom);
    setInputGates(true);
    pauseGateOpen = true;
    // While an advertisement hint is running the buttons stay off, because the hint enables them
    // itself when it ends.
    if (!adHintRunning) {
        for (lge::Button* b : {hintButton, backspaceButton}) {
            if (!b) continue;
            b->setZoomScale(kPressZoom);
            b->setEnabled(true);
        }
        clueZoomOpen = true;
        adHintOpen = true;
        AppMgr::sharedAppMgr()->adButtonAllowed = true;
    }
    if (failureUnderPause) returnToFailurePopup();
    removePauseLayers(*this);
}

void PlayScene::returnToFailurePopup() {
    // Without a failure popup underneath, only the advertisements, the pause gate and the layers
    // are dealt with.
    if (failureUnderPause) {
        popupFree = false;
        failurePopupArmed = true;
        // The board's own controls stay shut, as the failure popup must be answered first. The
        // pause gate alone is opened below, so the player can pause over the popup again.
        shopGateOpen = false;
        clueZoomOpen = false;
        adHintOpen = false;
        inputOpen = false;
        selectionOpen = false;
        for (lge::Button* b : {hintButton, backspaceButton})
            if (b) b->setEnabled(false);
        AppMgr::sharedAppMgr()->adButtonAllowed = false;
        // Cleared once it is handled, so a later resume does not shut the board again by mistake.
        failureUnderPause = false;
    }
    JNIMgr::SendHideMidAd();
    JNIMgr::SendShowBarAd();
    pauseGateOpen = true;
    removePauseLayers(*this);
}

// Builds the yes/no prompt of a confirmation on the pause holder.
static void showPrompt(PlayScene& scene, const std::string& textKey, std::function<void()> yes,
                       std::function<void()> no) {
    lge::Sprite* popup = lge::Sprite::create(pic::kPopup);
    popup->setName("PausePrompt");
    popup->setPosition(kConfirm.at);
    popIn(popup);
    scene.pauseHolder->addChild(popup);
    const lge::Size size = popup->getContentSize();
    lge::Label* text = lge::Label::createWithSystemFont(
        csvMgr::getInstance()->getString(textKey), "", kPromptFontSize,
        {kPromptWidth, kPromptHeight}, lge::TextHAlignment::Center, lge::TextVAlignment::Center);
    text->setColor(lge::Color3B::black());
    text->setPosition(size.width * 0.5f, size.height * 0.5f + kConfirm.textRaise);
    popup->addChild(text);
    lge::Button* yesButton = lge::Button::create(pic::kYes);
    yesButton->setName("PromptYes");
    yesButton->setPosition(kConfirm.yesAt);
    yesButton->addClickEventListener([yes](lge::Ref*) { yes(); });
    popup->addChild(yesButton);
    lge::Button* noButton = lge::Button::create(pic::kNo);
    noButton->setName("PromptNo");
    noButton->setPosition(kConfirm.noAt);
    noButton->addClickEventListener([no](lge::Ref*) { no(); });
    popup->addChild(noButton);
}

// Swaps the panel for the give-up prompt on the same holder, so the dim behind it stays in place.
// Once leaving is set, further taps do nothing.
void PlayScene::Menu() {
    if (!pauseHolder || leaving) return;
    pauseHolder->removeAllChildren();
    if (AppMgr::sharedAppMgr()->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
    popupFree = false;
    giveUpPromptShown = true;
    JNIMgr::SendHideMidAd();
    showPrompt(
        *this, "GIVEUP",
        [this] {
            // A second tap on yes must not start the way out again.
            if (leaving) return;
            JNIMgr::SendHideMidAd();
            paceFullScreenAd(kGiveUpAdPacing);
            // Sets leaving, which the check above relies on, so it comes before the change of
            // scene.
            prepareToLeaveFromPrompt();
            goToMenu();
            // The no answer builds the whole panel again through Pause, which is why only the flag
            // of this prompt is handed over.
            removePauseLayers(*this);
        },
        [this] { backToPauseFromPrompt(giveUpPromptShown); });
}

// Works like Menu, but yes builds a new play scene for the same stage and fades over to it.
void PlayScene::Retry() {
    if (!pauseHolder || leaving) return;
    pauseHolder->removeAllChildren();
    if (AppMgr::sharedAppMgr()->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
    popupFree = false;
    retryPromptShown = true;
    JNIMgr::SendHideMidAd();
    showPrompt(
        *this, "RETRY",
        [this] {
            if (leaving) return;
            JNIMgr::SendHideMidAd();
            // No full-screen advertisement on a retry.
            prepareToLeaveFromPrompt();
            fadeThroughSky(PlayScene::createScene(AppMgr::sharedAppMgr()->stageToPlay),
                           kLeaveFadeTime);
        },
        [this] { backToPauseFromPrompt(retryPromptShown); });
}

void PlayScene::prepareToLeaveFromPrompt() {
    // The next scene of this stage and language shows the same start letters.
    AppMgr* app = AppMgr::sharedAppMgr();
    app->revealedCells.language = app->languageIndex;
    setInputGates(true);
    for (lge::Button* b : {pauseButton, hintButton, backspaceButton})
        if (b) b->setZoomScale(kPressZoom);
    // From here on Menu, Retry and both yes answers return early, so the scene is left only once.
    leaving = true;
}

// Takes the prompt away and opens the pause afresh. The old layers must go first, as Pause creates
// new ones, and the gate must be open, as Pause returns at once when it is shut. promptShown
// refers to the member flag of the prompt being closed.
void PlayScene::backToPauseFromPrompt(bool& promptShown) {
    JNIMgr::SendShowBarAd();
    removePauseLayers(*this);
    pauseGateOpen = true;
    popupFree = true;
    promptShown = false;
    Pause();
}

// Closes whichever prompt is up, so both flags are cleared without asking which one it was.
void PlayScene::closeConfirmation() {
    popupFree = true;
    giveUpPromptShown = false;
    retryPromptShown = false;
    // Back leaves the pause altogether: to play, or to the failure popup that was under it
    // (which must get its buttons back).
    resumeFromPause();
}

void PlayScene::Bgm(lge::Ref*) {
    AppMgr* app = AppMgr::sharedAppMgr();
    DataMgr* data = DataMgr::getInstance();
    // The live flag is flipped first, then copied to DataMgr and saved, so the choice is stored
    // before the music starts or stops.
    app->musicOn = !app->musicOn;
    data->bgm = app->musicOn;
    app->getStageSolver()->saveIngameData_json();
    if (app->musicOn) {
        CSoundMgr::getInstance()->PlayBgm();
    } else {
        CSoundMgr::getInstance()->StopBgm();
    }
}

// Nothing has to be started or stopped here. The code that plays an effect tests effectsOn first,
// so the new setting takes hold with the next sound.
void PlayScene::Effect(lge::Ref*) {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->effectsOn = !app->effectsOn;
    DataMgr::getInstance()->effect = app->effectsOn;
    app->getStageSolver()->saveIngameData_json();
}
