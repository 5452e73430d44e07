// Raw input of the play scene: touches on the board and the clue panel, the enlarged clue,
// the Back key and the per-frame poll of what the Java side reported.
#include <cmath>
#include <string>

#include "app/SkyFade.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Events.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"

namespace {

constexpr float kScreenWidth = 720;
constexpr float kScreenHeight = 1280;
constexpr float kTapDistance = 10;
constexpr float kPanelMargin = 25;

constexpr int kZoomZ = 200;
constexpr uint8_t kZoomDimAlpha = 220;
constexpr int kZoomPictureZ = 250;
constexpr int kZoomScrollZ = 270;
constexpr int kZoomLabelZ = 300;
constexpr float kZoomScrollWidth = 600;
constexpr float kZoomScrollHeight = 1040;
constexpr float kZoomBarWidth = 4;
constexpr float kZoomFontSize = 39;
constexpr float kZoomLineWidth = 570;
constexpr float kZoomLabelX = 20;
constexpr float kZoomTopPadding = 20;
constexpr float kZoomInnerPadding = 10;
constexpr float kZoomCloseX = 640;
constexpr float kZoomCloseY = 1210;
constexpr lge::Color3B kScrollColour{228, 248, 255};
constexpr float kMenuFadeTime = 0.3f;

}  // namespace

// While touchRecordOpen is false the previous start point is kept. The raw point serves the board
// search, the scaled one the tap test and the tutorial.
bool PlayScene::onTouchBegan(lge::Touch* touch) {
    if (touchRecordOpen) {
        const AppMgr* app = AppMgr::sharedAppMgr();
        touchStart = touch->getLocation();
        touchStartScaled = {touchStart.x * app->safeScaleX, touchStart.y * app->safeScaleY};
    }
    return true;
}

// The tutorial sees the touch first. A tap on the clue panel opens the zoom and returns, so the
// same touch cannot also select on the board. boardTap goes by where the touch began, and the tap
// test does not guard it.
void PlayScene::onTouchEnded(lge::Touch* touch) {
    const AppMgr* app = AppMgr::sharedAppMgr();
    const lge::Vec2 raw = touch->getLocation();
    const lge::Vec2 end(raw.x, raw.y * app->safeScaleY);
    const bool tap = touchStartScaled.distance(end) < kTapDistance;

    handleTutorialTouch(touchStartScaled, end, tap);

    if (questionPanel && tap && clueZoomOpen && !clueZoomShown) {
        const lge::Rect panel = questionPanel->getBoundingBox();
        const float bottom = panel.getMinY() * app->safeScaleY;
        const float top = panel.getMaxY() * app->safeScaleY;
        // The margin trims the lower edge alone: a scaled panel from 100 to 200 takes taps with y
        // above 125 and below 200.
        if (end.x > 0 && end.x < kScreenWidth && end.y > bottom + kPanelMargin && end.y < top) {
            openClueZoom();
            return;
        }
    }

    if (selectionOpen && tutorialStep2Done) boardTap();
}

// Edges are inclusive, and cell keeps its value on a miss. At a pitch of 72 the first two centres
// are x 36 and 108, and a point at 72 is 36 from both; the scan runs left to right, top row first,
// so the left cell wins if both hold letters.
bool PlayScene::cellAt(const lge::Vec2& point, Cell& cell) const {
    const float half = static_cast<float>(cellPitch() / 2);
    for (int y = 0; y < boardSize; ++y) {
        for (int x = 0; x < boardSize; ++x) {
            if (!hasSolution(x, y)) continue;
            const lge::Vec2 box = cellBoxes[x][y]->getPosition();
            const float bx = static_cast<float>(static_cast<int>(box.x));
            const float by = static_cast<float>(static_cast<int>(box.y));
            if (std::abs(point.x - bx) <= half && std::abs(point.y - by) <= half) {
                cell = {x, y};
                return true;
            }
        }
    }
    return false;
}

// Pops on the current word are stopped before the touch is looked up, so even one that misses the
// board brings its cells to rest. ClickSelectQ follows only when ClickSelectWord returns true.
bool PlayScene::boardTap() {
    const float rest = restingScale();
    const auto restCells = [this, rest] {
        for (const Cell& c : cellsOfCurrentWord()) {
            for (lge::Sprite* sprite :
                 {cellBoxes[c.x][c.y], cellHighlights[c.x][c.y], cellMarkers[c.x][c.y]}) {
                sprite->stopAllActions();
                sprite->setScale(rest);
            }
        }
    };
    restCells();
    Cell cell;
    if (!cellAt(touchStart, cell)) return false;
    if (solutionLabels[cell.x][cell.y]->getString().empty()) return false;
    restCells();
    touchedCell = cell;
    if (!ClickSelectWord()) return false;
    ClickSelectQ();
    return true;
}

