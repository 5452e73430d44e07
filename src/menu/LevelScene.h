// The main menu: the stage list, the coin display, the menu buttons and their popups.
#pragma once

#include <functional>
#include <string>

#include "app/UThread.h"
#include "data/StageSolver.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace lge {
class Button;
class ColorLayer;
class EventListenerKeyboard;
class Label;
class MenuItemSprite;
class Node;
class Sprite;
class TableView;
}  // namespace lge

class CoinShopLayer;
class LevelScene;
class ListItemDelegate;

// Reloads the word database in the puzzle language the language list chose, while the menu
// keeps drawing.
class LoadingThread : public UThread {
  public:
    ~LoadingThread() override;
    void _Run() override;

    // Runs on the loader thread after the load and before the report; tests use it to hold
    // the loader back. Set it only while no loader runs.
    static std::function<void()> beforeReportForTests;

    LevelScene* owner = nullptr;
    // Written by the thread once, read by the menu's poll.
    ULoaderFlags flags;
};

// The main menu. Its popups are modal and one is on top at a time (the reward popup sits over
// the options panel and counts as its own state); `showPopup` records which, and every control
// asks `acceptsInput(where)` before it acts, so a control of a covered layer never fires.
//
// The members are spread over several files by concern: creation, the per-frame update and the
// Back key (LevelScene.cpp), the stage list and opening a stage (_stage), the exit confirmation
// (_exit), the language loader (_loader), the options panel and the language list (_options),
// the sign-in panel (_sign), and in src/services the coin display and shop (LevelScene_shop),
// the daily reward and the rewarded coins (LevelScene_reward).
class LevelScene : public lge::Layer {
  public:
    static constexpr const char* kSceneName = "LevelScene";
    // Stages of the game and the list's layout: two rows of four buttons per cell.
    static constexpr int kStageCount = StageSolver::kStageCount;
    static constexpr int kStagesPerCell = 8;
    static constexpr int kCellCount = kStageCount / kStagesPerCell;
    static constexpr float kCellWidth = 140;
    static constexpr float kCellHeight = 320;
    static constexpr float kListWidth = 720;
    static constexpr float kListHeight = 859;
    static constexpr lge::Vec2 kListAt{0, 92};
    // The press zoom of the menu's buttons while they react.
    static constexpr float kPressZoom = 0.1f;
    // The list's tap switch: the delegate's node carries one of these as its tag.
    static constexpr int kListTapsOn = 1;
    static constexpr int kListTapsOff = 0;
    // Achievements and the stage they are earned at, in the order they are reported.
    static constexpr int kAchievementLevels[] = {1, 10, 100, 300, 500, 1000};

    // What is on top of the menu; the Back key closes it. Consent is the GDPR popup opened
    // from the options panel, which answers its own keys.
    enum class Popup { None, Exit, Google, Options, Shop, Daily, Reward, Language, Consent };

    // A scene holding a new menu layer, built in its creation order.
    static lge::Scene* createScene();
    static LevelScene* create();
    ~LevelScene() override;

    // The Back key is heard while the menu is on screen.
    void onEnter() override;
    void onExit() override;
    // Re-enables the ad button, finishes a language load, refreshes coins after a purchase or a
    // reward, and sets the press zoom of the bottom buttons.
    void update(float dt) override;

    // --- the gate ------------------------------------------------------------------------------
    // Puts `popup` on top: the list stops taking taps and scrolling while it is not None.
    void showPopup(Popup popup);
    // Whether a control that belongs to `where` may act now: the menu has its data and
    // `where` is what is on top.
    bool acceptsInput(Popup where) const;
    Popup popup() const { return popup_; }

    // --- the stage list --------------------------------------------------------------------
    // Opens stage `stage` in the play scene, when it is unlocked and the list takes taps.
    void OnClick_Stage(lge::Ref* sender, int stage);
    // Content offset that shows the stage row the menu opens on.
    static float openingOffsetFor(int level, int currentStage, bool showNextStage);
    lge::TableView* stageList() const { return stageList_; }
    ListItemDelegate* listDelegate() const { return listDelegate_; }

    // --- loader -------------------------------------------------------------------------------
    // Shows the loading overlay and reloads the word database on the loader thread.
    void startLoadThread();
    // The 0.1 s poll: once the loader has reported, raises the app-wide load-finished flag.
    void readLoadThread(float dt);
    // The loader's work, on the loader thread.
    void loadData();
    bool loadSucceeded = false;

    // --- exit -------------------------------------------------------------------------------
    // Opens the exit confirmation (quit, stay, or the maker's other games).
    void EndPopup();
    // Closes it as its "No" does.
    void closeEndPopup();

    // --- coins and shop ---------------------------------------------------------------------
    // (Re)builds the coin display on the coin panel from the live coins.
    void GameCoin();
    // (Re)builds the open shop's coin line.
    void ShopCoin();
    // Makes the coin panel and its "+", which open the shop.
    void btnCoinPlus();
    // Opens the coin shop over the menu; the caller builds its coin line.
    void openShop();
    // Closes it; nothing is saved here (every change of coins was saved as it happened).
    void closeShop();
    // Saves the live coins and redraws every coin display.
    void refreshCoins();

