// The options panel (sound switches, entries, id and version) and the puzzle-language list.
#include <string>
#include <vector>

#include "bridge/JNIMgr.h"
#include "consent/GdprManager.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/runtime/Action.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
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
constexpr lge::Vec2 kSwitchesAt{360, 1050};
// Free space between the two sound switches, counted into the total width that btnOption centres.
constexpr float kSwitchGap = 20;
constexpr lge::Vec2 kSocialAt{360, 930};
constexpr float kEntryX = 360;
constexpr float kLanguageY = 810;
constexpr float kRewardY = 690;
constexpr float kReviewY = 570;
constexpr float kHelpY = 450;
constexpr float kShareY = 330;
constexpr float kGdprY = 210;
constexpr float kWikiY = 130;
constexpr lge::Vec2 kUuidAt{395, 675};
constexpr float kUuidSize = 25;
constexpr lge::Vec2 kVersionAt{360, 50};
constexpr float kVersionSize = 28;
constexpr lge::Vec2 kCreditAt{360, 115};
constexpr float kCreditSize = 25;
constexpr lge::Color3B kCreditColour{114, 171, 194};
constexpr lge::Vec2 kCloseAt{575, 1160};
constexpr int kLanguageZ = 1;
constexpr int kCursorZ = 10;
// The wait leaves time for the moved cursor and the disabled rows to be drawn before
// startLoadThread, which may block while it waits for an earlier loader.
constexpr float kLanguageLoadDelay = 0.15f;
// The lowest language row reaches below the panel's white page into its footer band, which the
// options panel needs for the wiki bar and the version: the language list carries the page on
// down over the band, leaving a thin strip of it as the panel's bottom edge.
constexpr lge::Vec2 kLanguagePageAt{65, 90};
constexpr lge::Size kLanguagePageSize{590, 82};

// The puzzle languages of the list, top to bottom.
struct LanguageRow {
    // The language's name is part of the picture, so a row needs no label of its own.
    const char* picture;
    float y;
    // The value stored in languageIndex when the row is chosen. It is also the button's tag, so no
    // two rows may share one.
    int id;
};
// Ten rows spaced 100 apart, from 1055 down to 155. The order is that of the screen and has
// nothing to do with the ids, so code must look a row up by id and not use the id as an index.
constexpr LanguageRow kLanguages[] = {
    {"main/side/slide_langauge_ko.webp", 1055, 5},
    {"main/side/slide_langauge_en.webp", 955, 1},
    {"main/side/slide_langauge_ja.webp", 855, 4},
    {"main/side/slide_langauge_zh-hans.webp", 755, 8},
    {"main/side/slide_langauge_zh-hant.webp", 655, 9},
    {"main/side/slide_langauge_ru.webp", 555, 7},
    {"main/side/slide_langauge_fr.webp", 455, 3},
    {"main/side/slide_langauge_es.webp", 355, 2},
    {"main/side/slide_langauge_pt-br.webp", 255, 6},
    {"main/side/slide_langauge_de.webp", 155, 0},
};
// An index into the table above, not a language id. It has to follow the English row if the rows
// are reordered.
constexpr int kEnglishRow = 1;

// A picture of the options panel in the interface language's folder.
std::string sidePicture(const std::string& name) {
    // Only the folder depends on the language, so a name passed in must exist in all three
    // folders.
    return std::string(byInterfaceLanguage("main/side/ja/", "main/side/ko/", "main/side/en/")) +
           name;
}

// Builds a two-state switch that starts in the given state. The toggle shows its first item at the
// start, so the item for the current state is put first: with isOn false the list is off, on.
lge::MenuItemToggle* makeSwitch(const std::string& on, const std::string& off, bool isOn,
                                lge::MenuItem::Callback callback) {
    // The pressed picture of each item is the other state's normal picture, so a held switch
    // already shows what releasing it will give.
    lge::MenuItemImage* onItem = lge::MenuItemImage::create(on, off);
    lge::MenuItemImage* offItem = lge::MenuItemImage::create(off, on);
    std::vector<lge::MenuItem*> items = isOn ? std::vector<lge::MenuItem*>{onItem, offItem}
                                             : std::vector<lge::MenuItem*>{offItem, onItem};
    return lge::MenuItemToggle::createWithCallback(std::move(callback), items);
}

