// The tour bot's waits, taps and board filling.
#include "TourBot.h"

#include "BoardPlayer.h"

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

// Turns tour commands into director input and counted frames. Waiting goes through frame(), whose
// counter frame_ is the clock for the limits in runUntil and play, so they measure game time.
// Named taps search the running scene and touch the middle of the node found. play leaves the
// typing to board_, which taps and waits through the callbacks given in the constructor, so its
// frames count too.
constexpr int kTouchId = 3;
// Frames between a touch and the next look at the screen, as a player would take.
constexpr int kSettleFrames = 2;

// Searches depth first, parents before children, so the first match in tree order wins when names
// repeat. A null root, as with no running scene, gives null.
lge::Node* findIn(lge::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (lge::Node* child : root->getChildren())
        if (lge::Node* found = findIn(child, name)) return found;
    return nullptr;
}

}  // namespace

// The callbacks capture this, so a copied or moved bot would still drive the old one.
TourBot::TourBot()
    : board_(BoardPlayer::Driver{[this](const lge::Vec2& point) { tap(point); },
                                 [this](const std::function<bool()>& condition, double maxSeconds) {
                                     runUntil(condition, maxSeconds);
                                 }}) {}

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
    // Adding 0.5 rounds to the nearest frame: 0.8 s gives 48 frames even if the division lands
    // just under 48.
    frames(static_cast<int>(seconds / kFrame + 0.5));
}

bool TourBot::runUntil(const std::function<bool()>& condition, double maxSeconds) {
    const uint64_t limit = frame_ + static_cast<uint64_t>(maxSeconds / kFrame);
    while (frame_ < limit) {
        // An ended director stops the wait with false before the condition is looked at.
        if (lge::Director::getInstance()->isEnded()) return false;
        if (condition()) return true;
        frame();
    }
    // The loop tests before each frame, so the outcome of the last one is checked here.
    return condition();
}

void TourBot::tap(const lge::Vec2& designPoint) {
    lge::Director* director = lge::Director::getInstance();
    director->handleTouch(lge::TouchPhase::Began, kTouchId, designPoint);
    // The press is held for one frame; with the settling frames a tap takes three.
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
    tap(BoardPlayer::middleOf(node));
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

bool TourBot::play(PlayScene* scene, const std::function<bool()>& stop, double maxSeconds,
                   std::string& why) {
    const uint64_t limit = frame_ + static_cast<uint64_t>(maxSeconds / kFrame);
    while (frame_ < limit) {
        // Checked before stop and act, which may read the scene: once it is no longer the one on
        // screen, the pointer must not be used.
        if (playScene() != scene) {
            why = "the play scene went away";
            return false;
        }
        if (stop()) return true;
        std::string reason;
        // When act returns false, a frame is run here so that the game and the time limit still
        // move on.
        if (!board_.act(scene, reason)) frame();
        if (!reason.empty()) why = reason;
    }
    if (why.empty()) why = "not done in time";
    return false;
}
