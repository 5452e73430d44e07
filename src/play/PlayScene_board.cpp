// The board: its geometry, the cell nodes and the letters revealed at the start of a stage.
#include <algorithm>
#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/SkeletonNode.h"
#include "engine/ui/Sprite.h"
#include "play/PlayColors.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"

using namespace layout;

// Lays out the N x N board, creates its cell nodes and puts the starting letters in. Positions and
// scales derive from boardSize and boardScale, so both must be set, and both label grids filled
// with nodes, before showGameBoard runs. randomAnswer has to come after it, because it copies its
// letters out of the solution labels written there. Whether a cell is locked is kept in the tag of
// its letter label, and the word helpers read it from there. The grids are indexed [x][y], column
// first.
float PlayScene::boardScaleFor(int n) {
    switch (n) {
        case 10:
            return 1.0f;
        case 11:
            return 0.9f;
        case 12:
            return 0.83f;
        case 13:
            return 0.77f;
        case 14:
            return 0.71f;
        case 15:
            return 0.66f;
        default:
            return 1.0f;
    }
}

// The division works on whole numbers, so a remainder of the width stays unused at the right edge:
// a width of 640 with 11 cells would give 58 and leave 2 over. Zero means that no board size is
// set.
int PlayScene::cellPitch() const {
    return boardSize > 0 ? static_cast<int>(kBoardWidth) / boardSize : 0;
}

// The exact comparison with 1.0f works because boardScaleFor returns that literal for 10 cells and
// for sizes outside 11 to 15.
float PlayScene::boardTop() const {
    return boardScale == 1.0f ? kTopAtFullScale : kTopScaled;
}

// Rows count downwards while y grows upwards on screen, so the row offset is subtracted. boardTop
// is therefore the centre line of row 0, not its upper edge. With a pitch of 60, column 2 is
// centred at 30 + 120 = 150.
lge::Vec2 PlayScene::cellCentre(int x, int y) const {
    const float c = static_cast<float>(cellPitch());
    return {c * 0.5f + c * static_cast<float>(x), boardTop() - c * static_cast<float>(y)};
}

// The integer division gives 1 for boards larger than half of kMaxBoard, and 2 or more for smaller
// ones. showGameBoard scales the boxes by the same product, so setting a box to this value undoes
// an interrupted pop.
float PlayScene::restingScale() const {
    const int s = boardSize > 0 ? kMaxBoard / boardSize : 1;
    return boardScale * static_cast<float>(s);
}

bool PlayScene::onBoard(int x, int y) const {
    return x >= 0 && y >= 0 && x < boardSize && y < boardSize;
}

// The onBoard test must stay first: it keeps the grid from being indexed with a position outside
// the board.
bool PlayScene::hasSolution(int x, int y) const {
    return onBoard(x, y) && AppMgr::sharedAppMgr()->getStageSolver()->answerGrid[x][y] != 0;
}

bool PlayScene::isLocked(int x, int y) const {
    return onBoard(x, y) && letterLabels[x][y] && letterLabels[x][y]->getTag() == kLockedTag;
}

std::vector<PlayScene::Cell> PlayScene::cellsOf(const MapData& word) const {
    std::vector<Cell> cells;
    if (word.dir != kDirAcross && word.dir != kDirDown) return cells;
    for (int k = 0; k < word.len; ++k) {
        const int x = word.dir == kDirAcross ? word.col + k : word.col;
        const int y = word.dir == kDirDown ? word.row + k : word.row;
        // Records are checked against the board when the stage is loaded; this keeps any
        // later caller inside it too.
        if (!onBoard(x, y)) break;
        cells.push_back({x, y});
    }
    return cells;
}

std::vector<PlayScene::Cell> PlayScene::cellsOfCurrentWord() const {
    return cellsOf(currentWord.record);
}

// A word that yields no cells, such as one with an unknown direction, counts as complete.
bool PlayScene::isComplete(const MapData& word) const {
    for (const Cell& c : cellsOf(word))
        if (!isLocked(c.x, c.y)) return false;
    return true;
}

// Goes row by row from the top and skips blank cells, so the callbacks receive only positions that
// are valid in the cell grids.
void PlayScene::forEachLetterCell(const std::function<void(int, int)>& visit) const {
    for (int y = 0; y < boardSize; ++y)
        for (int x = 0; x < boardSize; ++x)
            if (hasSolution(x, y)) visit(x, y);
}

void PlayScene::setBox(int x, int y, const std::string& picture) {
    if (onBoard(x, y) && cellBoxes[x][y]) cellBoxes[x][y]->setTexture(picture);
}

void PlayScene::setHighlight(int x, int y, const std::string& picture) {
    if (!onBoard(x, y) || !cellHighlights[x][y]) return;
    // An empty name leaves the sprite showing nothing, in place.
    cellHighlights[x][y]->setTexture(picture);
}

void PlayScene::setLetterColor(int x, int y, const lge::Color3B& color) {
    if (onBoard(x, y) && letterLabels[x][y]) letterLabels[x][y]->setColor(color);
}

void PlayScene::placeCursorOn(int x, int y) {
    // Every move of the cursor comes here (typing, backspace, a selection, a hint), and after
    // any of them the typed letters line up with the word from the cursor again.
    typingAt = -1;
    if (!cursorAnimation || !onBoard(x, y) || !cellBoxes[x][y]) return;
    const lge::Vec2 box = cellBoxes[x][y]->getPosition();
    cursorAnimation->setPosition(box.x, box.y + kLetterRaise);
}