// A switch whose press did not count shows its old state again.
void undoToggle(lge::Ref* sender) {
    auto* toggle = dynamic_cast<lge::MenuItemToggle*>(sender);
    // A sender that is no toggle is ignored, and an empty one would make the modulo below divide
    // by zero.
    if (!toggle || toggle->getSubItems().empty()) return;
    const size_t count = toggle->getSubItems().size();
    // The toggle has already moved on when its callback runs, so this goes one step back. Adding
    // count first keeps the unsigned value from wrapping: with two items, index 0 gives (0 + 2 -
    // 1) % 2 = 1 and index 1 gives 0.
    toggle->setSelectedIndex((toggle->getSelectedIndex() + count - 1) % count);
}

}  // namespace

// Takes down whichever side panel is open. The options, the language list and the sign-in panel
// share panelLayer and panelDim, so each calls this before building its own. With nothing open it
// only clears pointers.
void LevelScene::removePanel() {
    if (panelLayer) {
        panelLayer->removeAllChildren();
        panelLayer->removeFromParent();
    }
    if (panelDim) panelDim->removeFromParent();
    panelLayer = nullptr;
    panelDim = nullptr;
    // These members point at nodes that belong to a panel. They are cleared with it, so later code
    // can test them for null instead of touching a node that is gone.
    rewardLayer = nullptr;
    rewardEntry = nullptr;
    signItem = nullptr;
    languageCursor = nullptr;
}

