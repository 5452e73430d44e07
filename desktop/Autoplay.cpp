// The autoplay bot's run: from the launch through each stage's board and popups.
#include "Autoplay.h"

#include "BoardPlayer.h"
#include "ClearScreenWatch.h"

#include "DesktopOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>

#include "consent/AgreeLayer.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Events.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"
#include "play/PlayScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTouchId = 7;
// Frames the bot waits after a touch before it looks again, as a player would.
constexpr int kSettleFrames = 2;
constexpr double kUnpacedSeconds = 10.0;
// A player reads a popup before closing it, and looks at the clear screen a moment once its
// buttons have grown in (a screenshot of either is taken in that time).
constexpr uint64_t kReadPopupFrames = 45;
constexpr int kLookAtClearFrames = 30;
constexpr int kPacedFrameMicros = 16667;

// Searches depth first, a node before its children, so the first match in child order wins when
// names repeat. A null root gives null, which covers a Director with no running scene.
lge::Node* findNamed(lge::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (lge::Node* child : root->getChildren())
        if (lge::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

Autoplay::Autoplay(const Options& options)
    : options_(options),
      board_(BoardPlayer::Driver{
          [this](const lge::Vec2& point) { tap(point); },
          [this](const std::function<bool()>& condition, double maxSeconds) {
              for (int f = 0; f < static_cast<int>(maxSeconds / kFrame) && !condition(); ++f)
                  frames(1);
          }}),
      menu_(MenuPlayer::Driver{
          [this](const lge::Vec2& point) { tap(point); },
          [this](const lge::Vec2& from, const lge::Vec2& to) { drag(from, to); }}) {}

// Looks only at direct children of the running scene. During a transition the answer is null, so
// playStage takes the start of one as the scene having gone.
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
    for (int i = 0; i < count && !stopped_; ++i) {
        lge::Director::getInstance()->mainLoop(kFrame);
        ++frame_;
        if (options_.afterFrame && !options_.afterFrame()) stopped_ = true;
    }
}

// Began and Ended fall in different frames, and the settling frames follow, so a tap moves frame_
// on by three. Taps on popups are counted too.
void Autoplay::tap(const lge::Vec2& point) {
    lge::Director* director = lge::Director::getInstance();
    director->handleTouch(lge::TouchPhase::Began, kTouchId, point);
    frames(1);
    director->handleTouch(lge::TouchPhase::Ended, kTouchId, point);
    frames(kSettleFrames);
    ++stageTaps_;
    ++totalTaps_;
}

void Autoplay::drag(const lge::Vec2& from, const lge::Vec2& to) {
    constexpr int kSteps = 8;
    lge::Director* director = lge::Director::getInstance();
    director->handleTouch(lge::TouchPhase::Began, kTouchId, from);
    frames(1);
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        director->handleTouch(lge::TouchPhase::Moved, kTouchId, from + (to - from) * t);
        frames(1);
    }
    director->handleTouch(lge::TouchPhase::Ended, kTouchId, to);
    frames(kSettleFrames);
}

PlayScene* Autoplay::reachStage(PlayScene* previous) {
    const uint64_t begin = frame_;
    const uint64_t limit = frame_ + static_cast<uint64_t>(options_.reachSeconds / kFrame);
    bool throughMenu = false;
    while (frame_ < limit && !stopped_ && !lge::Director::getInstance()->isEnded()) {
        PlayScene* scene = findPlayScene();
        // Once the menu has been on screen the old play scene is gone, and a new one may well
        // sit at its address.
        if (scene && (scene != previous || throughMenu)) {
            if (throughMenu) ++menuStarts_;
            return scene;
        }
        if (acceptAgreement()) continue;
        LevelScene* menu = MenuPlayer::menuScene();
        if (menu) throughMenu = true;
        if (menu && menu_.act(menu)) continue;
        frames(1);
        // The title waits for its loader thread, which runs in real time: past the usual
        // few seconds of splash and title, give it real time too (a window keeps real
        // time anyway).
        if (!options_.afterFrame &&
            frame_ - begin > static_cast<uint64_t>(kUnpacedSeconds / kFrame))
            std::this_thread::sleep_for(std::chrono::microseconds(kPacedFrameMicros));
    }
    return nullptr;
}

