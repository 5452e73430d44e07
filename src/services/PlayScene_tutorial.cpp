// The guided start of a new player's first stage: everything but the clue panel is dark and a
// pointer shows where to touch, until a tap on the panel opens the enlarged clue.
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/SkeletonNode.h"
#include "engine/ui/Sprite.h"
#include "play/PlayLayout.h"
#include "play/PlayScene.h"

using namespace layout;
using namespace layout::tutorialLayer;

namespace {

// Leads a new player through two touches on the clue panel. Tutorial darkens the screen around a
// hole and shows a first pointer, with the board's input closed. handleTutorialTouch moves from
// step one to step two and reopens the input. endTutorial removes the layers and saves that the
// tutorial is over.
constexpr int kLinePointerTag = 0;
constexpr int kTouchPointerTag = 1;
constexpr const char* kMask = "ingame/ingame_img_tutorialmask.webp";
constexpr const char* kTutorialJson = "spine/tutorial.json";
constexpr const char* kTutorialAtlas = "spine/tutorial.atlas";

lge::SkeletonNode* makePointer(const char* animation, int z, int tag, lge::Node* parent) {
    lge::SkeletonNode* pointer =
        lge::SkeletonNode::createWithJsonFile(kTutorialJson, kTutorialAtlas, 1.0f);
    pointer->setAnimation(0, animation, true);
    pointer->setTag(tag);
    pointer->setName(animation);
    pointer->setAnchorPoint({0.5f, 0.5f});
    pointer->setPosition(kPointerAt);
    parent->addChild(pointer, z);
    return pointer;
}

}  // namespace

void PlayScene::Tutorial() {
    tutorialStep1Done = false;
    tutorialStep2Done = false;
    tutorialFinished = false;

    tutorialDark = makeScreenDim(kDarkAlpha);
    tutorialClear = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
    tutorialPointer =
        lge::ColorLayer::create(lge::Color4B(255, 255, 255, 0), kScreenWidth, kScreenHeight);
    tutorialPointer->setName("TutorialPointer");
    addChild(tutorialPointer, kPointerLayerZ);

    lge::Sprite* stencil = lge::Sprite::create(kMask);
    stencil->setPosition(kMaskAt);
    tutorialMask = lge::ClippingNode::create(stencil);
    // Inverted, the mask draws its children outside the stencil, so the dark layer leaves a hole
    // at kMaskAt.
    tutorialMask->setName("TutorialMask");
    tutorialMask->setInverted(true);
    tutorialMask->setAlphaThreshold(1.0f);
    addChild(tutorialMask, kZ);

    makePointer("line", kLinePointerZ, kLinePointerTag, tutorialPointer);
    tutorialMask->addChild(tutorialDark);
    tutorialMask->addChild(tutorialClear);

    pauseGateOpen = false;
    adHintOpen = false;
    setInputGates(false);
}

// Returns true only when this touch completed a step. Once step two is done, or while there is no
// panel or clue, it ignores the touch.
bool PlayScene::handleTutorialTouch(const lge::Vec2& start, const lge::Vec2& end, bool tap) {
    if (tutorialStep2Done || !questionPanel || currentClue.empty()) return false;
    const float sy = AppMgr::sharedAppMgr()->safeScaleY;
    const lge::Rect panel = questionPanel->getBoundingBox();
    // The panel's bounds are scaled by safeScaleY before comparing: with 0.9, a panel from 800 to
    // 1000 takes touches between 720 and 900. Horizontally the whole screen width counts.
    const auto onPanel = [&](const lge::Vec2& p) {
        return p.x > 0 && p.x < kScreenWidth && p.y > panel.getMinY() * sy &&
               p.y < panel.getMaxY() * sy;
    };
    // The second step is judged on the state before this touch, so one touch is one step.
    if (tutorialStep1Done) {
        // Step two needs a tap that ends on the panel; step one accepts any touch that starts
        // there.
        if (!tap || !onPanel(end)) return false;
        tutorialStep2Done = true;
        pauseGateOpen = true;
        adHintOpen = true;
        setInputGates(true);
        return true;
    }
    if (!onPanel(start)) return false;
    tutorialStep1Done = true;
    // Only the children go, as the layer itself carries the next pointer.
    if (tutorialPointer) tutorialPointer->removeAllChildren();
    if (tutorialClear) tutorialClear->removeAllChildren();
    if (tutorialPointer) makePointer("touch", kTouchPointerZ, kTouchPointerTag, tutorialPointer);
    return true;
}

void PlayScene::endTutorial() {
    AppMgr* app = AppMgr::sharedAppMgr();
    tutorialFinished = true;
    // Marking both steps done makes handleTutorialTouch ignore later touches, even if the tutorial
    // ends early.
    tutorialStep1Done = true;
    tutorialStep2Done = true;
    for (lge::Node* node :
         {static_cast<lge::Node*>(tutorialPointer), static_cast<lge::Node*>(tutorialMask)})
        if (node) node->removeFromParent();
    tutorialPointer = nullptr;
    tutorialMask = nullptr;
    // The dark and clear layers were children of the mask and left with it, so only their pointers
    // need clearing.
    tutorialDark = nullptr;
    tutorialClear = nullptr;
    // Set before the save below, so that the save can include it.
    app->tutorial = true;
    app->getStageSolver()->saveIngameData_json();
}
