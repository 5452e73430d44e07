// A physical keyboard on the play scene: each key does what the touch it stands for does.
#include <algorithm>
#include <string>
#include <vector>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/runtime/Events.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayScene.h"
#include "play/TypedLetters.h"

void PlayScene::onKeyPressed(lge::KeyCode key) {
    if (leaving) return;
    switch (key) {
        case lge::KeyCode::Backspace:
            // The button's own state too: it is switched off while the board waits for its
            // check and while an advertised hint runs.
            if (backspaceButton && backspaceButton->isEnabled() &&
                backspaceButton->isVisibleInTree())
                backspaceClicked();
            break;
        case lge::KeyCode::Tab:
            selectWordByKeyboard(1);
            break;
        case lge::KeyCode::BackTab:
            selectWordByKeyboard(-1);
            break;
        case lge::KeyCode::Left:
            moveCursorByKeyboard(-1, 0);
            break;
        case lge::KeyCode::Right:
            moveCursorByKeyboard(1, 0);
            break;
        case lge::KeyCode::Up:
            moveCursorByKeyboard(0, -1);  // rows count from the top
            break;
        case lge::KeyCode::Down:
            moveCursorByKeyboard(0, 1);
            break;
        case lge::KeyCode::Enter:
            tapCluePanelByKeyboard();
            break;
        default:
            break;
    }
}

int PlayScene::freeKeyShowing(const std::u32string& letter) const {
    if (letter.empty()) return -1;
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const lge::Button* key = letterKeys[slot];
        // A spent key is switched off, so a tap would not reach it either.
        if (!key || !key->isEnabled() || key->getTag() != kFreeKeyTag) continue;
        if (typed::keyForm(key->getTitleText()) == letter) return slot;
    }
    return -1;
}

namespace {

int indexOf(const std::vector<PlayScene::Cell>& cells, int x, int y) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].x == x && cells[i].y == y) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool PlayScene::stepOverGivenLetter(const std::u32string& letter) {
    if (!inputOpen || !acceptsInput()) return false;
    const std::vector<Cell> cells = cellsOfCurrentWord();
    const int cursor = indexOf(cells, cursorX, cursorY);
    if (cursor < 0) return false;
    if (typingAt < 0) {
        // Fresh at the cursor: the player may start with the given letters before it.
        typingAt = cursor;
        while (typingAt > 0 && isLocked(cells[typingAt - 1].x, cells[typingAt - 1].y)) --typingAt;
    }
    if (typingAt >= static_cast<int>(cells.size())) return false;
    const Cell& at = cells[static_cast<size_t>(typingAt)];
    if (!isLocked(at.x, at.y) || typed::keyForm(letterLabels[at.x][at.y]->getString()) != letter)
        return false;
    ++typingAt;
    return true;
}

void PlayScene::onTextInput(const std::string& text) {
    if (leaving) return;
    for (const std::u32string& letter : typed::lettersOf(text)) {
        if (stepOverGivenLetter(letter)) continue;
        const int slot = freeKeyShowing(letter);
        if (slot < 0) continue;
        // A letter that is not the given one goes into the cursor cell, as its key would put
        // it, and the typing goes on after that cell (the given letters after it included).
        const int filled = indexOf(cellsOfCurrentWord(), cursorX, cursorY);
        const int id = cellId(cursorX, cursorY);
        pressKey(slot % keysPerRow, slot / keysPerRow);
        if (filled >= 0 && letterKeys[slot]->getTag() == id) typingAt = filled + 1;
    }
}

void PlayScene::selectWordByKeyboard(int step) {
    if (!selectionOpen || !acceptsInput()) return;
    // The order the game lists the words in, across first; complete words are never chosen.
    std::vector<MapData>& words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    std::stable_sort(words.begin(), words.end(), Compare);
    std::vector<MapData> open;
    for (const MapData& word : words)
        if (word.len > 0 && !cellsOf(word).empty() && !isComplete(word)) open.push_back(word);
    if (open.empty()) return;
    const auto current = std::find_if(open.begin(), open.end(), [this](const MapData& w) {
        return w.col == currentWord.startX && w.row == currentWord.startY &&
               w.dir == currentWord.dir && w.wordKey == currentWord.wordKey;
    });
    const int count = static_cast<int>(open.size());
    int index = 0;
    if (current != open.end()) {
        index = (static_cast<int>(current - open.begin()) + step % count + count) % count;
        if (index == current - open.begin()) return;  // the only open word is selected
    } else if (step < 0) {
        index = count - 1;
    }
    const MapData& word = open[static_cast<size_t>(index)];
    // As a tap on the word's first cell that chose this word.
    restSelectedCells();
    touchedCell = cellsOf(word).front();
    clickedWord = word;
    clickNeedsPop = true;
    ClickSelectQ();
}

void PlayScene::moveCursorByKeyboard(int dx, int dy) {
    if (!selectionOpen || !acceptsInput() || !onBoard(cursorX, cursorY)) return;
    // The next cell that way a letter can go into: blocks and locked letters are passed over.
    int x = cursorX + dx, y = cursorY + dy;
    while (onBoard(x, y) && (!hasSolution(x, y) || isLocked(x, y))) {
        x += dx;
        y += dy;
    }
    if (!onBoard(x, y)) return;
    selectCell({x, y});
}

void PlayScene::tapCluePanelByKeyboard() {
    if (clueZoomShown) {
        closeClueZoom();
        return;
    }
    if (!questionPanel) return;
    // The middle of the panel, in the coordinates the touch handling compares.
    const AppMgr* app = AppMgr::sharedAppMgr();
    const lge::Rect panel = questionPanel->getBoundingBox();
    const lge::Vec2 middle(panel.getMidX(), panel.getMidY() * app->safeScaleY);
    handleTutorialTouch(middle, middle, true);
    if (clueZoomOpen && acceptsInput()) openClueZoom();
}
