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
#include "play/PlayColors.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"

using namespace layout;

// Turns touches, the Back key and flags set elsewhere into actions of the play scene. A touch is
// stored when it begins, if recording is open, and judged when it ends: the tutorial sees it
// first, then a tap on the clue panel may open the enlarged clue, and otherwise the start point
// goes to the word selection. Two kinds of lock guard this: gate flags that are switched by hand,
// and acceptsInput(), which works out from the scene's state whether a panel, a check or a pop
// forbids input. The enlarged clue shuts the gates when it opens and must reopen them when it
// closes.
bool PlayScene::onTouchBegan(lge::Touch* touch) {
    if (touchRecordOpen) {
        const AppMgr* app = AppMgr::sharedAppMgr();
        touchStart = touch->getLocation();
        touchStartScaled = {touchStart.x * app->safeScaleX, touchStart.y * app->safeScaleY};
    }
    return true;
}

// Only a touch that moved less than kTapDistance can open the clue. The board has no such test: a
// drag still selects the cell where it began, because boardTap() works from touchStart.
void PlayScene::onTouchEnded(lge::Touch* touch) {
    const AppMgr* app = AppMgr::sharedAppMgr();
    const lge::Vec2 raw = touch->getLocation();
    const lge::Vec2 end(raw.x, raw.y * app->safeScaleY);
    const bool tap = touchStartScaled.distance(end) < kTapDistance;

    // This comes before the gate checks, so the tutorial also gets touches that the panel and the
    // board refuse.
    handleTutorialTouch(touchStartScaled, end, tap);

    if (questionPanel && tap && clueZoomOpen && acceptsInput()) {
        const lge::Rect panel = questionPanel->getBoundingBox();
        const float bottom = panel.getMinY() * app->safeScaleY;
        const float top = panel.getMaxY() * app->safeScaleY;
        if (end.x > 0 && end.x < kScreenWidth && end.y > bottom + kCluePanelMargin && end.y < top) {
            openClueZoom();
            return;
        }
    }

    if (selectionOpen && acceptsInput()) boardTap();
}

// Finds the cell whose square around the box centre holds the point; cells without a solution
// letter are skipped. Both edges count as inside, so on a shared edge the cell scanned first wins:
// with a pitch of 60 and boxes at x 100 and 160, a point at x 130 is 30 from both and goes to the
// lower column.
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

bool PlayScene::boardTap() {
    restSelectedCells();
    Cell cell;
    if (!cellAt(touchStart, cell)) return false;
    return selectCell(cell);
}

// Stops any scaling of the selected word and puts its cells back to resting size. The steps that
// lower the pop counters run on the cell boxes, so calling this in mid-pop would leave a counter
// raised and acceptsInput() false. Check acceptsInput() before coming here.
void PlayScene::restSelectedCells() {
    const float rest = restingScale();
    for (const Cell& c : cellsOfCurrentWord()) {
        for (lge::Sprite* sprite :
             {cellBoxes[c.x][c.y], cellHighlights[c.x][c.y], cellMarkers[c.x][c.y]}) {
            sprite->stopAllActions();
            sprite->setScale(rest);
        }
    }
}

// Returns false if the cell is off the board, has no solution letter or lies in no word that is
// still open. The board check comes first because the coordinates index the label arrays.
bool PlayScene::selectCell(const Cell& cell) {
    if (!onBoard(cell.x, cell.y) || !solutionLabels[cell.x][cell.y] ||
        solutionLabels[cell.x][cell.y]->getString().empty())
        return false;
    restSelectedCells();
    // ClickSelectWord() reads touchedCell and leaves its choice in clickedWord and clickNeedsPop,
    // which ClickSelectQ() then uses, so these three steps must stay in this order.
    touchedCell = cell;
    if (!ClickSelectWord()) return false;
    ClickSelectQ();
    return true;
}