// Builds the options panel from the current settings. It is also the way to refresh it:
// closeLanguageList and rebuildOptionsAfterReward call it again, and the old panel is removed
// first.
void LevelScene::btnOption() {
    AppMgr* app = AppMgr::sharedAppMgr();
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();
    showPopup(Popup::Options);
    removePanel();
    panelDim = makeDimLayer(kDimAlpha);
    // Added before the panel layer at the same z, so the dimming lies under the panel.
    addChild(panelDim, kPanelZ);
    panelLayer = makeHolderLayer();
    panelLayer->setName("OptionsPanel");
    addChild(panelLayer, kPanelZ);
    lge::Sprite* panel = lge::Sprite::create("main/side/slide_panel.webp");
    panel->setPosition(kPanelAt);
    panelLayer->addChild(panel);

    // Music first, effects second, side by side.
    lge::MenuItemToggle* music =
        makeSwitch(sidePicture("slide_bgm_on.webp"), sidePicture("slide_bgm_off.webp"),
                   app->musicOn, [this](lge::Ref* sender) { BgmOnOff(sender); });
    music->setName("MusicSwitch");
    lge::MenuItemToggle* effects =
        makeSwitch(sidePicture("slide_effect_on.webp"), sidePicture("slide_effect_off.webp"),
                   app->effectsOn, [this](lge::Ref* sender) { EffectOnOff(sender); });
    effects->setName("EffectSwitch");
    // The two pictures may differ in width, so the pair is centred as a whole. With widths 200 and
    // 160 the total is 380: music sits at -190 + 100 = -90 and effects at 190 - 80 = 110, which
    // leaves 20 between their edges.
    const float musicWidth = music->getContentSize().width;
    const float effectsWidth = effects->getContentSize().width;
    const float total = musicWidth + kSwitchGap + effectsWidth;
    music->setPosition(-total * 0.5f + musicWidth * 0.5f, 0);
    effects->setPosition(total * 0.5f - effectsWidth * 0.5f, 0);
    lge::Menu* switches = lge::Menu::create(music, effects);
    switches->setPosition(kSwitchesAt);
    panelLayer->addChild(switches);

    // Makes one button of the column and returns it for further changes. The action receives the
    // button, so it can disable the one that was pressed.
    const auto entry = [this](const std::string& picture, const char* name, float y,
                              std::function<void(lge::Button*)> action) {
        lge::Button* b = lge::Button::create(picture);
        b->setName(name);
        b->setPosition(kEntryX, y);
        b->setZoomScale(kPressZoom);
        // The action is captured by value, because the listener runs long after this function has
        // returned. The input check is made at the press, not when the panel is built.
        b->addClickEventListener([this, b, action](lge::Ref*) {
            if (acceptsInput(Popup::Options)) action(b);
        });
        panelLayer->addChild(b);
        return b;
    };

    // The social link takes turns between the two sites, the video one first.
    socialAlternate = !socialAlternate;
    if (socialAlternate) {
        entry("main/side/slide_youtube.webp", "Social", kSocialAt.y,
              [](lge::Button*) { JNIMgr::SendYoutube(); });
    } else {
        entry("main/side/slide_facebook.webp", "Social", kSocialAt.y,
              [](lge::Button*) { JNIMgr::SendFacebook(); });
    }
    entry(sidePicture("slide_langauge.webp"), "LanguageEntry", kLanguageY,
          [this](lge::Button*) { btnLan(); });
    // Kept in a member so that code outside this function can reach the button while the panel
    // stands; removePanel clears it.
    rewardEntry =
        entry(sidePicture("slide_reward.webp"), "RewardEntry", kRewardY, [this](lge::Button* b) {
            // Disabled before the request goes out, so a second press cannot ask for another
            // reward while the first is pending. A rebuilt panel gets a fresh, enabled button.
            b->setEnabled(false);
            JNIMgr::SendReward();
            JNIMgr::getInstance()->rewardCoinsCallback.set(
                this, [this](bool granted) { Reward(granted); });
        });
    entry(sidePicture("slide_review.webp"), "ReviewEntry", kReviewY,
          [](lge::Button*) { JNIMgr::SendReview(JNIMgr::kStoreId); });
    entry(sidePicture("slide_help.webp"), "HelpEntry", kHelpY,
          [](lge::Button*) { JNIMgr::SendHelp(); });
    entry(sidePicture("slide_share.webp"), "ShareEntry", kShareY,
          [](lge::Button*) { JNIMgr::SendShare(); });
    lge::Button* wiki = entry("main/side/slide_img_wiki.webp", "WikiEntry", kWikiY,
                              [](lge::Button*) { JNIMgr::SendWiki(); });
    // Overrides the press zoom that the helper gives to its buttons.
    wiki->setZoomScale(0);

    // The GDPR entry is decided once the panel stands, so a consent state that changed while
    // the menu was up is seen.
    lge::ColorLayer* holder = panelLayer;
    runAction(
        lge::Sequence::create({lge::DelayTime::create(0),
                               lge::CallFunc::create([this, holder] { addGdprEntry(holder); })}));

    lge::Label* uuid = lge::Label::createWithSystemFont(app->uuid, "", kUuidSize);
    uuid->setName("Uuid");
    uuid->setTextColor(lge::Color4B(0, 0, 0, 255));
    uuid->setPosition(kUuidAt);
    panelLayer->addChild(uuid);
    lge::Label* version =
        lge::Label::createWithSystemFont("Ver " + app->appVersion, "", kVersionSize);
    version->setName("Version");
    version->setPosition(kVersionAt);
    panelLayer->addChild(version);
    lge::Label* credit = lge::Label::createWithSystemFont(
        app->uiLanguage == AppMgr::kKoreanLanguageId ? "사운드 소스 제공 : 멜로란테"
                                                     : "SOUND PROVIDED BY MELORANTE",
        "", kCreditSize);
    credit->setTextColor(lge::Color4B(kCreditColour, 255));
    credit->setPosition(kCreditAt);
    panelLayer->addChild(credit);

    lge::Button* close = lge::Button::create("btn_close.webp");
    close->setName("OptionsClose");
    close->setPosition(kCloseAt);
    // The listener tests popup_ itself, so a press that arrives once another popup has taken over
    // does nothing.
    close->addClickEventListener([this](lge::Ref*) {
        if (popup_ == Popup::Options) closeOptions();
    });
    panelLayer->addChild(close);
}

