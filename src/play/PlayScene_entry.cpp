// Putting letters into cells and taking them out, and the check of a full board.
#include <algorithm>
#include <string>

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

using namespace layout;

namespace {

// Moves the cursor through the selected word as letters are entered or removed, and judges the
// board once each letter cell is filled. Keyboard_cur detects the full board and scheduleCheck
// starts checkAnswer, which colours the words one after another and then runs checkResult on a
// timer. checkResult either ends the stage or locks the right words and empties the wrong ones for
// another try. The steps share state through the tags and names of boxes and letters, which carry
// over from one check to the next.
size_t indexOf(const std::vector<PlayScene::Cell>& cells, int x, int y) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].x == x && cells[i].y == y) return i;
    return cells.size();
}

}  // namespace

// Moves to the next cell of the word that is not locked, even if it already holds a typed letter.
// With no such cell ahead the cursor stays put. That also happens when it is not in the word,
// since indexOf then returns the size and the loop never starts.
void PlayScene::Keyboard_cur() {
    const std::vector<Cell> cells = cellsOfCurrentWord();
    const size_t at = indexOf(cells, cursorX, cursorY);
    for (size_t i = at + 1; i < cells.size(); ++i) {
        if (isLocked(cells[i].x, cells[i].y)) continue;
        setBox(cursorX, cursorY, pic::kWordBox);
        cursorX = cells[i].x;
        cursorY = cells[i].y;
        break;
    }
    setBox(cursorX, cursorY, pic::kCursorBox);
    placeCursorOn(cursorX, cursorY);
    // Has to follow placeCursorOn: on a full board fullGameBoard moves the cursor animation off
    // screen, and placing it afterwards would bring it back.
    if (fullGameBoard()) scheduleCheck(0.5f);
}

void PlayScene::scheduleCheck(float delay) {
    checkPending = true;
    forEachLetterCell([this](int x, int y) { setBox(x, y, pic::kQuestionBox); });
    // checkAnswer goes first because it sets foundWrong and starts the timer for checkResult.
    // ErrorResult is thus called before checkResult has run.
    const auto check = [this] {
        checkAnswer();
        ErrorResult();
    };
    // Without a delay the check runs inside this call, so the caller finds the gates already
    // closed on return.
    if (delay <= 0) {
        check();
        return;
    }
    runAction(lge::Sequence::create({lge::DelayTime::create(delay), lge::CallFunc::create(check)}));
}

// A typed letter under the cursor is removed and the cursor stays. If the cell is empty or locked,
// the cursor steps back to the nearest earlier open cell and empties that one instead.
void PlayScene::Delete_w() {
    if (!onBoard(cursorX, cursorY)) return;
    lge::Label* cursorLetter = letterLabels[cursorX][cursorY];
    // A locked letter stays whatever the key does.
    if (!cursorLetter->getString().empty() && !isLocked(cursorX, cursorY)) {
        cursorLetter->setString("");
        freeKeysOfCell(cellId(cursorX, cursorY));
        return;
    }
    const std::vector<Cell> cells = cellsOfCurrentWord();
    const size_t at = indexOf(cells, cursorX, cursorY);
    // At the first cell, or with the cursor outside the word, there is nothing to step back to and
    // only the cursor's look is refreshed.
    if (at > 0 && at < cells.size()) {
        const Cell previous = cells[at - 1];
        if (!isLocked(previous.x, previous.y)) {
            letterLabels[previous.x][previous.y]->setString("");
            setBox(cursorX, cursorY, pic::kWordBox);
            cursorX = previous.x;
            cursorY = previous.y;
        } else {
            setBox(cursorX, cursorY, pic::kWordBox);
            // The decrement in the test means the search starts two cells before the cursor, as
            // the one just before is known to be locked. With the cursor at index 4, i starts at 3
            // and the first cell examined is 2. If every earlier cell is locked, the cursor stays
            // and gets its box back below.
            for (size_t i = at - 1; i-- > 0;) {
                const Cell c = cells[i];
                if (isLocked(c.x, c.y) || !hasSolution(c.x, c.y)) continue;
                cursorX = c.x;
                cursorY = c.y;
                letterLabels[c.x][c.y]->setString("");
                break;
            }
        }
    }
    setBox(cursorX, cursorY, pic::kCursorBox);
    placeCursorOn(cursorX, cursorY);
    // Runs after the move, so it frees the key that belongs to the cell just emptied, not to the
    // one the cursor left.
    freeKeysOfCell(cellId(cursorX, cursorY));
}

