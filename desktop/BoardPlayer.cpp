// Filling a board by taps: picking words, typing answers and mending wrong cells.
#include "BoardPlayer.h"

#include <algorithm>
#include <set>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
// A second tap on a word's first cell switches between its across and down word; after that
// the bot tries the word's other cells.
constexpr int kSelectTries = 4;
// Game time allowed after each tap for the board to settle. The wait ends the same way whether the
// condition held or the time ran out, so selectWord looks at the scene again afterwards.
constexpr double kSelectWaitSeconds = 2.0;
}  // namespace

// A key missing from the solver's table gives an empty list. wrongCells then finds nothing to mend
// in that word, while wordsDone does not count it as done.
std::vector<std::string> BoardPlayer::answerLetters(int wordKey) {
    const StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    const auto word = solver->wordByKey.find(wordKey);
    std::vector<std::string> letters;
    if (word == solver->wordByKey.end()) return letters;
    for (uint32_t cp : utf8::decode(word->second)) letters.push_back(utf8::encode(cp));
    return letters;
}

// The start cell alone is not enough: an across and a down word can begin on the same cell, and
// then the direction tells them apart.
bool BoardPlayer::sameWord(const PlayScene::CurrentWord& current, const MapData& word) {
    return current.startX == word.col && current.startY == word.row && current.dir == word.dir &&
           current.len == word.len && current.wordKey == word.wordKey;
}

bool BoardPlayer::popsRunning(const PlayScene* scene) {
    return scene->pendingPops > 0 || scene->pendingClickPops > 0;
}

lge::Vec2 BoardPlayer::cellPoint(const PlayScene* scene, const PlayScene::Cell& cell) {
    return scene->convertToWorldSpace(scene->cellBoxes[cell.x][cell.y]->getPosition());
}

lge::Vec2 BoardPlayer::middleOf(const lge::Node* node) {
    const lge::Rect box = node->getWorldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

int BoardPlayer::wordsDone(const PlayScene* scene) {
    int done = 0;
    for (const MapData& word : AppMgr::sharedAppMgr()->getStageSolver()->stageData().words) {
        const std::vector<std::string> answer = answerLetters(word.wordKey);
        const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
        // Without this check a word with no cells, or with a cell count unlike its answer's
        // length, could pass as done or be read past the end of its answer.
        bool right = !cells.empty() && cells.size() == answer.size();
        for (size_t i = 0; right && i < cells.size(); ++i)
            right = scene->letterLabels[cells[i].x][cells[i].y]->getString() == answer[i];
        if (right) ++done;
    }
    return done;
}

// Returns positions along the word, not board coordinates, in ascending order, so front() is the
// first cell still to do.
std::vector<size_t> BoardPlayer::wrongCells(const PlayScene* scene, const MapData& word) const {
    std::vector<size_t> wrong;
    const std::vector<std::string> answer = answerLetters(word.wordKey);
    const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
    for (size_t i = 0; i < cells.size() && i < answer.size(); ++i) {
        const PlayScene::Cell& c = cells[i];
        // The planted wrong letter is passed over by board position, so a crossing word leaves it
        // alone too. Otherwise the bot would mend it before the board check could fail on it.
        if (mistakePending_ && c.x == mistakeX_ && c.y == mistakeY_) continue;
        if (scene->letterLabels[c.x][c.y]->getString() != answer[i]) wrong.push_back(i);
    }
    return wrong;
}

bool BoardPlayer::selectWord(PlayScene* scene, size_t wordIndex) {
    const MapData word = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words[wordIndex];
    const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
    if (cells.empty()) return false;
    // The first cell comes three times, then each other cell once: a word of five cells gets at
    // most 3 + 4 = 7 taps, and the loop stops at the first one that selects it.
    std::vector<PlayScene::Cell> order(kSelectTries - 1, cells.front());
    for (size_t i = 1; i < cells.size(); ++i) order.push_back(cells[i]);
    for (const PlayScene::Cell& c : order) {
        driver_.tap(cellPoint(scene, c));
        driver_.waitUntil(
            [&] { return !popsRunning(scene) && scene->selectionOpen && scene->inputOpen; },
            kSelectWaitSeconds);
        if (sameWord(scene->currentWord, word)) return true;
        if (!scene->selectionOpen) return false;
    }
    return false;
}

bool BoardPlayer::typeInto(PlayScene* scene, const std::vector<std::string>& answer, size_t at,
                           std::string& why) {
    const std::string wanted = at < answer.size() ? answer[at] : std::string();
    lge::Button* chosen = nullptr;
    // If no enabled key shows a letter foreign to the answer, the mistake stays armed, the right
    // letter is typed now and the next call tries again.
    if (mistakeArmed_) {
        const std::set<std::string> inAnswer(answer.begin(), answer.end());
        for (lge::Button* key : scene->letterKeys) {
            if (key && key->isEnabled() && !key->getTitleText().empty() &&
                !inAnswer.count(key->getTitleText())) {
                chosen = key;
                break;
            }
        }
        if (chosen) {
            mistakeArmed_ = false;
            mistakePending_ = true;
            // The cursor is noted before the tap, because the tap runs frames in which the scene
            // may move it.
            mistakeX_ = scene->cursorX;
            mistakeY_ = scene->cursorY;
        }
    }
    if (!chosen) {
        for (lge::Button* key : scene->letterKeys) {
            if (key && key->isEnabled() && key->getTitleText() == wanted) {
                chosen = key;
                break;
            }
        }
    }
    if (!chosen) {
        why = "no free key shows \"" + wanted + "\"";
        return false;
    }
    driver_.tap(middleOf(chosen));
    return true;
}

// First mends the selected word, one touch per call, and picks another word only when that one has
// nothing left to do. The caller calls it again and again, running a frame whenever it returns
// false.
bool BoardPlayer::act(PlayScene* scene, std::string& why) {
    if (scene->boardFull || popsRunning(scene) || !scene->inputOpen) return false;
    const std::vector<MapData> words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;

    // Keep on the selected word while it has wrong or empty cells.
    for (const MapData& word : words) {
        if (!sameWord(scene->currentWord, word)) continue;
        const std::vector<size_t> wrong = wrongCells(scene, word);
        if (wrong.empty()) break;
        const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
        // The word's length stands for "cursor not on this word". With five cells that is 5, while
        // wrong holds only 0 to 4, so the search below fails and the cursor is moved instead.
        size_t at = cells.size();
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].x == scene->cursorX && cells[i].y == scene->cursorY) at = i;
        if (std::find(wrong.begin(), wrong.end(), at) != wrong.end())
            return typeInto(scene, answerLetters(word.wordKey), at, why);
        // The cursor cell is right: move the cursor to the first cell still to do.
        if (!scene->selectionOpen) return false;
        driver_.tap(cellPoint(scene, cells[wrong.front()]));
        return true;
    }

    if (!scene->selectionOpen) return false;
    for (size_t i = 0; i < words.size(); ++i) {
        // Words already right are skipped, including those filled in through their crossings. The
        // first unfinished one is tried, and a failure ends this call rather than moving on to the
        // next word.
        if (wrongCells(scene, words[i]).empty()) continue;
        if (selectWord(scene, i)) return true;
        why = "could not select the word at " + std::to_string(words[i].col) + "," +
              std::to_string(words[i].row);
        return false;
    }
    // Every word is right apart from a planted mistake, so there is nothing to tap.
    return false;
}