bool Autoplay::acceptAgreement() {
    // A Korean device opens on the terms agreement: tick both rows and agree, as a player.
    auto* agreement = dynamic_cast<AgreeLayer*>(
        findNamed(lge::Director::getInstance()->getRunningScene(), "AgreeLayer"));
    if (!agreement) return false;
    if (!agreement->serviceChecked) return tapNamed("AgreeServiceTap");
    if (!agreement->privacyChecked) return tapNamed("AgreePrivacyTap");
    return tapNamed("AgreeOk");
}

// The enabled check applies to buttons only; a named node of another kind just has to be visible.
// A false return has run no frame.
bool Autoplay::tapNamed(const std::string& name) {
    lge::Node* node = findNamed(lge::Director::getInstance()->getRunningScene(), name);
    auto* button = dynamic_cast<lge::Button*>(node);
    if (!node || !node->isVisibleInTree() || (button && !button->isEnabled())) return false;
    tap(BoardPlayer::middleOf(node));
    return true;
}

bool Autoplay::waitFor(const std::function<bool()>& condition) {
    const uint64_t limit = frame_ + static_cast<uint64_t>(options_.reachSeconds / kFrame);
    while (!condition()) {
        if (frame_ >= limit) return false;
        frames(1);
    }
    return true;
}

bool Autoplay::openAndClose(const std::string& open, const bool& shown, const std::string& close) {
    return tapNamed(open) && waitFor([&] { return shown; }) &&
           waitFor([&] { return tapNamed(close); }) && waitFor([&] { return !shown; });
}

bool Autoplay::takeDetour(PlayScene* scene, int played) {
    auto due = [&](int every, const char* name) {
        return every > 0 && played % every == 0 && !detoursDone_.count(name);
    };
    if (due(options_.pauseEvery, "pause")) {
        detoursDone_.insert("pause");
        if (openAndClose("Pause", scene->pauseShown, "PauseContinue")) ++pauses_;
        return true;
    }
    if (due(options_.shopEvery, "shop")) {
        detoursDone_.insert("shop");
        if (openAndClose("CoinPlus", scene->shopShown, "ShopClose")) ++shopVisits_;
        return true;
    }
    if (due(options_.hintEvery, "hint")) {
        detoursDone_.insert("hint");
        if (tapNamed("Hint")) {
            ++hints_;
            frames(kSettleFrames);
        }
        return true;
    }
    return false;
}