// Each gate closed here is opened again in closeClueZoom, so the two must be changed together.
// Closing the gates also keeps a touch from opening a second zoom over the first.
void PlayScene::openClueZoom() {
    AppMgr* app = AppMgr::sharedAppMgr();
    setInputGates(false);
    touchRecordOpen = false;
    // Nothing else may open over the enlarged clue.
    pauseGateOpen = false;
    popupFree = false;
    clueZoomShown = true;
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(false);
    if (!tutorialFinished) endTutorial();
    JNIMgr::SendHideBarAd();
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();

    clueZoomDim =
        lge::ColorLayer::create(lge::Color4B(0, 0, 0, kZoomDimAlpha), kScreenWidth, kScreenHeight);
    // The inverse cancels the safe scale: at 0.8 the dim is stretched by 1.25, and 0.8 * 1.25 = 1.
    // The clue sits on a separate layer, so it is not stretched along with the dim.
    clueZoomDim->setScale(1 / app->safeScaleX, 1 / app->safeScaleY);
    addChild(clueZoomDim, kZoomZ);
    clueZoomLayer = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
    addChild(clueZoomLayer, kZoomZ);

    lge::Sprite* picture = lge::Sprite::create(pic::kQuestionZoomBackground);
    picture->setPosition(kScreenWidth / 2, kScreenHeight / 2);
    clueZoomLayer->addChild(picture, kZoomPictureZ);

    lge::ScrollView* scroll = lge::ScrollView::create({kZoomScrollWidth, kZoomScrollHeight});
    scroll->setDirection(lge::ScrollDirection::Vertical);
    scroll->setScrollBarWidth(kZoomBarWidth);
    scroll->setScrollBarPositionFromCorner({2, 2});
    scroll->setColor(kScrollColour);
    const lge::Size pictureSize = picture->getContentSize();
    scroll->setPosition((pictureSize.width - kZoomScrollWidth) / 2,
                        (pictureSize.height - kZoomScrollHeight) / 2);
    picture->addChild(scroll, kZoomScrollZ);

    lge::Label* label = lge::Label::createWithSystemFont(currentClue, "", kZoomFontSize);
    label->setColor(lge::Color3B::black());
    label->setAnchorPoint({0, 1});
    label->setMaxLineWidth(kZoomLineWidth);
    label->setAlignment(lge::TextHAlignment::Left, lge::TextVAlignment::Top);
    label->setName("ClueZoomText");
    // The wrapped height depends on the line width, so it is read after that is set.
    const float height = label->getContentSize().height;
    scroll->setInnerContainerSize({kZoomScrollWidth, height + kZoomInnerPadding});
    // The anchor is the top left corner, so y is the top of the text. A clue 300 high hangs at
    // 1040 - 20 = 1020; one 1500 high gets 1500 in a container of 1510, which leaves 10 above it.
    label->setPosition(kZoomLabelX,
                       height < kZoomScrollHeight ? kZoomScrollHeight - kZoomTopPadding : height);
    scroll->addChild(label, kZoomLabelZ);

    lge::Button* close = lge::Button::create(pic::kClose);
    close->setName("ClueZoomClose");
    close->setPosition(kZoomCloseX, kZoomCloseY);
    close->addClickEventListener([this](lge::Ref*) { closeClueZoom(); });
    clueZoomLayer->addChild(close, kZoomPictureZ);
}

// The flag makes a second call return at once. The pointers are cleared because removal may free
// the nodes.
void PlayScene::closeClueZoom() {
    if (!clueZoomShown) return;
    clueZoomShown = false;
    if (clueZoomDim) clueZoomDim->removeFromParent();
    if (clueZoomLayer) clueZoomLayer->removeFromParent();
    clueZoomDim = nullptr;
    clueZoomLayer = nullptr;
    setInputGates(true);
    touchRecordOpen = true;
    pauseGateOpen = true;
    popupFree = true;
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(true);
    JNIMgr::SendShowBarAd();
}

void PlayScene::goToMenu() {
    fadeThroughSky(LevelScene::createScene(), kMenuFadeTime);
}

// With popupFree false, Back acts on one popup, and the order of the tests decides which. The
// review prompt comes before the clear screen because closing it shows that screen, and the next
// Back then goes to the menu. If no flag matches, the key does nothing.
void PlayScene::onKeyReleased(lge::KeyCode key) {
    if (key != lge::KeyCode::Back || leaving) return;
    if (!popupFree) {
        if (giveUpPromptShown || retryPromptShown) {
            closeConfirmation();
        } else if (shopShown) {
            closeShop();
        } else if (reviewShown) {
            // As the prompt's "no".
            reviewShown = false;
            clearScreenShown = true;
            resultButtonsOn = true;
            if (reviewLayer) reviewLayer->removeFromParent();
            reviewLayer = nullptr;
        } else if (clearScreenShown) {
            AppMgr::sharedAppMgr()->resultNotice = false;
            // Set before the fade starts, so another Back during its 0.3 seconds is ignored.
            leaving = true;
            goToMenu();
        } else if (clueZoomShown) {
            closeClueZoom();
        } else if (failurePopupShown) {
            backFromFailurePopup();
        }
        return;
    }
    if (pauseShown && failureUnderPause) {
        returnToFailurePopup();
    } else if (pauseShown) {
        resumeFromPause();
    } else {
        Pause();
    }
}

void PlayScene::update(float) {
    AppMgr* app = AppMgr::sharedAppMgr();
    AppMgr& notices = *AppMgr::sharedAppMgr();
    if (app->purchaseDone) refreshCoinsAfterPurchase();
    // Both flags must be up, and both are lowered together, so one report enables the button once.
    // A flag that arrives alone is left up here until the other joins it.
    if (app->reenableAdButton && notices.adButtonAllowed) {
        app->reenableAdButton = false;
        notices.adButtonAllowed = false;
        if (adHintButton) adHintButton->setEnabled(true);
        adHintOpen = true;
    }
    if (notices.continueAdClosed && notices.failurePopupOpen) {
        notices.continueAdClosed = false;
        notices.failurePopupOpen = false;
        if (continueButton) continueButton->setEnabled(true);
    }
}

// These four gates move together. Touch recording, pausing and popups have flags of their own,
// which callers such as openClueZoom set separately.
void PlayScene::setInputGates(bool open) {
    inputOpen = open;
    selectionOpen = open;
    clueZoomOpen = open;
    shopGateOpen = open;
}
