// Which word is selected: the first one of a stage, the next one the game picks, and the one a
// touch on the board picks, with the pop that follows a selection.
#include <algorithm>
#include <string>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/runtime/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "play/PlayColors.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"

using namespace layout;

// Selects words and moves the scene from one selected word to the next. StartQuestion() serves a
// new stage, randomSelectQ() the game's own choice, and ClickSelectWord() followed by
// ClickSelectQ() a touch; all of them reach showSelection(), which records the word in
// currentWord, sets the cursor and looks up the clue. After the game's choice, or a touch that
// changes the word, runPops() animates the cells following a short delay, and acceptsInput()
// refuses input until its counters are back at 0. The clue text is kept even without a label,
// because the enlarged clue is built from it.
void PlayScene::showClue(const std::string& clue) {
    currentClue = clue;
    if (!questionLabel) return;
    questionLabel->setString(clue);
    const float height = questionLabel->getContentSize().height;
    if (questionScroll)
        questionScroll->setInnerContainerSize({kClueInnerWidth, height + kClueInnerPadding});
    // A low clue gets a fixed position and a tall one moves up with its height. If the limit were
    // 100 and the offset 10, a clue 60 high would sit at y 100 and one 140 high at y 150.
    questionLabel->setPosition(
        kClueRight, height < kClueShortHeight ? kClueShortHeight : height + kClueTallOffset);
}

// Goes from key to answer and from answer to clue, so words with the same answer share a clue. An
// unknown key leaves currentAnswer empty.
void PlayScene::lookUpClue(int wordKey) {
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    const auto word = solver->wordByKey.find(wordKey);
    currentAnswer = word == solver->wordByKey.end() ? std::string() : word->second;
    const auto clue = solver->clueByWord.find(currentAnswer);
    showClue(clue == solver->clueByWord.end() ? std::string() : clue->second);
}

// Paints the new word but does not restore the one selected before; ClickSelectQ() does that
// first, while currentWord still describes the old word.
void PlayScene::showSelection(const MapData& word, const Cell& cursor) {
    for (const Cell& c : cellsOf(word)) {
        setBox(c.x, c.y, c == cursor ? pic::kCursorBox : pic::kWordBox);
        if (isLocked(c.x, c.y)) setHighlight(c.x, c.y, pic::kCorrectCursor);
    }
    placeCursorOn(cursor.x, cursor.y);
    currentWord.startX = word.col;
    currentWord.startY = word.row;
    currentWord.dir = word.dir;
    currentWord.len = word.len;
    currentWord.wordKey = word.wordKey;
    currentWord.record = word;
    cursorX = cursor.x;
    cursorY = cursor.y;
    lookUpClue(word.wordKey);
}

// Gives the first cell that is not locked. A word with all its cells locked gives its first cell,
// and one without cells gives its start position.
PlayScene::Cell PlayScene::gameCursorCell(const MapData& word) const {
    const std::vector<Cell> cells = cellsOf(word);
    for (const Cell& c : cells)
        if (!isLocked(c.x, c.y)) return c;
    return cells.empty() ? Cell{word.col, word.row} : cells.front();
}

// Scans the board row by row for the start of an incomplete word, so a word starting at column 3
// of row 0 comes before one at column 0 of row 1. There is no pop here, and the keys are filled at
// once. If every word is complete, nothing is selected.
void PlayScene::StartQuestion() {
    forEachLetterCell([this](int x, int y) {
        if (isLocked(x, y)) setBox(x, y, pic::kCorrectBox);
    });
    const std::vector<MapData>& words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    for (const MapData& word : words)
        if (!cellsOf(word).empty() && cellMarkers[word.col][word.row])
            cellMarkers[word.col][word.row]->setTexture(pic::kQuestionPoint);

    for (int y = 0; y < boardSize; ++y) {
        for (int x = 0; x < boardSize; ++x) {
            if (!hasSolution(x, y)) continue;
            for (const MapData& word : words) {
                if (word.col != x || word.row != y || word.len == 0) continue;
                if (cellsOf(word).empty() || isComplete(word)) continue;
                for (const Cell& c : cellsOf(word)) setLetterColor(c.x, c.y, color::kSelected);
                const Cell cursor = gameCursorCell(word);
                showSelection(word, cursor);
                touchedCell = cursor;
                clearKeyBoard();
                randomKeyboard(word.wordKey);
                return;
            }
        }
    }
}

// Picks the first word with an empty cell. Returning false means either that the board is full, in
// which case a check has been scheduled here, or that no word has an empty cell.
bool PlayScene::randomSelectWord(MapData& chosen) {
    if (fullGameBoard()) {
        scheduleCheck(0.5f);
        return false;
    }
    std::vector<MapData>& words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    const uint32_t r = AppMgr::rand();
    // Only the lowest bit matters: a draw of 6 sorts with Compare, a draw of 7 with Compare_. The
    // solver's own list is reordered, so keep copies of words across calls, not references or
    // indexes.
    std::stable_sort(words.begin(), words.end(), (r & 1u) ? Compare_ : Compare);
    for (const MapData& word : words) {
        for (const Cell& c : cellsOf(word)) {
            if (letterLabels[c.x][c.y]->getString().empty()) {
                chosen = word;
                return true;
            }
        }
    }
    return false;
}