Autoplay::Outcome Autoplay::playStage(PlayScene* scene, std::string& why) {
    const uint64_t start = frame_;
    detoursDone_.clear();
    const uint64_t limit = start + static_cast<uint64_t>(options_.stageSeconds / kFrame);
    bool popupCounted = false;
    uint64_t popupSince = 0;  // frame the popup on screen was first seen; 0: none
    board_.reset();
    if (options_.mistakes) board_.armMistake();
    while (frame_ < limit && !stopped_) {
        if (findPlayScene() != scene) {
            why = "the play scene went away";
            return Outcome::Failed;
        }
        if (scene->cleared) return Outcome::Cleared;
        const bool popup = scene->reviewShown || scene->failurePopupShown || scene->clueZoomShown;
        if (!popup) popupSince = 0;
        if (popup && popupSince == 0) popupSince = frame_;
        if (popup && frame_ - popupSince < kReadPopupFrames) {
            frames(1);
            continue;
        }
        bool acted = false;
        if (scene->reviewShown) {
            acted = tapNamed("ReviewNo");
        } else if (scene->failurePopupShown) {
            if (!popupCounted) ++failedChecks_;
            popupCounted = true;
            board_.forgetMistake();
            acted = tapNamed("FailureClose");
        } else if (scene->clueZoomShown) {
            acted = tapNamed("ClueZoomClose");
        } else if (!scene->tutorialStep2Done && scene->questionPanel) {
            tap(BoardPlayer::middleOf(scene->questionPanel));
            acted = true;
        } else if (scene->shopShown) {
            acted = tapNamed("ShopClose");  // a hint without the coins for it opens the shop
        } else if (scene->pauseShown) {
            acted = tapNamed("PauseContinue");
        } else if (scene->inputOpen && !scene->boardFull && !BoardPlayer::popsRunning(scene) &&
                   takeDetour(scene, played_)) {
            acted = true;
        } else {
            popupCounted = false;
            std::string reason;
            acted = board_.act(scene, reason);
            if (!reason.empty()) why = reason;
        }
        // An action already spent its frames; with nothing to do, let one pass.
        if (!acted) frames(1);
    }
    if (why.empty()) why = "not cleared in time";
    return Outcome::Failed;
}

int Autoplay::run(const std::function<void(const std::string&)>& print) {
    PlayScene* scene = reachStage(nullptr);
    for (int played = 0; played < options_.stages && !stopped_; ++played) {
        if (!scene) {
            if (stopped_) break;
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
        if (menuStarts_ > menuStartsPrinted_) {
            menuStartsPrinted_ = menuStarts_;
            print("menu: stage " + std::to_string(stage) + " tapped in the stage list");
        }
        const int words =
            static_cast<int>(AppMgr::sharedAppMgr()->getStageSolver()->stageData().words.size());
        const Outcome outcome = playStage(scene, why);
        if (stopped_) break;  // the window was closed: no verdict on this stage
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
        played_ = played + 1;
        if (options_.afterStage) options_.afterStage(played_);
        if (outcome != Outcome::Cleared) break;
        // The clear screen is watched until it has grown in, after the last stage too: the
        // run ends on it.
        if (!watchClearScreen(scene) || played + 1 == options_.stages ||
            stage >= StageSolver::kStageCount)
            break;

        // On to the next stage through the clear screen, every few stages by the menu.
        const bool viaMenu = options_.menuEvery > 0 && (played + 1) % options_.menuEvery == 0;
        const bool pressed =
            waitFor([&] { return tapNamed(viaMenu ? "ResultMenu" : "ResultNext"); });
        if (!pressed) break;
        // Held until the next scene is there: a new scene made in the memory of the old one
        // would look like the old one still on screen.
        const lge::Ptr<PlayScene> leaving(scene);
        scene = reachStage(scene);
    }
    char last[64];
    std::snprintf(last, sizeof(last), "%d passed, %d failed%s", passed_, failed_,
                  stopped_ ? " (stopped)" : "");
    print(last);
    return failed_;
}

bool Autoplay::watchClearScreen(PlayScene* scene) {
    // The review prompt may stand on the clear screen; it is read and answered first.
    uint64_t reviewSince = 0;
    const bool settled = waitFor([&] {
        if (scene->reviewShown) {
            if (reviewSince == 0) reviewSince = frame_;
            if (frame_ - reviewSince >= kReadPopupFrames) tapNamed("ReviewNo");
            return false;
        }
        return scene->resultButtonsOn && clearScreenSettled(*scene);
    });
    if (settled) frames(kLookAtClearFrames);
    return settled && !stopped_;
}

int runAutoplay(const DesktopOptions& options, std::function<bool()> afterFrame) {
    Autoplay::Options play;
    play.stages = options.autoplayStages;
    play.mistakes = options.autoplayMistakes;
    play.afterFrame = std::move(afterFrame);
    Autoplay bot(play);
    const int failed = bot.run([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    return failed == 0 ? 0 : 1;
}
