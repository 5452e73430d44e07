// Hints: a word revealed for coins (the first three free), a letter revealed for a watched
// advertisement, and a word revealed when a failed board is continued by an advertisement.
#include <algorithm>
#include <string>

#include "bridge/AnalyticsDocument.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/runtime/Action.h"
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

using namespace layout;
using namespace layout::hints;

namespace {

constexpr int kMaxHintPrice = 990;

// The price grows by kHintPrice with each level until the cap. With a base of 100, for example,
// level 3 would cost 300, while level 10 would come to 1000 and be cut to 990.
int priceFor(int level) {
    return std::min(PlayScene::kHintPrice * level, kMaxHintPrice);
}

// The scales are absolute, so the caller passes the size the cell rests at. At scale 1 the cell
// goes to 1.12, 0.9, 1.1 and back to 1, which leaves it exactly as large as before.
lge::Action* wobble(float scale) {
    return lge::Sequence::create({lge::ScaleTo::create(kWobbleStep, scale * 1.12f),
                                  lge::ScaleTo::create(kWobbleStep, scale * 0.9f),
                                  lge::ScaleTo::create(kWobbleStep, scale * 1.1f),
                                  lge::ScaleTo::create(kWobbleStep, scale)});
}

// Waits, then runs one step. The hint sequences below are chains of these, each step starting the
// next.
lge::Action* after(float delay, std::function<void()> step) {
    return lge::Sequence::create(
        {lge::DelayTime::create(delay), lge::CallFunc::create(std::move(step))});
}

}  // namespace