// More than a query: either outcome changes the gates. A board with gaps reopens selection and the
// clue zoom, while a full one clears the keys and the clue and shuts input. Cells count as filled
// whether their letters are right or wrong.
bool PlayScene::fullGameBoard() {
    int filled = 0;
    forEachLetterCell([this, &filled](int x, int y) {
        if (!letterLabels[x][y]->getString().empty()) ++filled;
    });
    if (filled != letterCellCount) {
        boardFull = false;
        selectionOpen = true;
        clueZoomOpen = true;
        return false;
    }
    clearKeyBoard();
    inputOpen = false;
    if (questionLabel) questionLabel->setString("");
    currentClue.clear();
    forEachLetterCell([this](int x, int y) {
        setBox(x, y, pic::kQuestionBox);
        setHighlight(x, y, "");
        setLetterColor(x, y, color::kNeutral);
    });
    boardFull = true;
    clueZoomOpen = false;
    selectionOpen = false;
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(false);
    if (cursorAnimation) cursorAnimation->setPosition(kOffScreen, kOffScreen);
    return true;
}

void PlayScene::checkAnswer() {
    checkPending = true;
    ++checkCount;
    // The check takes the selection away: closing its failure popup must pick a word again,
    // even when the board was filled by a hint after a word had been picked.
    questionCount = 0;
    currentAnswer.clear();
    // checkResult counts up from here, so each run of it needs a checkAnswer before it.
    correctCellCount = 0;
    boardFull = false;
    setInputGates(false);
    pauseGateOpen = false;
    for (lge::Button* b : {adHintButton, hintButton, backspaceButton})
        if (b) b->setEnabled(false);
    clearKeyBoard();

    // Every running pop stops here, so none of them will report its end.
    pendingPops = 0;
    pendingClickPops = 0;
    foundWrong = false;
    const float rest = restingScale();
    forEachLetterCell([this, rest](int x, int y) {
        setBox(x, y, pic::kQuestionBox);
        cellBoxes[x][y]->stopAllActions();
        // A pop stopped halfway leaves the box at an in-between scale, so the resting scale is put
        // back by hand.
        cellBoxes[x][y]->setScale(rest);
        setLetterColor(x, y, color::kNeutral);
        if (letterLabels[x][y]->getString() != solutionLabels[x][y]->getString()) {
            cellBoxes[x][y]->setTag(kWrongTag);
            foundWrong = true;
        }
    });

    // Running start time of each word's wave. With a step of 0.03, a word of 4 starts its cells at
    // t, t + 0.03, t + 0.06 and t + 0.09, and the next word begins at t + 0.12 + kWordGap. A word
    // that is not animated adds only the gap.
    float t = 0;
    const std::vector<MapData>& words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    for (const MapData& word : words) {
        const std::vector<Cell> cells = cellsOf(word);
        bool wrong = false;
        bool retried = false;
        for (const Cell& c : cells) {
            if (letterLabels[c.x][c.y]->getString() != solutionLabels[c.x][c.y]->getString())
                wrong = true;
            // The box name was left by an earlier checkResult, so this finds words emptied then
            // and filled in again. Given letters are left out, as a right word may cross a wrong
            // one.
            if (cellBoxes[c.x][c.y]->getName() == kWrongWordName &&
                letterLabels[c.x][c.y]->getName() != kGivenName)
                retried = true;
        }
        // The first check animates all words; later ones animate only those that were retried.
        const bool animated = failedCheckCount == 0 || retried;
        const std::string picture = wrong ? pic::kAnswerBox : pic::kHintBox;
        const lge::Color3B verdict = wrong ? color::kWrong : color::kRight;
        int k = 0;
        if (animated) {
            for (const Cell& c : cells) {
                lge::Sprite* box = cellBoxes[c.x][c.y];
                lge::Label* letter = letterLabels[c.x][c.y];
                // A cell where two words cross gets a sequence from each, and the later word's
                // verdict is the one that remains. Resetting the scale before the pop matters
                // because ScaleBy multiplies whatever scale it finds.
                box->runAction(lge::Sequence::create(
                    {lge::DelayTime::create(t + cellStepDelay * static_cast<float>(k)),
                     lge::CallFunc::create([box, letter, picture, verdict, rest] {
                         box->setTexture(picture);
                         letter->setColor(verdict);
                         box->setScale(rest);
                     }),
                     lge::ScaleBy::create(popDuration, kPopGrow),
                     lge::ScaleBy::create(popDuration, kPopShrink)}));
                ++k;
            }
        }
        t += cellStepDelay * static_cast<float>(k) + kWordGap;
    }
    checkDuration = t;
    // By then t covers all the waves, so checkResult does not repaint the boxes before the last
    // word has had its turn.
    runAction(lge::Sequence::create({lge::DelayTime::create(t + kResultDelay),
                                     lge::CallFunc::create([this] { checkResult(); })}));
}