void PlayScene::showGameBoard() {
    JNIMgr::SendShowBarAd();
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    const float s = static_cast<float>(boardSize > 0 ? kMaxBoard / boardSize : 1);
    for (int y = 0; y < boardSize; ++y) {
        for (int x = 0; x < boardSize; ++x) {
            const lge::Vec2 centre = cellCentre(x, y);
            const uint32_t letter = solver->answerGrid[x][y];

            // The label nodes are expected to exist already and are only filled in here, whereas
            // the three sprites of each cell are created below.
            lge::Label* solution = solutionLabels[x][y];
            solution->setString(letter ? utf8::encode(letter) : std::string());
            solution->setPosition(centre);
            solution->setScale(s * kLetterScale);

            lge::Label* shown = letterLabels[x][y];
            shown->setString("");
            shown->setPosition(centre.x, centre.y + kLetterRaise);
            shown->setScale(s * kLetterScale * boardScale);

            lge::Sprite* box = lge::Sprite::create(pic::kEmptyBox);
            lge::Sprite* highlight = lge::Sprite::create();
            lge::Sprite* marker = lge::Sprite::create();
            for (lge::Sprite* sprite : {box, highlight, marker}) {
                sprite->setScale(boardScale * s);
                sprite->setPosition(centre);
            }
            int boxZ = kBoxZ, highlightZ = kBoxZ, markerZ = kBoxZ;
            if (letter) {
                box->setTexture(pic::kQuestionBox);
                boxZ = kBoxZ;
                highlightZ = kHighlightZ;
                markerZ = kMarkerZ;
                shown->setLocalZOrder(kLetterZ);
                shown->setColor(color::kNeutral);
                // Adds to the total that fullGameBoard and checkResult compare against. Running
                // this method twice would double the total and add a second set of sprites.
                ++letterCellCount;
            }
            addChild(box, boxZ);
            addChild(highlight, highlightZ);
            addChild(marker, markerZ);
            cellBoxes[x][y] = box;
            cellHighlights[x][y] = highlight;
            cellMarkers[x][y] = marker;
        }
    }

    cursorAnimation =
        lge::SkeletonNode::createWithJsonFile(pic::kCursorJson, pic::kCursorAtlas, kCursorScale);
    cursorAnimation->setScale(boardScale * s);
    cursorAnimation->addAnimation(kCursorTrack, "cursor", true, kCursorDelay);
    // A placeholder position; placeCursorOn moves the animation to a cell.
    cursorAnimation->setPosition(0, 0);
    addChild(cursorAnimation);
}

// The upper bounds are inclusive: stage 50 still gives 50 percent, stage 51 gives 40.
int PlayScene::revealPercent(int stage) {
    if (stage <= 0) return 0;
    if (stage <= 50) return 50;
    if (stage <= 100) return 40;
    if (stage <= 200) return 30;
    if (stage <= 300) return 20;
    return 10;
}

void PlayScene::randomAnswer() {
    AppMgr* app = AppMgr::sharedAppMgr();
    RevealedCells& revealed = app->revealedCells;
    std::vector<MapData>& words = app->getStageSolver()->stageData().words;
    const int p = revealPercent(stageNumber);

    // The set is held by the app object, not the scene, so a scene that finds a matching set skips
    // the draw and shows the same letters again.
    if (app->stageToPlay != revealed.stage || app->languageIndex != revealed.language) {
        revealed.stage = app->stageToPlay;
        revealed.columns.clear();
        revealed.rows.clear();
        // Sorts the solver's own list in place, so code that walks the words later sees this order
        // too.
        std::stable_sort(words.begin(), words.end(), Compare);
        for (const MapData& word : words) {
            if (word.dir != kDirAcross && word.dir != kDirDown) continue;
            if (boardSize <= 0 || word.len == 0) continue;  // nothing to draw from
            // Rounds down, but each word gets at least one letter. At 40 percent a word of 5 gives
            // 200 / 100 = 2, while a word of 2 gives 80, which is below 100, and so 1.
            int n = p * word.len / 100;
            if (p * word.len < 100) n = 1;
            const int first = word.dir == kDirAcross ? word.col : word.row;
            // Draws a line of the whole board and retries until it falls inside the word, so the
            // word must overlap the board for the loop to end. A repeated cell still counts as
            // added, so fewer than n different cells may be revealed.
            for (int added = 0; added < n;) {
                const int v = static_cast<int>(AppMgr::rand() % static_cast<uint32_t>(boardSize));
                if (v < first || v >= first + word.len) continue;
                revealed.columns.push_back(word.dir == kDirAcross ? v : word.col);
                revealed.rows.push_back(word.dir == kDirDown ? v : word.row);
                ++added;
            }
        }
    }

    const size_t count = std::min(revealed.columns.size(), revealed.rows.size());
    for (size_t i = 0; i < count; ++i) {
        const int x = revealed.columns[i];
        const int y = revealed.rows[i];
        if (!hasSolution(x, y)) continue;  // a set made for another board
        letterLabels[x][y]->setString(solutionLabels[x][y]->getString());
        if (letterLabels[x][y]->getString() == solutionLabels[x][y]->getString()) {
            // The tag makes isLocked true, so typing and backspace pass over the cell. The name is
            // what the board check looks at to tell given letters from typed ones.
            letterLabels[x][y]->setTag(kLockedTag);
            letterLabels[x][y]->setName(kGivenName);
            solutionLabels[x][y]->setTag(kSolutionGivenTag);
        }
    }
}