// Reveals a whole word at once, in one of three ways: at no cost after a continue advertisement,
// at no cost while free hints last, or for coins. In each case the letters are written here,
// hintWord remembers the word, and HInt_coin_second, third and fourth then animate it, lock it and
// move on.
void PlayScene::Hint_coin() {
    if (cleared) return;
    AppMgr* app = AppMgr::sharedAppMgr();
    DataMgr* data = DataMgr::getInstance();
    StageSolver* solver = app->getStageSolver();

    // Input and pause stay shut while the reveal runs. An open pause gate would undo this, because
    // resumeFromPause opens the input gates again.
    setInputGates(false);
    pauseGateOpen = false;
    adHintOpen = false;
    questionCount = 0;
    for (lge::Button* b : {hintButton, backspaceButton, adHintButton})
        if (b) b->setEnabled(false);
    for (lge::Button* b : {pauseButton, hintButton, backspaceButton})
        if (b) b->setZoomScale(0);
    // The amount is worked out in this local copy and written back to liveCoins only after the
    // payment branch, so the early returns leave the player's coins untouched.
    int coins = app->liveCoins;
    hintPrice = 0;

    // Set by HintAD_Error. This way out comes before the free-hint count and the price, so a
    // continued board uses up neither a free hint nor coins.
    if (continueReveal) {
        continueReveal = false;
        AppMgr::sharedAppMgr()->failurePopupOpen = false;
        MapData word;
        // No word could be picked to reveal. The answer is checked here only if boardFull is not
        // set, and no animation is started.
        if (!randomSelectWord(word)) {
            if (!boardFull) checkAnswer();
            return;
        }
        JNIMgr::SendFireBaseEvent(fbeventType_StageItemUse,
                                  AnalyticsDocument::itemText(HintItem::Continue),
                                  std::to_string(stageNumber));
        for (const Cell& c : cellsOf(word)) {
            setBox(c.x, c.y, pic::kHintBox);
            letterLabels[c.x][c.y]->setString(solutionLabels[c.x][c.y]->getString());
            setLetterColor(c.x, c.y, color::kRight);
        }
        // The word was picked at random and need not be the current one, so the later steps must
        // read it from hintWord.
        hintWord = {word.dir, word.col, word.row, word.len};
        runAction(after(kContinueRevealDelay, [this] { HInt_coin_second(); }));
        return;
    }

    // Counted before the test below, so the value already includes this press. With three free
    // hints, presses one to three give 1, 2 and 3 and are free; the fourth gives 4 and takes the
    // paid branch.
    ++data->freehint;
    const lge::Size size = hintButton ? hintButton->getContentSize() : lge::Size();
    const auto showCoinBadge = [this, size] {
        if (!hintBadge) return;
        hintBadge->setPosition(size.width * 0.5f - kCoinBadgeLeft,
                               size.height * 0.5f - kCoinBadgeDrop);
        hintBadge->setTexture(pic::kHintCoinBadge);
    };
    if (data->freehint <= kFreeHints) {
        solver->saveUserData_json();
        if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_hint();
        // This was the last free hint, so the badge and the price appear now, before the player
        // presses for a paid one.
        if (data->freehint == kFreeHints) {
            showCoinBadge();
            ItemBtn_Coin();
        }
    } else {
        showCoinBadge();
        hintPrice = priceFor(hintPriceLevel);
        // hintPrice moves on to the next level's price further down, so the amount owed for this
        // hint is kept apart.
        const int charged = hintPrice;
        // Too few coins: nothing is revealed or charged and the price level stays. The gates shut
        // at the top are opened again before the shop appears, since no later step of the reveal
        // will run.
        if (coins < hintPrice) {
            if (hintPriceLabel) hintPriceLabel->setColor(color::kTooDear);
            pauseGateOpen = true;
            adHintOpen = true;
            setInputGates(true);
            chargeGuard = false;
            openShop();
            return;
        }
        // Lets one reveal be charged once. The guard stays set through the animation and is
        // released in HInt_coin_fourth.
        if (!chargeGuard) {
            chargeGuard = true;
            if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_hint();
            ++hintPriceLevel;
            hintPrice = priceFor(hintPriceLevel);
            if (hintPriceLabel) hintPriceLabel->setString(std::to_string(hintPrice));
            coins -= charged;
            // The label now shows the next price, so its colour is judged by what is left. With
            // 250 coins, a charge of 100 and a next price of 200, 150 remain and the label turns
            // to the too-dear colour.
            if (coins < hintPrice && hintPriceLabel) hintPriceLabel->setColor(color::kTooDear);
        }
        JNIMgr::SendFireBaseEvent(fbeventType_StageItemUse,
                                  AnalyticsDocument::itemText(HintItem::Gold),
                                  std::to_string(stageNumber));
        data->coin = coins;
        solver->saveUserData_json();
    }

    app->liveCoins = coins;
    setCoinText(app->liveCoins);
    data->coin = app->liveCoins;

    // Takes the old selection marks and the cursor off the board, so that only the revealed word
    // stands out.
    for (int x = 0; x < boardSize; ++x)
        for (int y = 0; y < boardSize; ++y) setHighlight(x, y, "");
    if (cursorAnimation) cursorAnimation->setPosition(kOffScreen, kOffScreen);
    for (const Cell& c : cellsOfCurrentWord()) {
        setBox(c.x, c.y, pic::kHintBox);
        letterLabels[c.x][c.y]->setString(solutionLabels[c.x][c.y]->getString());
        setLetterColor(c.x, c.y, color::kRight);
    }
    hintWord = {currentWord.dir, currentWord.startX, currentWord.startY, currentWord.len};
    runAction(after(kRevealDelay, [this] { HInt_coin_second(); }));
}

// Turns the stored hintWord back into the MapData form that cellsOf expects. The animation steps
// run later, and this gives them the same cells that were revealed.
static std::vector<PlayScene::Cell> hintCells(const PlayScene& scene) {
    MapData word;
    word.dir = static_cast<uint8_t>(scene.hintWord.dir);
    word.col = static_cast<uint8_t>(scene.hintWord.startX);
    word.row = static_cast<uint8_t>(scene.hintWord.startY);
    word.len = static_cast<uint8_t>(scene.hintWord.len);
    return scene.cellsOf(word);
}

void PlayScene::HInt_coin_second() {
    for (const Cell& c : hintCells(*this)) cellBoxes[c.x][c.y]->runAction(wobble(boardScale));
    runAction(after(kWobbleTime, [this] { HInt_coin_third(); }));
}

// The locked tag makes the revealed letters count as fixed: isLocked is what the advertisement
// hint asks before it changes or paints a cell.
void PlayScene::HInt_coin_third() {
    for (const Cell& c : hintCells(*this)) {
        setBox(c.x, c.y, pic::kCorrectBox);
        letterLabels[c.x][c.y]->setTag(kLockedTag);
        setLetterColor(c.x, c.y, color::kRight);
    }
    selectionOpen = false;
    runAction(after(kLockDelay, [this] { HInt_coin_fourth(); }));
}