void PlayScene::randomSelectQ() {
    AppMgr* app = AppMgr::sharedAppMgr();
    ++questionCount;
    MapData word;
    if (randomSelectWord(word)) {
        showSelection(word, gameCursorCell(word));
        // Stays shut until the pops have finished and settled; runPops() opens it again.
        selectionOpen = false;
        clearKeyBoard();
        randomKeyboard(word.wordKey);
        shopGateOpen = true;
        inputOpen = true;
        clueZoomOpen = true;
        pauseGateOpen = true;
        // A coin hint closed it with the others; the button enabled below must act again.
        adHintOpen = true;
        AppMgr::sharedAppMgr()->adButtonAllowed = true;
        if (pauseButton) pauseButton->setZoomScale(kPressZoom);
        // A running advertised hint keeps its button as it is; otherwise the button follows
        // whether an ad is available.
        if (adHintButton && !adHintRunning) adHintButton->setEnabled(app->rewardAdAvailable);
    } else {
        // A full board has its check on the way already; one check per full board.
        if (!boardFull) checkAnswer();
        return;
    }
    runAction(lge::Sequence::create({lge::DelayTime::create(kGamePopDelay),
                                     lge::CallFunc::create([this] { randomSelectAction(); })}));
}

void PlayScene::randomSelectAction() {
    runPops(false);
}

// Makes the cells of the selected word grow and shrink one after another. Each cell adds one to
// the counter and takes it off when its pop ends. With four cells and a step delay of 0.05 the
// pops start at 0, 0.05, 0.1 and 0.15, and the counter falls from 4 to 0.
void PlayScene::runPops(bool touchChosen) {
    int& counter = touchChosen ? pendingClickPops : pendingPops;
    const float rest = restingScale();
    int i = 0;
    for (const Cell& c : cellsOfCurrentWord()) {
        if (!hasSolution(c.x, c.y)) continue;
        selectionOpen = false;
        if (touchChosen) {
            inputOpen = false;
            clueZoomOpen = false;
        }
        ++counter;
        const float wait = cellStepDelay * static_cast<float>(i);
        std::vector<lge::Action*> steps = {lge::DelayTime::create(wait)};
        if (!touchChosen)
            steps.push_back(lge::CallFunc::create([this] {
                // Needed at the start of every cell's pop, because randomSelectQ() and the end of
                // the previous cell's pop both open inputOpen.
                inputOpen = false;
                selectionOpen = false;
            }));
        // boardScale cancels out over the two steps: together their factors come to kPopGrow *
        // kPopShrink on a board of any scale.
        steps.push_back(lge::ScaleBy::create(popDuration, boardScale * kPopGrow));
        steps.push_back(lge::ScaleBy::create(popDuration, kPopShrink / boardScale));
        steps.push_back(lge::CallFunc::create([this, touchChosen] {
            int& running = touchChosen ? pendingClickPops : pendingPops;
            // This opens after the first cell already, but acceptsInput() still refuses keys while
            // a counter is above 0.
            inputOpen = true;
            if (running > 0) --running;
            if (running != 0) return;
            // Only the last cell to finish gets here. The settling delay runs on the scene, so
            // stopping a box's actions does not cancel it. Typing is possible during the delay,
            // selecting a word is not.
            runAction(lge::Sequence::create(
                {lge::DelayTime::create(kPopSettle), lge::CallFunc::create([this, touchChosen] {
                     selectionOpen = true;
                     clueZoomOpen = true;
                     // After a touch there is nothing to enable, since ClickSelectQ() has switched
                     // both buttons on at its start.
                     if (touchChosen) return;
                     for (lge::Button* b : {hintButton, backspaceButton}) {
                         if (!b) continue;
                         b->setEnabled(true);
                         b->setZoomScale(kPressZoom);
                     }
                 })}));
        }));
        // Starts from the resting size, so that an earlier scaling does not add to this one.
        cellBoxes[c.x][c.y]->setScale(rest);
        cellBoxes[c.x][c.y]->runAction(lge::Sequence::create(steps));
        for (lge::Sprite* sprite : {cellHighlights[c.x][c.y], cellMarkers[c.x][c.y]}) {
            sprite->runAction(lge::Sequence::create(
                {lge::DelayTime::create(wait),
                 lge::ScaleBy::create(popDuration, boardScale * kPopGrow),
                 lge::ScaleBy::create(popDuration, kPopShrink / boardScale)}));
        }
        setLetterColor(c.x, c.y, color::kSelected);
        ++i;
    }
}

