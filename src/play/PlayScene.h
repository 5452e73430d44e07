// PlayScene: the layer on which one stage of the puzzle is played.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/MapData.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace lge {
class Button;
class ClippingNode;
class ColorLayer;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class MenuItem;
class ScrollView;
class SkeletonNode;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace lge

// The layer on which one stage of the puzzle is played: the board of N x N cells, the clue
// panel under it and the 16 letter keys at the bottom. Its state is a set of plain member
// flags (gates) that open and close the inputs while animations and popups run.
//
// The members are spread over several files by concern: creation (PlayScene.cpp), the board
// and its start letters (_board), the selection of a word (_select), the letter keys
// (_keyboard), entry and the board check (_entry), raw input (_input), and the services the
// scene offers around play (coins, hints, results, pause, tutorial, shop: src/services).
class CoinShopLayer;

class PlayScene : public lge::Layer {
  public:
    static constexpr const char* kSceneName = "PlayScene";

    static constexpr int kMaxBoard = kAnswerGridSize;
    static constexpr int kKeyCount = 16;
    // The scale-up of the scene's buttons while pressed, when they react.
    static constexpr float kPressZoom = 0.1f;
    static constexpr int kLockedTag = 2;  // a letter that can no longer change
    static constexpr int kWrongTag = 10;  // a box whose letter was wrong at the last check
    static constexpr int lockedTag = kLockedTag;
    static constexpr int wrongTag = kWrongTag;
    static constexpr int kRightTag = 50;  // a box found right after the last check
    static constexpr int kWrongWordTag = 30;
    static constexpr int kOtherCellTag = 100;
    static constexpr int kSolutionGivenTag = 1;
    static constexpr int kFreeKeyTag = -1;
    static constexpr const char* kGivenName = "plz";       // letter given by the game
    static constexpr const char* kWrongWordName = "game";  // box of a word a check found wrong
    static constexpr int kHintPrice = 30;
    static constexpr int kFreeHints = 3;