// Adds the consent entry if the panel that asked is still the open one, an opener is set and
// consent is active. The holder is compared before it is used, because it may have been removed
// since the action was queued.
void LevelScene::addGdprEntry(lge::ColorLayer* holder) {
    if (panelLayer != holder || !gdprOpener() || !GdprManager::getInstance()->consentActive) return;
    lge::Button* gdpr = lge::Button::create("main/side/ko/slide_gdpr.webp");
    gdpr->setName("GdprEntry");
    gdpr->setPosition(kEntryX, kGdprY);
    gdpr->setZoomScale(kPressZoom);
    // The holder is captured and passed on, so the consent popup is tied to the panel it was
    // opened from.
    gdpr->addClickEventListener([this, holder](lge::Ref*) {
        if (!acceptsInput(Popup::Options)) return;
        // The popup takes the touches; the panel under it waits until it closes.
        showPopup(Popup::Consent);
        gdprOpener()(holder, [this, holder] {
            // Input returns to the options only if the same panel still stands. If it was closed
            // or replaced meanwhile, the popup state belongs to something else and is left alone.
            if (panelLayer == holder) showPopup(Popup::Options);
        });
    });
    holder->addChild(gdpr);
}

void LevelScene::closeOptions() {
    // Guards the shared panel members: without it a late call could tear down the language list or
    // the sign-in panel.
    if (popup_ != Popup::Options) return;
    removePanel();
    backToMain();
}

// Puts a fresh options panel up once the reward display is done, which also brings back an enabled
// reward entry.
void LevelScene::rebuildOptionsAfterReward() {
    // The layer is detached here because removePanel, called from btnOption, only forgets this
    // pointer and does not remove the node it points to.
    if (rewardLayer) rewardLayer->removeFromParent();
    rewardLayer = nullptr;
    btnOption();
}

// Called after the toggle has already changed its picture, so a refused press must be undone to
// keep picture and setting in step.
void LevelScene::BgmOnOff(lge::Ref* sender) {
    if (!soundSwitchesActive || !acceptsInput(Popup::Options)) {
        undoToggle(sender);
        return;
    }
    AppMgr* app = AppMgr::sharedAppMgr();
    // The setting is flipped rather than read from the toggle. The two agree because makeSwitch
    // starts from the setting and refused presses are stepped back.
    app->musicOn = !app->musicOn;
    // Both copies of the setting are changed before the save is asked for.
    DataMgr::getInstance()->bgm = app->musicOn;
    app->getStageSolver()->saveIngameData_json();
    // Music is already playing or silent, so the change has to be applied at once and not just
    // remembered.
    if (app->musicOn) {
        CSoundMgr::getInstance()->PlayBgm();
    } else {
        CSoundMgr::getInstance()->StopBgm();
    }
}

// Same steps as for the music, but nothing has to be started or stopped: effectsOn is looked at
// when an effect is due, as in btnOption.
void LevelScene::EffectOnOff(lge::Ref* sender) {
    if (!soundSwitchesActive || !acceptsInput(Popup::Options)) {
        undoToggle(sender);
        return;
    }
    AppMgr* app = AppMgr::sharedAppMgr();
    app->effectsOn = !app->effectsOn;
    DataMgr::getInstance()->effect = app->effectsOn;
    app->getStageSolver()->saveIngameData_json();
}

// --- the language list ------------------------------------------------------------------------

