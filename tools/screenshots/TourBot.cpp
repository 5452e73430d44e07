#include "TourBot.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "SdlWindowHost.h"
#include "app/UThread.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayScene.h"

namespace {

constexpr int kTouchId = 3;
// Frames between a touch and the next look at the screen, as a player would take.
constexpr int kSettleFrames = 2;
constexpr int kSelectTries = 4;
constexpr double kSelectWaitSeconds = 2.0;

lge::Vec2 middleOf(const lge::Node* node) {
    const lge::Rect box = node->getWorldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

lge::Node* findIn(lge::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (lge::Node* child : root->getChildren())
        if (lge::Node* found = findIn(child, name)) return found;
    return nullptr;
}

std::vector<std::string> answerLetters(int wordKey) {
    const StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    const auto word = solver->wordByKey.find(wordKey);
    std::vector<std::string> letters;
    if (word == solver->wordByKey.end()) return letters;
    for (uint32_t cp : utf8::decode(word->second)) letters.push_back(utf8::encode(cp));
    return letters;
}

bool sameWord(const PlayScene::CurrentWord& current, const MapData& word) {
    return current.startX == word.col && current.startY == word.row && current.dir == word.dir &&
           current.len == word.len && current.wordKey == word.wordKey;
}

bool popsRunning(const PlayScene* scene) {
    return scene->pendingPops > 0 || scene->pendingClickPops > 0;
}

lge::Vec2 cellPoint(const PlayScene* scene, const PlayScene::Cell& c) {
    return scene->convertToWorldSpace(scene->cellBoxes[c.x][c.y]->getPosition());
}

}  // namespace

void TourBot::frame() {
    if (UThread::runningCount() > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    lge::Director::getInstance()->mainLoop(kFrame);
    ++frame_;
}

void TourBot::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void TourBot::runFor(double seconds) {
    frames(static_cast<int>(seconds / kFrame + 0.5));
}

bool TourBot::runUntil(const std::function<bool()>& condition, double maxSeconds) {
    const uint64_t limit = frame_ + static_cast<uint64_t>(maxSeconds / kFrame);
    while (frame_ < limit) {
        if (lge::Director::getInstance()->isEnded()) return false;
        if (condition()) return true;
        frame();
    }
    return condition();
}

void TourBot::tap(const lge::Vec2& designPoint) {
    lge::Director* director = lge::Director::getInstance();
    director->handleTouch(lge::TouchPhase::Began, kTouchId, designPoint);
    frame();
    director->handleTouch(lge::TouchPhase::Ended, kTouchId, designPoint);
    frames(kSettleFrames);
}

lge::Node* TourBot::findNamed(const std::string& name) {
    return findIn(lge::Director::getInstance()->getRunningScene(), name);
}

bool TourBot::tapNamed(const std::string& name) {
    lge::Node* node = findNamed(name);
    auto* button = dynamic_cast<lge::Button*>(node);
    if (!node || !node->isVisibleInTree() || (button && !button->isEnabled())) return false;
    tap(middleOf(node));
    return true;
}

void TourBot::pressBack() {
    lge::Director* director = lge::Director::getInstance();
    director->handleKey(lge::KeyCode::Back, true);
    frame();
    director->handleKey(lge::KeyCode::Back, false);
    frames(kSettleFrames);
}

std::string TourBot::settledSceneName() {
    lge::Director* director = lge::Director::getInstance();
    if (director->isInTransition() || !director->getRunningScene()) return std::string();
    return SdlWindowHost::sceneName(director->getRunningScene());
}

PlayScene* TourBot::playScene() {
    lge::Director* director = lge::Director::getInstance();
    if (director->isInTransition() || !director->getRunningScene()) return nullptr;
    for (lge::Node* child : director->getRunningScene()->getChildren())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play;
    return nullptr;
}

int TourBot::wordsDone(const PlayScene* scene) {
    int done = 0;
    for (const MapData& word : AppMgr::sharedAppMgr()->getStageSolver()->stageData().words) {
        const std::vector<std::string> answer = answerLetters(word.wordKey);
        const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
        bool right = !cells.empty() && cells.size() == answer.size();
        for (size_t i = 0; right && i < cells.size(); ++i)
            right = scene->letterLabels[cells[i].x][cells[i].y]->getString() == answer[i];
        if (right) ++done;
    }
    return done;
}

bool TourBot::selectWord(PlayScene* scene, size_t wordIndex) {
    const MapData word = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words[wordIndex];
    const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
    if (cells.empty()) return false;
    // The first cell; a second tap on it switches between the across and the down word, and
    // any other cell of the word is a last resort.
    std::vector<PlayScene::Cell> order(kSelectTries - 1, cells.front());
    for (size_t i = 1; i < cells.size(); ++i) order.push_back(cells[i]);
    for (const PlayScene::Cell& c : order) {
        tap(cellPoint(scene, c));
        runUntil([&] { return !popsRunning(scene) && scene->selectionOpen && scene->inputOpen; },
                 kSelectWaitSeconds);
        if (sameWord(scene->currentWord, word)) return true;
        if (!scene->selectionOpen) return false;
    }
    return false;
}

bool TourBot::typeInto(PlayScene* scene, const std::vector<std::string>& answer, size_t at,
                       std::string& why) {
    const std::string wanted = at < answer.size() ? answer[at] : std::string();
    lge::Button* chosen = nullptr;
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
    tap(middleOf(chosen));
    return true;
}

bool TourBot::act(PlayScene* scene, std::string& why) {
    if (scene->boardFull || popsRunning(scene) || !scene->inputOpen) return false;
    const std::vector<MapData> words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    const auto wrongCells = [&](const MapData& word) {
        std::vector<size_t> wrong;
        const std::vector<std::string> answer = answerLetters(word.wordKey);
        const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
        for (size_t i = 0; i < cells.size() && i < answer.size(); ++i) {
            const PlayScene::Cell& c = cells[i];
            if (mistakePending_ && c.x == mistakeX_ && c.y == mistakeY_) continue;
            if (scene->letterLabels[c.x][c.y]->getString() != answer[i]) wrong.push_back(i);
        }
        return wrong;
    };

    // Stay on the selected word while it has wrong or empty cells.
    for (const MapData& word : words) {
        if (!sameWord(scene->currentWord, word)) continue;
        const std::vector<size_t> wrong = wrongCells(word);
        if (wrong.empty()) break;
        const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
        size_t at = cells.size();
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].x == scene->cursorX && cells[i].y == scene->cursorY) at = i;
        if (std::find(wrong.begin(), wrong.end(), at) != wrong.end())
            return typeInto(scene, answerLetters(word.wordKey), at, why);
        // The cursor cell is right: move the cursor to the first cell still to do.
        if (!scene->selectionOpen) return false;
        tap(cellPoint(scene, cells[wrong.front()]));
        return true;
    }

    if (!scene->selectionOpen) return false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (wrongCells(words[i]).empty()) continue;
        if (selectWord(scene, i)) return true;
        why = "could not select the word at " + std::to_string(words[i].col) + "," +
              std::to_string(words[i].row);
        return false;
    }
    return false;
}

bool TourBot::play(PlayScene* scene, const std::function<bool()>& stop, double maxSeconds,
                   std::string& why) {
    const uint64_t limit = frame_ + static_cast<uint64_t>(maxSeconds / kFrame);
    while (frame_ < limit) {
        if (playScene() != scene) {
            why = "the play scene went away";
            return false;
        }
        if (stop()) return true;
        std::string reason;
        if (!act(scene, reason)) frame();
        if (!reason.empty()) why = reason;
    }
    if (why.empty()) why = "not done in time";
    return false;
}