// End of the coin and continue reveals. The charge guard is released before anything else, so the
// next paid hint can be charged. A full board goes to the answer check, any other board to a new
// word.
void PlayScene::HInt_coin_fourth() {
    chargeGuard = false;
    if (fullGameBoard()) {
        scheduleCheck(0);
        return;
    }
    runAction(after(kNextWordDelay, [this] { randomSelectQ(); }));
}

void PlayScene::adHintClicked() {
    // Both the hint's own gate and the general input test must agree, so a tap during a running
    // reveal is ignored.
    if (!adHintOpen || !acceptsInput()) return;
    AppMgr* app = AppMgr::sharedAppMgr();
    // The purpose is set before the request goes out, so that it is in place when the bridge
    // handles the advertisement.
    app->rewardAdPurpose = JNIMgr::kPurposeHint;
    if (adHintButton) adHintButton->setEnabled(false);
    // The offer is used up. Hint_ad_Action enables the button again only if this flag has become
    // true by then.
    app->rewardAdAvailable = false;
    JNIMgr::SendRewardAd();
    JNIMgr* bridge = JNIMgr::getInstance();
    bridge->hintRewardCallback.set(this, [this](bool watched) { Hint_ad(watched); });
    bridge->adClosedCallback.set(this, [this](bool closed) { HintAD_ready(closed); });
}

void PlayScene::HintAD_ready(bool) {}

void PlayScene::Hint_ad(bool watched) {
    // An advertisement that was not watched to its reward changes nothing on the board.
    if (!watched) return;
    runAction(after(kAdHintStart, [this] {
        if (cursorAnimation) cursorAnimation->setPosition(kOffScreen, kOffScreen);
        AppMgr::sharedAppMgr()->hintRewardEarned = false;
        for (lge::Button* b : {hintButton, backspaceButton})
            if (b) b->setEnabled(false);
        setInputGates(false);
        // resumeFromPause reads this flag and, while it is set, leaves the hint and backspace
        // buttons off.
        adHintRunning = true;
        AppMgr::sharedAppMgr()->adButtonAllowed = false;
        for (int x = 0; x < boardSize; ++x)
            for (int y = 0; y < boardSize; ++y) setHighlight(x, y, "");
        if (questionLabel) questionLabel->setString("");
        // The half-typed answer and its keys go, because the keyboard is dealt again for the word
        // once the letter is in place.
        currentAnswer.clear();
        clearKeyBoard();
        runAction(after(kAdHintReveal, [this] { Hint_ad_W(); }));
    }));
}

// Gives away only the letter under the cursor, and only if that cell belongs to a word and is not
// locked yet. The rest of the word is just repainted.
void PlayScene::Hint_ad_W() {
    if (cursorAnimation) cursorAnimation->setPosition(kOffScreen, kOffScreen);
    if (!isLocked(cursorX, cursorY) && hasSolution(cursorX, cursorY)) {
        setHighlight(cursorX, cursorY, "");
        for (const Cell& c : cellsOfCurrentWord()) {
            if (isLocked(c.x, c.y)) {
                setBox(c.x, c.y, failedCheckLook ? pic::kAnswerBox : pic::kCorrectBox);
                setLetterColor(c.x, c.y, failedCheckLook ? color::kWrong : color::kRight);
            } else {
                setBox(c.x, c.y, pic::kQuestionBox);
            }
        }
        // Must follow the loop, which has painted the cursor's cell as a plain question box
        // because it was not locked yet.
        setBox(cursorX, cursorY, pic::kHintBox);
        lge::Label* letter = letterLabels[cursorX][cursorY];
        letter->setName(kGivenName);
        letter->setString(solutionLabels[cursorX][cursorY]->getString());
        letter->setTag(kLockedTag);
        letter->setColor(color::kRight);
    }
    clearKeyBoard();
    randomKeyboard(currentWord.wordKey);
    // Here the start is the cursor's cell rather than the word's first cell, as Hint_ad_Action
    // animates just that one box.
    hintWord = {currentWord.dir, cursorX, cursorY, currentWord.len};
    JNIMgr::SendFireBaseEvent(fbeventType_StageItemUse, AnalyticsDocument::itemText(HintItem::Ad),
                              std::to_string(stageNumber));
    runAction(after(kAdHintAction, [this] { Hint_ad_Action(); }));
}