void LevelScene::btnLan() {
    AppMgr* app = AppMgr::sharedAppMgr();
    // The list takes the place of the options panel in the same members, and closeLanguageList
    // builds the options anew on the way back.
    removePanel();
    panelDim = makeDimLayer(kDimAlpha);
    addChild(panelDim, kPanelZ);
    panelLayer = makeHolderLayer();
    panelLayer->setName("LanguageList");
    addChild(panelLayer, kPanelZ);
    lge::Sprite* panel = lge::Sprite::create("main/side/slide_panel.webp");
    panel->setPosition(kPanelAt);
    panelLayer->addChild(panel);
    lge::ColorLayer* page = lge::ColorLayer::create(
        lge::Color4B{255, 255, 255, 255}, kLanguagePageSize.width, kLanguagePageSize.height);
    page->setPosition(kLanguagePageAt);
    panelLayer->addChild(page);
    // Has to come before setLanguageButtonsEnabled below, which leaves the buttons untouched
    // unless the language popup is the open one.
    showPopup(Popup::Language);

    // The English row is the fallback if no row has the current language's id; the loop replaces
    // it when one matches.
    lge::Vec2 current = {kEntryX, kLanguages[kEnglishRow].y};
    for (const LanguageRow& row : kLanguages) {
        lge::Button* b = lge::Button::create(row.picture);
        b->setName(std::string("Language") + std::to_string(row.id));
        b->setPosition(kEntryX, row.y);
        b->setZoomScale(0);
        // The tag carries the language id to the click listener and lets setLanguageButtonsEnabled
        // find the button again.
        b->setTag(row.id);
        // The flag is tested besides the input check, so a choice is refused while a load is under
        // way even if the press gets through.
        b->addClickEventListener([this, b](lge::Ref*) {
            if (acceptsInput(Popup::Language) && languageButtonsEnabled)
                chooseLanguage(b->getTag(), b);
        });
        panelLayer->addChild(b, kLanguageZ);
        if (row.id == app->languageIndex) current = b->getPosition();
    }
    languageCursor = lge::Sprite::create("main/side/slide_langauge_cursor.webp");
    languageCursor->setName("LanguageCursor");
    // Only the first opening takes the position from the current language. Later ones use what
    // chooseLanguage stored in AppMgr, which outlives this panel.
    if (!app->languageCursorStored) {
        app->languageCursorX = current.x;
        app->languageCursorY = current.y;
        app->languageCursorStored = true;
    }
    languageCursor->setPosition(app->languageCursorX, app->languageCursorY);
    panelLayer->addChild(languageCursor, kCursorZ);
    // If the list is opened while the menu is not ready, as during a load, its rows start
    // disabled.
    setLanguageButtonsEnabled(AppMgr::sharedAppMgr()->menuReady);

    lge::Button* close = lge::Button::create("btn_close.webp");
    close->setName("LanguageClose");
    close->setPosition(kCloseAt);
    close->addClickEventListener([this](lge::Ref*) {
        if (acceptsInput(Popup::Language)) closeLanguageList();
    });
    panelLayer->addChild(close);
}

// Moves the cursor, stores the choice and, if the language really changed, starts a reload.
// Tapping the current language still stores the cursor's place but loads nothing.
void LevelScene::chooseLanguage(int languageId, lge::Node* button) {
    AppMgr* app = AppMgr::sharedAppMgr();
    if (languageCursor) languageCursor->setPosition(button->getPosition());
    app->languageCursorStored = true;
    app->languageCursorX = button->getPositionX();
    app->languageCursorY = button->getPositionY();
    // The old index must be saved before it is overwritten. Going from 1 to 4 leaves previous 1
    // and current 4, so a load follows; tapping 4 again makes both 4 and ends below.
    app->previousLanguage = app->languageIndex;
    app->languageIndex = languageId;
    if (app->languageIndex == app->previousLanguage) return;
    // Nothing of the menu acts from here until the new words are in.
    app->menuReady = false;
    setLanguageButtonsEnabled(false);
    // The new index is already stored at this point, and loadData reads it once the thread runs.
    scheduleOnce([this](float) { startLoadThread(); }, kLanguageLoadDelay, "languageLoad");
}

// Records the state even when the list is closed, then applies it to the buttons if the list is
// open.
void LevelScene::setLanguageButtonsEnabled(bool enabled) {
    languageButtonsEnabled = enabled;
    // The panel layer may hold the options or the sign-in panel instead, whose children must not
    // be searched for language tags.
    if (!panelLayer || popup_ != Popup::Language) return;
    for (const LanguageRow& row : kLanguages)
        if (auto* b = dynamic_cast<lge::Button*>(panelLayer->getChildByTag(row.id)))
            b->setEnabled(enabled);
}

// Returns to the options panel, not to the main menu. The options are built anew.
void LevelScene::closeLanguageList() {
    if (popup_ != Popup::Language) return;
    removePanel();
    btnOption();
}