    // --- rewards ------------------------------------------------------------------------------
    // Grants the daily reward when its day has come; true when granted.
    bool checkDailyReward();
    // OK of the daily popup.
    void closeDailyPopup();
    // The rewarded-advertisement button: asks for an advertisement for 30 coins.
    void rewardAdClicked();
    // The advertisement's answer: 30 coins when it was watched to the end.
    void rewardcoin(bool watched);
    // The reward request's answer (the bridge has credited the coins): its popup follows.
    void Reward(bool);
    // The granted popup with the amount, or the "get in touch" popup of a refusal.
    void showRewardPopup(bool granted);
    // OK of the reward popup: back to the options panel.
    void closeRewardPopup();

    // --- options and language ----------------------------------------------------------------
    // Opens the options panel (replacing the language list or a reward popup on it).
    void btnOption();
    // Closes it to the bare menu.
    void closeOptions();
    // Replaces the options panel by the puzzle-language list.
    void btnLan();
    // Back from the language list to the options panel.
    void closeLanguageList();
    // A language button: moves the cursor; another language than the one in use reloads the
    // word database on the loader.
    void chooseLanguage(int languageId, lge::Node* button);
    // The sound switches: flip music or effects and save the in-game file.
    void BgmOnOff(lge::Ref* sender);
    void EffectOnOff(lge::Ref* sender);
    // Opens the GDPR consent popup over the options panel: `panel` is the panel's holder,
    // `onClosed` must run when the popup goes. Installed by the consent code; while it is
    // empty the panel shows no GDPR entry.
    using GdprOpener = std::function<void(lge::Node* panel, std::function<void()> onClosed)>;
    static GdprOpener& gdprOpener();

    // --- sign-in ----------------------------------------------------------------------------
    // Opens the sign-in panel (leaderboards, achievements, sign in or out).
    void openGooglePanel();
    void closeGooglePanel();
    // The sign-in item: signs out when signed in, else in; the answer comes to `login_Spr`.
    void Sign(lge::Ref* sender);
    // The sign-in state the Java side reports: 0.2 s later the item's picture follows it and a
    // successful sign-in re-reports the achievements.
    void login_Spr(bool signedIn);
    // Reports every achievement the live level has earned, in ascending order.
    void checkAchieve();

    // --- more games -------------------------------------------------------------------------
    // The more-games button: hides the banner and marks the way in, then opens the screen.
    void moreGamesClicked();
    // The cross-promotion screen when its catalogue is usable, else the Java side's page.
    static void openMoreGames();

    // --- nodes a player sees (kept for the popups and the tests) -----------------------------
    lge::Button* coinPanelButton = nullptr;
    lge::Button* coinPlusButton = nullptr;
    lge::Button* adRewardButton = nullptr;
    lge::Button* googleButton = nullptr;
    lge::Button* shareButton = nullptr;
    lge::Button* moreGamesButton = nullptr;
    lge::Button* optionButton = nullptr;
    lge::Button* exitButton = nullptr;
    lge::ColorLayer* loadingOverlay = nullptr;
    lge::ColorLayer* exitLayer = nullptr;
    lge::ColorLayer* dailyLayer = nullptr;
    lge::ColorLayer* rewardLayer = nullptr;
    lge::ColorLayer* panelDim = nullptr;    // options, language list or sign-in panel
    lge::ColorLayer* panelLayer = nullptr;  // ... and its holder
    lge::ColorLayer* shopDim = nullptr;
    CoinShopLayer* shopLayer = nullptr;
    lge::MenuItemSprite* signItem = nullptr;
    lge::Sprite* languageCursor = nullptr;
    lge::Node* rewardEntry = nullptr;

    // The social link alternates between two sites on every opening of the options panel.
    bool socialAlternate = false;
    bool soundSwitchesActive = true;
    bool languageButtonsEnabled = true;

  protected:
    LevelScene() = default;
    bool init();

  private:
    void syncSavedValuesOnFirstEntry();
    void buildStageList();
    void buildFixedArt();
    // The Back key: closes the popup on top, else asks whether to leave the game.
    void onBackKey();
    // Puts the menu back to its bare state after a popup has gone.
    void backToMain();
    void setLanguageButtonsEnabled(bool enabled);
    void rebuildOptionsAfterReward();
    // Adds the GDPR entry to the options panel `holder` while consent applies.
    void addGdprEntry(lge::ColorLayer* holder);
    // After a reward answer: saves and shows the coins, and the popup while the panel is open.
    void finishReward();
    void removePanel();

    Popup popup_ = Popup::None;
    lge::TableView* stageList_ = nullptr;
    ListItemDelegate* listDelegate_ = nullptr;
    lge::EventListenerKeyboard* keyListener_ = nullptr;
    LoadingThread loadingThread_;
};

// A time-based id: 36 upper-case hexadecimal digits in groups 8-4-4-4-12 joined by dashes,
// written into `out` (at least 37 chars), from the game clock's microseconds and seconds.
void M_Create_UUID(char* out);