void PlayScene::Hint_ad_Action() {
    clearKeyBoard();
    // Shared ending of the advertisement hint, run after the animation or at once when there is no
    // box to animate. It either has a full board checked, puts the cursor on the next empty cell
    // of the word, or moves on to another word.
    const auto backToPlay = [this] {
        AppMgr* app = AppMgr::sharedAppMgr();
        pauseGateOpen = true;
        adHintOpen = true;
        setInputGates(true);
        // The given letter was the last one missing, so there is no cell left for the cursor and
        // the answers are checked instead.
        if (fullGameBoard()) {
            forEachLetterCell([this](int x, int y) { setBox(x, y, pic::kQuestionBox); });
            runAction(after(kReturnDelay, [this] {
                for (lge::Button* b : {hintButton, backspaceButton})
                    if (b) b->setEnabled(true);
                checkAnswer();
                ErrorResult();
            }));
            return;
        }
        clueZoomOpen = false;
        runAction(after(kReturnDelay, [this, app] {
            bool found = false;
            for (const Cell& c : cellsOfCurrentWord()) {
                setLetterColor(c.x, c.y, color::kSelected);
                // Only the first empty cell gets the cursor. In a word of four with cells one and
                // two filled, the cursor lands on cell three, and cell four gets the ordinary word
                // box because found is already set.
                if (!found && letterLabels[c.x][c.y]->getString().empty()) {
                    found = true;
                    cursorX = c.x;
                    cursorY = c.y;
                    setBox(c.x, c.y, pic::kCursorBox);
                    placeCursorOn(c.x, c.y);
                    continue;
                }
                setBox(c.x, c.y, pic::kWordBox);
                if (isLocked(c.x, c.y)) setHighlight(c.x, c.y, pic::kCorrectCursor);
            }
            if (found) {
                lookUpClue(currentWord.wordKey);
                clearKeyBoard();
                randomKeyboard(currentWord.wordKey);
                AppMgr::sharedAppMgr()->adButtonAllowed = true;
                setInputGates(true);
                for (lge::Button* b : {hintButton, backspaceButton})
                    if (b) b->setEnabled(true);
                if (pauseButton) pauseButton->setZoomScale(kPressZoom);
                // The advertisement that was just watched is spent, so the button comes back only
                // if another one is ready.
                if (adHintButton) adHintButton->setEnabled(app->rewardAdAvailable);
                return;
            }
            // The word has no empty cell left. Its selected look is undone, locked and open cells
            // each getting their own box, before another question is chosen.
            for (const Cell& c : cellsOfCurrentWord()) {
                setHighlight(c.x, c.y, "");
                if (isLocked(c.x, c.y)) {
                    setBox(c.x, c.y, pic::kCorrectBox);
                    setLetterColor(c.x, c.y, failedCheckLook ? color::kWrong : color::kRight);
                } else {
                    setBox(c.x, c.y, failedCheckLook ? pic::kAnswerBox : pic::kQuestionBox);
                }
            }
            randomSelectQ();
        }));
    };
    // Without a cell on the board there is no box to animate, and indexing cellBoxes would go out
    // of range.
    if (!onBoard(hintWord.startX, hintWord.startY)) {
        backToPlay();
        return;
    }
    lge::Sprite* box = cellBoxes[hintWord.startX][hintWord.startY];
    box->runAction(lge::Sequence::create({lge::DelayTime::create(kAdHintReveal), wobble(boardScale),
                                          lge::DelayTime::create(kAdHintSettle),
                                          lge::CallFunc::create(backToPlay)}));
}

// Continues a failed board after the reward. The popup is removed and its state reset first; then
// continueReveal sends Hint_coin down its free branch, so the flag has to be set before that call.
void PlayScene::HintAD_Error(bool watched) {
    if (!watched) return;
    runAction(after(kAdHintStart, [this] {
        if (failurePopup) failurePopup->removeFromParent();
        // Both pointers are cleared along with the popup, so later tests do not take the removed
        // popup for an open one.
        failurePopup = nullptr;
        continueButton = nullptr;
        if (cursorAnimation) cursorAnimation->setPosition(kOffScreen, kOffScreen);
        failurePopupCount = 0;
        continueReveal = true;
        setInputGates(true);
        for (lge::Button* b : {hintButton, backspaceButton})
            if (b) b->setEnabled(true);
        failurePopupShown = false;
        popupFree = true;
        Hint_coin();
    }));
}
