#include "Autoplay.h"

#include "DesktopOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Events.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTouchId = 7;
// Frames the bot waits after a touch before it looks again, as a player would.
constexpr int kSettleFrames = 2;
constexpr int kSelectTries = 4;
constexpr double kSelectWaitSeconds = 2.0;
constexpr double kUnpacedSeconds = 10.0;
constexpr int kPacedFrameMicros = 16667;

lge::Vec2 worldCentre(const lge::Node* node) {
    const lge::Rect box = node->getWorldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

lge::Node* findNamed(lge::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (lge::Node* child : root->getChildren())
        if (lge::Node* found = findNamed(child, name)) return found;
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

}  // namespace

Autoplay::Autoplay(const Options& options) : options_(options) {}

PlayScene* Autoplay::findPlayScene() const {
    lge::Director* director = lge::Director::getInstance();
    if (director->isInTransition()) return nullptr;
    lge::Scene* scene = director->getRunningScene();
    if (!scene) return nullptr;
    for (lge::Node* child : scene->getChildren())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play;
    return nullptr;
}

void Autoplay::frames(int count) {
    for (int i = 0; i < count; ++i) {
        lge::Director::getInstance()->mainLoop(kFrame);
        ++frame_;
    }
}

void Autoplay::tap(const lge::Vec2& point) {
    lge::Director* director = lge::Director::getInstance();
    director->handleTouch(lge::TouchPhase::Began, kTouchId, point);
    frames(1);
    director->handleTouch(lge::TouchPhase::Ended, kTouchId, point);
    frames(kSettleFrames);
    ++stageTaps_;
    ++totalTaps_;
}

bool Autoplay::tapNamed(const std::string& name) {
    lge::Node* node = findNamed(lge::Director::getInstance()->getRunningScene(), name);
    auto* button = dynamic_cast<lge::Button*>(node);
    if (!node || !node->isVisibleInTree() || (button && !button->isEnabled())) return false;
    tap(worldCentre(node));
    return true;
}

bool Autoplay::selectWord(PlayScene* scene, size_t wordIndex) {
    const MapData word = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words[wordIndex];
    const std::vector<PlayScene::Cell> cells = scene->cellsOf(word);
    if (cells.empty()) return false;
    // The first cell; a second tap on it switches between the across and the down word, and
    // any other cell of the word is a last resort.
    std::vector<PlayScene::Cell> order(kSelectTries - 1, cells.front());
    for (size_t i = 1; i < cells.size(); ++i) order.push_back(cells[i]);
    for (const PlayScene::Cell& c : order) {
        const lge::Vec2 at = scene->convertToWorldSpace(scene->cellBoxes[c.x][c.y]->getPosition());
        tap(at);
        for (int f = 0; f < static_cast<int>(kSelectWaitSeconds / kFrame); ++f) {
            if (!popsRunning(scene) && scene->selectionOpen && scene->inputOpen) break;
            frames(1);
        }
        if (sameWord(scene->currentWord, word)) return true;
        if (!scene->selectionOpen) return false;
    }
    return false;
}

bool Autoplay::typeInto(PlayScene* scene, const std::vector<std::string>& answer, size_t at,
                        std::string& why) {
    const std::string wanted = at < answer.size() ? answer[at] : std::string();
    lge::Button* chosen = nullptr;
    if (options_.mistakes && !mistakeMade_) {
        const std::set<std::string> inAnswer(answer.begin(), answer.end());
        for (lge::Button* key : scene->letterKeys) {
            if (key && key->isEnabled() && !key->getTitleText().empty() &&
                !inAnswer.count(key->getTitleText())) {
                chosen = key;
                break;
            }
        }
        if (chosen) {
            mistakeMade_ = true;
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
    tap(worldCentre(chosen));
    return true;
}

bool Autoplay::act(PlayScene* scene, std::string& why) {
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

    // Keep on the selected word while it has wrong or empty cells.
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
        const PlayScene::Cell c = cells[wrong.front()];
        tap(scene->convertToWorldSpace(scene->cellBoxes[c.x][c.y]->getPosition()));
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

Autoplay::Outcome Autoplay::playStage(PlayScene* scene, std::string& why) {
    const uint64_t start = frame_;
    const uint64_t limit = start + static_cast<uint64_t>(options_.stageSeconds / kFrame);
    bool popupCounted = false;
    mistakeMade_ = false;
    mistakePending_ = false;
    while (frame_ < limit) {
        if (findPlayScene() != scene) {
            why = "the play scene went away";
            return Outcome::Failed;
        }
        if (scene->cleared) return Outcome::Cleared;
        bool acted = false;
        if (scene->reviewShown) {
            acted = tapNamed("ReviewNo");
        } else if (scene->failurePopupShown) {
            if (!popupCounted) ++failedChecks_;
            popupCounted = true;
            mistakePending_ = false;
            acted = tapNamed("FailureClose");
        } else if (scene->clueZoomShown) {
            acted = tapNamed("ClueZoomClose");
        } else if (!scene->tutorialStep2Done && scene->questionPanel) {
            tap(worldCentre(scene->questionPanel));
            acted = true;
        } else {
            popupCounted = false;
            std::string reason;
            acted = act(scene, reason);
            if (!reason.empty()) why = reason;
        }
        if (acted) {
        } else {
            frames(1);
        }
    }
    if (why.empty()) why = "not cleared in time";
    return Outcome::Failed;
}

int Autoplay::run(const std::function<void(const std::string&)>& print) {
    const auto waitForScene = [this](PlayScene* previous) -> PlayScene* {
        const uint64_t begin = frame_;
        const uint64_t limit = frame_ + static_cast<uint64_t>(options_.reachSeconds / kFrame);
        while (frame_ < limit && !lge::Director::getInstance()->isEnded()) {
            PlayScene* scene = findPlayScene();
            if (scene && scene != previous) return scene;
            frames(1);
            // The title waits for its loader thread, which runs in real time: past the usual
            // few seconds of splash and title, give it real time too.
            if (frame_ - begin > static_cast<uint64_t>(kUnpacedSeconds / kFrame))
                std::this_thread::sleep_for(std::chrono::microseconds(kPacedFrameMicros));
        }
        return nullptr;
    };

    PlayScene* scene = waitForScene(nullptr);
    for (int played = 0; played < options_.stages; ++played) {
        if (!scene) {
            lge::Scene* running = lge::Director::getInstance()->getRunningScene();
            std::string on = "nothing";
            if (running && !running->getChildren().empty())
                on = running->getChildren().front()->describe();
            print("stage ?: not reached (on " + on + ")");
            ++failed_;
            break;
        }
        stageTaps_ = 0;
        const uint64_t start = frame_;
        std::string why;
        const int stage = scene->stageNumber;
        const int words =
            static_cast<int>(AppMgr::sharedAppMgr()->getStageSolver()->stageData().words.size());
        const Outcome outcome = playStage(scene, why);
        const double seconds = static_cast<double>(frame_ - start) * kFrame;
        char line[256];
        if (outcome == Outcome::Cleared) {
            std::snprintf(line, sizeof(line), "stage %d: cleared, %d words, %d taps, %.1f s", stage,
                          words, stageTaps_, seconds);
            ++passed_;
        } else {
            std::snprintf(line, sizeof(line), "stage %d: failed after %d taps, %.1f s (%s)", stage,
                          stageTaps_, seconds, why.c_str());
            ++failed_;
        }
        print(line);
        if (outcome != Outcome::Cleared || played + 1 == options_.stages) break;

        // On to the next stage through the clear screen.
        bool pressed = false;
        const uint64_t limit = frame_ + static_cast<uint64_t>(options_.reachSeconds / kFrame);
        while (!pressed && frame_ < limit) {
            if (scene->reviewShown) {
                tapNamed("ReviewNo");
                continue;
            }
            pressed = scene->resultButtonsOn && tapNamed("ResultNext");
            if (!pressed) frames(1);
        }
        if (!pressed) break;
        scene = waitForScene(scene);
    }
    char last[64];
    std::snprintf(last, sizeof(last), "%d passed, %d failed", passed_, failed_);
    print(last);
    return failed_;
}

int runAutoplay(const DesktopOptions& options) {
    Autoplay::Options play;
    play.stages = options.autoplayStages;
    play.mistakes = options.autoplayMistakes;
    Autoplay bot(play);
    const int failed = bot.run([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    return failed == 0 ? 0 : 1;
}