// Chooses among the incomplete words through touchedCell and returns false if there are none. The
// result is only stored; ClickSelectQ() carries it out.
bool PlayScene::ClickSelectWord() {
    std::vector<MapData>& words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    std::stable_sort(words.begin(), words.end(), Compare);
    const Cell t = touchedCell;
    std::vector<MapData> candidates;
    for (const MapData& word : words) {
        if (word.len == 0 || isComplete(word)) continue;
        const std::vector<Cell> cells = cellsOf(word);
        if (std::find(cells.begin(), cells.end(), t) != cells.end()) candidates.push_back(word);
    }
    if (candidates.empty()) return false;

    const std::vector<Cell> selected = cellsOfCurrentWord();
    const bool inSelected = std::find(selected.begin(), selected.end(), t) != selected.end();
    const auto isSelectedWord = [this](const MapData& w) {
        return w.col == currentWord.startX && w.row == currentWord.startY &&
               w.dir == currentWord.dir && w.len == currentWord.len &&
               w.wordKey == currentWord.wordKey;
    };

    MapData chosen = candidates.front();
    // Outside the selected word, a word that starts at the touched cell is preferred to one that
    // merely crosses it; failing that, the first in sort order stands.
    if (!inSelected) {
        for (const MapData& w : candidates)
            if (w.col == t.x && w.row == t.y) {
                chosen = w;
                break;
            }
    } else if (candidates.size() >= 2) {
        // Touching the cursor cell or a locked cell asks for the crossing word, and another cell
        // of the selected word keeps the direction. With the cursor at (2, 3) in an across word,
        // touching (2, 3) turns to the down word there, while touching (4, 3) stays across.
        const bool switchDirection = isLocked(t.x, t.y) || (t.x == cursorX && t.y == cursorY);
        for (const MapData& w : candidates) {
            if ((w.dir != currentWord.dir) == switchDirection) {
                chosen = w;
                break;
            }
        }
    }
    clickedWord = chosen;
    // Staying on the selected word needs neither a pop nor new keys.
    clickNeedsPop = !(inSelected && isSelectedWord(chosen));
    return true;
}

// Gives a word's cells their unselected look. Locked cells are painted last because their look
// overrides the general one.
void PlayScene::restWordCells(const CurrentWord& word) {
    const float rest = restingScale();
    for (const Cell& c : cellsOf(word.record)) {
        if (!hasSolution(c.x, c.y)) continue;
        setBox(c.x, c.y, failedCheckLook ? pic::kAnswerBox : pic::kQuestionBox);
        setLetterColor(c.x, c.y, failedCheckLook ? color::kWrong : color::kNeutral);
        setHighlight(c.x, c.y, "");
        for (lge::Sprite* sprite :
             {cellBoxes[c.x][c.y], cellHighlights[c.x][c.y], cellMarkers[c.x][c.y]})
            sprite->setScale(rest);
        if (isLocked(c.x, c.y)) {
            setBox(c.x, c.y, pic::kCorrectBox);
            setLetterColor(c.x, c.y, color::kRight);
        }
    }
}

void PlayScene::ClickSelectQ() {
    AppMgr* app = AppMgr::sharedAppMgr();
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(true);
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_select();
    if (tutorialPointer && !tutorialFinished) endTutorial();
    adHintRunning = false;
    failurePopupCount = 0;
    if (adHintButton) adHintButton->setEnabled(app->rewardAdAvailable);

    // Must come before showSelection(), which overwrites currentWord. It also lets a cell shared
    // by both words end up with the look of the new one.
    restWordCells(currentWord);

    const MapData word = clickedWord;
    const std::vector<Cell> cells = cellsOf(word);
    if (cells.empty()) return;
    const Cell t = touchedCell;
    // The cursor goes where the touch was, except on the first cell or a locked one, where it goes
    // to the word's first open cell. With cells 0 and 1 of five locked, touching cell 0 puts it on
    // cell 2, and touching an open cell 3 leaves it on 3. If all are locked, it stops on the last.
    Cell cursor = t;
    if ((t == cells.front()) || isLocked(t.x, t.y)) {
        size_t c = 0;
        while (c + 1 < cells.size() && isLocked(cells[c].x, cells[c].y)) ++c;
        cursor = cells[c];
    }
    for (const Cell& c : cells) setLetterColor(c.x, c.y, color::kSelected);
    showSelection(word, cursor);

    // Staying on the same word moves the cursor only; the keys keep their letters and their spent
    // state.
    if (!clickNeedsPop) return;
    // No key acts on the previous word's letters while the new ones are on their way.
    inputOpen = false;
    runAction(lge::Sequence::create({lge::DelayTime::create(kTouchPopDelay),
                                     lge::CallFunc::create([this] { ClickSelectAction(); })}));
}

// clearKeyBoard() has to come first: randomKeyboard() sets titles and colours only, so spent keys
// would otherwise stay disabled and tagged with their old cells. Setting adButtonAllowed lets
// update() serve a waiting request for the ad button.
void PlayScene::ClickSelectAction() {
    clearKeyBoard();
    randomKeyboard(currentWord.wordKey);
    AppMgr::sharedAppMgr()->adButtonAllowed = true;
    runPops(true);
}
