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
enum class KeyCode : int;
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

    static lge::Scene* createScene();
    static LevelScene* create();
    ~LevelScene() override;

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
    void readLoadThread(float dt);
    // The loader's work, on the loader thread.
    void loadData();
    bool loadSucceeded = false;

    // --- exit -------------------------------------------------------------------------------
    void EndPopup();
    void closeEndPopup();

    // --- coins and shop ---------------------------------------------------------------------
    void GameCoin();
    void ShopCoin();
    void btnCoinPlus();
    void openShop();
    void closeShop();
    // Saves the live coins and redraws every coin display.
    void refreshCoins();

    // --- rewards ------------------------------------------------------------------------------
    // Grants the daily reward when its day has come; true when granted.
    bool checkDailyReward();
    void closeDailyPopup();
    void rewardAdClicked();
    void rewardcoin(bool watched);
    void Reward(bool);
    void showRewardPopup(bool granted);
    void closeRewardPopup();

    // --- options and language ----------------------------------------------------------------
    void btnOption();
    void closeOptions();
    void btnLan();
    void closeLanguageList();
    void chooseLanguage(int languageId, lge::Node* button);
    void BgmOnOff(lge::Ref* sender);
    void EffectOnOff(lge::Ref* sender);
    // Opens the GDPR consent popup over the options panel: `panel` is the panel's holder,
    // `onClosed` must run when the popup goes. Installed by the consent code; while it is
    // empty the panel shows no GDPR entry.
    using GdprOpener = std::function<void(lge::Node* panel, std::function<void()> onClosed)>;
    static GdprOpener& gdprOpener();

    // --- sign-in ----------------------------------------------------------------------------
    void openGooglePanel();
    void closeGooglePanel();
    void Sign(lge::Ref* sender);
    void login_Spr(bool signedIn);
    void checkAchieve();

    // --- more games -------------------------------------------------------------------------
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
    void onKeyReleased(lge::KeyCode key);
    // Puts the menu back to its bare state after a popup has gone.
    void backToMain();
    void setLanguageButtonsEnabled(bool enabled);
    void rebuildOptionsAfterReward();
    void removePanel();

    Popup popup_ = Popup::None;
    lge::TableView* stageList_ = nullptr;
    ListItemDelegate* listDelegate_ = nullptr;
    lge::EventListenerKeyboard* keyListener_ = nullptr;
    LoadingThread loadingThread_;
};

// A time-based id: 36 upper-case hexadecimal digits in groups 8-4-4-4-12 joined by dashes,
// written into `out` (at least 37 chars), from the clock's microseconds and seconds.
void M_Create_UUID(char* out);