void PlayScene::openClueZoom() {
    AppMgr* app = AppMgr::sharedAppMgr();
    setInputGates(false);
    touchRecordOpen = false;
    // Nothing else may open over the enlarged clue.
    pauseGateOpen = false;
    // While this is false, onBackKey() closes the popup on show instead of opening the pause.
    popupFree = false;
    clueZoomShown = true;
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(false);
    if (!tutorialFinished) endTutorial();
    JNIMgr::SendHideBarAd();
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_popup();

    clueZoomDim = makeScreenDim(clueZoom::kDimAlpha);
    addChild(clueZoomDim, clueZoom::kZ);
    clueZoomLayer = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
    addChild(clueZoomLayer, clueZoom::kZ);

    lge::Sprite* picture = lge::Sprite::create(pic::kQuestionZoomBackground);
    picture->setPosition(kScreenWidth / 2, kScreenHeight / 2);
    clueZoomLayer->addChild(picture, clueZoom::kPictureZ);

    lge::ScrollView* scroll =
        lge::ScrollView::create({clueZoom::kScrollWidth, clueZoom::kScrollHeight});
    scroll->setDirection(lge::ScrollDirection::Vertical);
    scroll->setScrollBarWidth(clueZoom::kBarWidth);
    scroll->setScrollBarPositionFromCorner({2, 2});
    scroll->setColor(color::kClueBackground);
    const lge::Size pictureSize = picture->getContentSize();
    scroll->setPosition((pictureSize.width - clueZoom::kScrollWidth) / 2,
                        (pictureSize.height - clueZoom::kScrollHeight) / 2);
    picture->addChild(scroll, clueZoom::kScrollZ);

    lge::Label* label = lge::Label::createWithSystemFont(currentClue, "", clueZoom::kFontSize);
    label->setColor(lge::Color3B::black());
    label->setAnchorPoint({0, 1});
    // The width must be set before the height is read below, since the height depends on how the
    // text wraps.
    label->setMaxLineWidth(clueZoom::kLineWidth);
    label->setAlignment(lge::TextHAlignment::Left, lge::TextVAlignment::Top);
    label->setName("ClueZoomText");
    const float height = label->getContentSize().height;
    scroll->setInnerContainerSize({clueZoom::kScrollWidth, height + clueZoom::kInnerPadding});
    // The label hangs from its top left corner. A short clue is pinned just under the top of the
    // view; a longer one starts at its own height, so with a height of 500 and an inner padding of
    // 40 the container is 540 high and the text begins 40 below its top.
    label->setPosition(clueZoom::kLabelX, height < clueZoom::kScrollHeight
                                              ? clueZoom::kScrollHeight - clueZoom::kTopPadding
                                              : height);
    scroll->addChild(label, clueZoom::kLabelZ);

    lge::Button* close = lge::Button::create(pic::kClose);
    close->setName("ClueZoomClose");
    close->setPosition(clueZoom::kCloseAt);
    close->addClickEventListener([this](lge::Ref*) { closeClueZoom(); });
    clueZoomLayer->addChild(close, clueZoom::kPictureZ);
}

// Undoes what openClueZoom() switched off; a flag added there needs its counterpart here. The
// first test makes a second call harmless to the gates, which another popup may have shut by then.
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
    fadeThroughSky(LevelScene::createScene(), kLeaveFadeTime);
}

void PlayScene::onBackKey() {
    if (leaving) return;
    // One press closes one thing, the first match in this order. If no flag matches, the press is
    // swallowed.
    if (!popupFree) {
        if (giveUpPromptShown || retryPromptShown) {
            closeConfirmation();
        } else if (shopShown) {
            closeShop();
        } else if (reviewShown) {
            // As the prompt's "no".
            reviewShown = false;
            // The clear screen takes over from the review prompt, so the next Back press goes to
            // the menu.
            clearScreenShown = true;
            resultButtonsOn = true;
            if (reviewLayer) reviewLayer->removeFromParent();
            reviewLayer = nullptr;
        } else if (clearScreenShown) {
            AppMgr::sharedAppMgr()->resultNotice = false;
            // Set before the fade starts, so that a further Back press cannot start a second one.
            leaving = true;
            goToMenu();
        } else if (clueZoomShown) {
            closeClueZoom();
        } else if (failurePopupShown) {
            backFromFailurePopup();
        }
        return;
    }
    // A pause opened over the failure popup leads back to that popup, not to the board.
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
    if (app->purchaseDone) refreshCoinsAfterPurchase();
    // A request to enable the button stays pending until a selection sets adButtonAllowed. Both
    // flags are then cleared, so each request is served once.
    if (app->reenableAdButton && app->adButtonAllowed) {
        app->reenableAdButton = false;
        app->adButtonAllowed = false;
        if (adHintButton) adHintButton->setEnabled(true);
        adHintOpen = true;
    }
    if (app->continueAdClosed && app->failurePopupOpen) {
        app->continueAdClosed = false;
        app->failurePopupOpen = false;
        if (continueButton) continueButton->setEnabled(true);
    }
}

// Covers these four gates only; touchRecordOpen, pauseGateOpen and popupFree have to be set
// separately.
void PlayScene::setInputGates(bool open) {
    inputOpen = open;
    selectionOpen = open;
    clueZoomOpen = open;
    shopGateOpen = open;
}

// The panels and screens that stand over the board.
static bool panelOnScreen(const PlayScene& s) {
    // An unfinished second tutorial step counts as a panel. The failure popup is left out, so it
    // does not stop pauseMayOpen(); acceptsInput() tests for it itself.
    return s.pauseShown || s.shopShown || s.clueZoomShown || s.giveUpPromptShown ||
           s.retryPromptShown || s.reviewShown || s.clearScreenShown || !s.tutorialStep2Done;
}

// Does not look at the gate flags, so callers test the gate they need as well.
bool PlayScene::acceptsInput() const {
    return pauseMayOpen() && !failurePopupShown && pendingPops == 0 && pendingClickPops == 0;
}

bool PlayScene::pauseMayOpen() const {
    return !leaving && !cleared && !checkPending && !panelOnScreen(*this);
}