void PlayScene::checkResult() {
    // With a failure popup to come, the check is over only when it has had its turn.
    if (!errorResultQueued) checkPending = false;
    bool wrongCell = false;
    forEachLetterCell([this, &wrongCell](int x, int y) {
        setBox(x, y, pic::kQuestionBox);
        if (letterLabels[x][y]->getString() == solutionLabels[x][y]->getString()) {
            cellBoxes[x][y]->setTag(kRightTag);
            ++correctCellCount;
        } else {
            wrongCell = true;
        }
    });
    // The gates closed by checkAnswer are not reopened on this path, because the return comes
    // before the lines that do so.
    if (correctCellCount == letterCellCount) {
        AllClear();
        if (DataMgr::getInstance()->review_cnt_user == 0) Review();
        return;
    }
    if (!wrongCell) return;

    inputOpen = true;
    selectionOpen = true;
    pauseGateOpen = true;
    const float rest = restingScale();
    const std::vector<MapData>& words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    for (const MapData& word : words) {
        const std::vector<Cell> cells = cellsOf(word);
        bool right = true;
        for (const Cell& c : cells)
            if (letterLabels[c.x][c.y]->getString() != solutionLabels[c.x][c.y]->getString())
                right = false;
        for (const Cell& c : cells) {
            // One fully right word is enough to lock a cell, even if the word crossing it is
            // wrong.
            if (right) {
                letterLabels[c.x][c.y]->setTag(kLockedTag);
                letterLabels[c.x][c.y]->setName(kGivenName);
                solutionLabels[c.x][c.y]->setTag(kSolutionGivenTag);
                setBox(c.x, c.y, pic::kCorrectBox);
                continue;
            }
            // Set even on locked cells, so the last pass below does not reset the scale of any box
            // in a wrong word.
            cellBoxes[c.x][c.y]->setTag(kWrongWordTag);
            if (isLocked(c.x, c.y)) {
                setBox(c.x, c.y, pic::kCorrectBox);
                continue;
            }
            setLetterColor(c.x, c.y, color::kWrongEmptied);
            // The name stays on the box, and the next checkAnswer uses it to recognise a retried
            // word.
            cellBoxes[c.x][c.y]->setName(kWrongWordName);
            setBox(c.x, c.y, pic::kAnswerBox);
            for (lge::Sprite* sprite : {cellBoxes[c.x][c.y], cellMarkers[c.x][c.y]})
                sprite->runAction(
                    lge::Sequence::create({lge::ScaleBy::create(kWrongPopDuration, kPopGrow),
                                           lge::ScaleBy::create(kWrongPopDuration, kPopShrink)}));
        }
    }

    forEachLetterCell([this, rest](int x, int y) {
        lge::Label* letter = letterLabels[x][y];
        lge::Sprite* box = cellBoxes[x][y];
        letter->setColor(color::kNeutral);
        if (box->getTag() != kWrongWordTag) {
            box->setTag(kOtherCellTag);
            box->setScale(rest);
            cellMarkers[x][y]->setScale(rest);
        }
        // The given name is tested first because a crossing cell can carry both marks when its
        // wrong word came earlier in the list. Other cells of a wrong word are emptied even if
        // their own letter was right: one mistake in a word of 5 with no given letters clears all
        // 5, apart from any shared with a right word.
        if (letter->getName() == kGivenName) {
            letter->setString(solutionLabels[x][y]->getString());
            box->setTexture(pic::kCorrectBox);
        } else if (box->getName() == kWrongWordName) {
            letter->setString("");
        }
    });

    // From now on checkAnswer animates only the words that were retried.
    ++failedCheckCount;
    if (AppMgr::sharedAppMgr()->effectsOn) CSoundMgr::getInstance()->PlayEffect_wrong();
    if (adHintButton) adHintButton->setEnabled(false);
}