    // Builds an engine scene holding one play scene for the app-wide stage to play; the
    // argument is not used.
    static lge::Scene* createScene(int stage);
    static PlayScene* create();
    ~PlayScene() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // A cell of the board.
    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
    };

    // The word whose clue is shown.
    struct CurrentWord {
        int startX = 0;
        int startY = 0;
        int dir = 0;
        int len = 0;
        int wordKey = 0;
        MapData record;
    };

    // --- the board (Part of every later step) -----------------------------------------------
    void showGameBoard();
    void randomAnswer();
    // Reveal percentage of a stage number.
    static int revealPercent(int stage);
    // Cell pitch, centre and scales of the board.
    int cellPitch() const;
    lge::Vec2 cellCentre(int x, int y) const;
    float boardTop() const;
    // A black layer of `alpha` over the whole screen, behind a panel or popup. The scene is
    // scaled to the safe area; the layer undoes that scale, so it covers the margins too.
    lge::ColorLayer* makeScreenDim(uint8_t alpha) const;
    float restingScale() const;  // boardScale x s
    static float boardScaleFor(int n);
    // Cells of a word record in reading order (none for a direction other than across/down).
    std::vector<Cell> cellsOf(const MapData& word) const;
    std::vector<Cell> cellsOfCurrentWord() const;
    bool onBoard(int x, int y) const;
    bool hasSolution(int x, int y) const;
    bool isLocked(int x, int y) const;
    bool isComplete(const MapData& word) const;
    int cellId(int x, int y) const { return x + y * boardSize; }
    void setBox(int x, int y, const std::string& picture);
    void setHighlight(int x, int y, const std::string& picture);
    void setLetterColor(int x, int y, const lge::Color3B& color);
    // Puts the cursor's animation on a cell; the typing position starts again from there.
    void placeCursorOn(int x, int y);
    void forEachLetterCell(const std::function<void(int, int)>& visit) const;

    // --- selection ----------------------------------------------------------------------------
    void StartQuestion();
    // The next word chosen by the game, or false when every cell of every word is filled
    // (or the board is full and the check has been started).
    bool randomSelectWord(MapData& word);
    void randomSelectQ();
    void randomSelectAction();
    bool ClickSelectWord();
    void ClickSelectQ();
    void ClickSelectAction();
    // Cursor cell of a word chosen by the game.
    Cell gameCursorCell(const MapData& word) const;
    void showSelection(const MapData& word, const Cell& cursor);
    void showClue(const std::string& clue);
    void lookUpClue(int wordKey);
    void runPops(bool touchChosen);
    void restWordCells(const CurrentWord& word);

    // --- keyboard -----------------------------------------------------------------------------
    void gameKeyBoard();
    void randomKeyboard(int wordKey);
    void clearKeyBoard();
    void pressKey(int column, int row);
    // Letter on key slot k (empty when none).
    std::string keyLetter(int slot) const;
    void freeKeysOfCell(int id);

    // --- entry and check ----------------------------------------------------------------------
    void Keyboard_cur();
    void Delete_w();
    bool fullGameBoard();
    void checkAnswer();
    void checkResult();
    // Board-full follow-up shared by typing and the reveal paths: neutral boxes, then the
    // check after `delay`.
    void scheduleCheck(float delay);

    // --- input --------------------------------------------------------------------------------
    bool onTouchBegan(lge::Touch* touch);
    void onTouchEnded(lge::Touch* touch);
    // The Back key: closes what is open on top, else opens the pause panel.
    void onBackKey();
    bool handleTutorialTouch(const lge::Vec2& start, const lge::Vec2& end, bool tap);
    void openClueZoom();
    void closeClueZoom();
    bool boardTap();
    // Gives the selected word's cells their resting look, stopping their pops.
    void restSelectedCells();
    // What a tap on `cell` does to the selection (the gates are the caller's); false when
    // the cell selects nothing.
    bool selectCell(const Cell& cell);
    // The backspace button's click.
    void backspaceClicked();

    // --- a physical keyboard (the desktop window) ----------------------------------------------
    // Each key does what the touch it stands for does, through the same gates: Backspace is
    // the backspace button, Tab and Shift+Tab select the next and previous word in the
    // game's order, the arrows tap the next open cell that way, Enter taps the clue panel
    // (and closes the enlarged clue).
    void onKeyPressed(lge::KeyCode key);
    // Typed letters press, one by one, the first free key showing each (case, kana form and
    // width aside); a letter no free key shows does nothing. A player who types the whole
    // word types its given letters too: a letter equal to the given letter of the cell the
    // typing is at steps over that cell instead of pressing a key.
    void onTextInput(const std::string& text);
    // Steps the typing over the given cell it is at when `letter` (compared form) is that
    // cell's letter, through the same gates as a key; false when it is not (or input is shut).
    bool stepOverGivenLetter(const std::u32string& letter);
    // The slot of the first free key showing `letter` in its compared form, or -1.
    int freeKeyShowing(const std::u32string& letter) const;
    void selectWordByKeyboard(int step);
    void moveCursorByKeyboard(int dx, int dy);
    void tapCluePanelByKeyboard();
    // The cell under a point, or false.
    bool cellAt(const lge::Vec2& point, Cell& cell) const;

    // --- services (coins, hints, results, pause, tutorial, shop) -------------------------------
    void Coin();
    void ItemBtn_Coin();
    void refreshCoinsAfterPurchase();
    void Hint_coin();
    void HInt_coin_second();
    void HInt_coin_third();
    void HInt_coin_fourth();
    void Hint_ad(bool watched);
    void HintAD_ready(bool closed);
    void Hint_ad_W();
    void Hint_ad_Action();
    void HintAD_Error(bool watched);
    void adHintClicked();
    void AllClear();
    void Review();
    void ErrorResult();
    void openFailurePopup();
    void closeFailurePopup();
    void backFromFailurePopup();
    void continueClicked();
    void Pause();
    void resumeFromPause();
    void returnToFailurePopup();
    void Menu();
    void Retry();
    void closeConfirmation();
    void Bgm(lge::Ref* sender);
    void Effect(lge::Ref* sender);
    void Tutorial();
    void endTutorial();
    void openShop();
    void ShopCoin();
    void closeShop();
    void goToMenu();

    // Opens or closes every gate of the play input at once (keys, selection, clue zoom, shop).
    void setInputGates(bool open);
    // Whether the player's input may reach the board, the keys and the scene's buttons:
    // decided from what is on screen (a popup, the pause panel, the shop, the enlarged clue,
    // the tutorial, a selection's pop, a full board waiting for its check), so no panel can
    // have input reopened behind it. The gates above only sequence the scene's own steps.
    bool acceptsInput() const;
    // Whether the pause panel may open now: as for input, except that it may open over the
    // failure popup (and comes back to it).
    bool pauseMayOpen() const;

    // --- members -------------------------------------------------------------------------------
    lge::Label* solutionLabels[kMaxBoard][kMaxBoard] = {};
    lge::Label* letterLabels[kMaxBoard][kMaxBoard] = {};
    lge::Sprite* cellBoxes[kMaxBoard][kMaxBoard] = {};
    lge::Sprite* cellHighlights[kMaxBoard][kMaxBoard] = {};
    lge::Sprite* cellMarkers[kMaxBoard][kMaxBoard] = {};

    lge::Button* letterKeys[kKeyCount] = {};
    int keysPerRow = 8;
    int keyRows = 2;

    lge::Sprite* background = nullptr;
    lge::Sprite* keyboardBackground = nullptr;
    lge::Sprite* questionPanel = nullptr;
    lge::ScrollView* questionScroll = nullptr;
    lge::Label* questionLabel = nullptr;
    lge::Button* hintButton = nullptr;
    lge::Button* backspaceButton = nullptr;
    lge::Button* adHintButton = nullptr;
    lge::Button* pauseButton = nullptr;
    lge::Button* coinPanelButton = nullptr;
    lge::Button* coinPlusButton = nullptr;
    lge::Sprite* hintBadge = nullptr;
    lge::Label* hintPriceLabel = nullptr;
    lge::SkeletonNode* cursorAnimation = nullptr;

    int stageNumber = 0;
    int boardSize = 0;
    int wordCount = 0;  // placements of the stage the scene holds, never more than `words`
    float boardScale = 1.0f;
    int letterCellCount = 0;
    CurrentWord currentWord;
    int cursorX = 0;
    int cursorY = 0;
    // Where typing from a physical keyboard stands in the selected word, counting given
    // cells (an index into its cells); -1 when the cursor has moved since the last typed
    // letter, and it starts again at the given cells just before the cursor.
    int typingAt = -1;
    std::string currentAnswer;
    std::string currentClue;
    bool boardFull = false;
    int correctCellCount = 0;
    int checkCount = 0;
    int questionCount = 0;
    int hintPrice = kHintPrice;
    float cellStepDelay = 0.03f;
    float popDuration = 0.1f;
    float checkDuration = 0;
    int pendingPops = 0;       // pops of a selection the game made
    int pendingClickPops = 0;  // pops of a selection made by a touch

    // Gates.
    bool inputOpen = true;        // letter keys act
    bool selectionOpen = true;    // a touch on the board may select a word
    bool clueZoomOpen = true;     // a tap on the clue panel opens the enlarged clue
    bool shopGateOpen = true;     // the coin-panel and coin-plus buttons open the shop
    bool pauseGateOpen = true;    // the pause panel may open
    bool adHintOpen = true;       // the rewarded-hint button acts
    bool touchRecordOpen = true;  // a beginning touch is recorded

    // Selection by touch.
    Cell touchedCell;
    MapData clickedWord;
    bool clickNeedsPop = true;

    // Board check.
    bool checkPending = false;       // the board is full and its outcome not yet shown
    bool errorResultQueued = false;  // the failure popup's turn after a check is to come
    bool foundWrong = false;
    int failedCheckCount = 0;

    // Touches.
    lge::Vec2 touchStart;
    lge::Vec2 touchStartScaled;
    bool clueZoomShown = false;
    lge::ColorLayer* clueZoomDim = nullptr;
    lge::ColorLayer* clueZoomLayer = nullptr;

    // Hints.
    int hintPriceLevel = 1;
    bool chargeGuard = false;
    struct HintWord {
        int dir = 0;
        int startX = 0;
        int startY = 0;
        int len = 0;
    } hintWord;
    bool continueReveal = false;
    bool adHintRunning = false;

    // Results.
    bool cleared = false;
    int failurePopupCount = 0;
    bool failedCheckLook = false;
    bool popupFree = true;
    bool failurePopupShown = false;
    bool failurePopupArmed = true;
    bool resultButtonsOn = true;
    bool resultArmed = true;
    bool clearScreenShown = false;
    bool reviewShown = false;
    lge::Sprite* failurePopup = nullptr;
    lge::Button* continueButton = nullptr;
    lge::ColorLayer* clearDim = nullptr;
    lge::ColorLayer* clearLayer = nullptr;
    lge::ColorLayer* reviewLayer = nullptr;

    // Pause.
    bool pauseShown = false;
    bool giveUpPromptShown = false;
    bool retryPromptShown = false;
    bool failureUnderPause = false;
    bool leaving = false;
    lge::ColorLayer* pauseDim = nullptr;
    lge::ColorLayer* pauseHolder = nullptr;

    // Tutorial.
    bool tutorialStep1Done = true;
    bool tutorialStep2Done = true;
    bool tutorialFinished = true;
    lge::ColorLayer* tutorialDark = nullptr;
    lge::ColorLayer* tutorialClear = nullptr;
    lge::ColorLayer* tutorialPointer = nullptr;
    lge::ClippingNode* tutorialMask = nullptr;

    // Shop.
    bool shopShown = false;
    lge::ColorLayer* shopDim = nullptr;
    // The panel: its coin line, its buy gate and whether a pack was asked for are its own.
    CoinShopLayer* shopLayer = nullptr;

  protected:
    PlayScene() = default;
    bool init();

  private:
    // Drops placements that the board cannot hold.
    void dropUnfitWords();
    void buildButtons();
    void buildQuestionPanel();
    // The shared steps of the give-up and retry confirmations.
    void prepareToLeaveFromPrompt();
    void backToPauseFromPrompt(bool& promptShown);

    lge::EventListenerTouchOneByOne* touchListener_ = nullptr;
    lge::EventListenerKeyboard* keyListener_ = nullptr;
};
