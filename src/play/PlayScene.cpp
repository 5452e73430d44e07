// Creation of the play scene, in the order its parts depend on each other.
#include "play/PlayScene.h"

#include <algorithm>
#include <string>

#include "bridge/AnalyticsDocument.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/platform/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Events.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "play/PlayColors.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "services/CSoundMgr.h"
#include "services/CoinShopLayer.h"
#include "services/CoinText.h"

using namespace layout;

namespace {}  // namespace

// The argument is ignored: init() takes the stage from AppMgr's stageToPlay, which must be set
// before this call. If creation fails, the caller still gets a scene, but an empty one.
lge::Scene* PlayScene::createScene(int /*stage*/) {
    lge::Scene* scene = lge::Scene::create();
    PlayScene* layer = PlayScene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

// A scene whose init() fails is deleted directly, before autorelease(), so the pool never holds a
// pointer to a deleted object.
PlayScene* PlayScene::create() {
    PlayScene* scene = new PlayScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

PlayScene::~PlayScene() {
    // Answers that arrive after the scene has gone must not reach it.
    if (JNIMgr::hasInstance()) JNIMgr::getInstance()->ReleaseCallbacksOf(this);
    // The coin labels die with this scene; a newer scene may have set its own already.
    if (coinLabel() && coinLabel()->getParent() == coinPanelButton) coinLabel() = nullptr;
    // The shop layer has a coin label of its own to give up; this is the same care as for the
    // shared label above.
    if (shopLayer) shopLayer->releaseCoinLabel();
    CSoundMgr::unloadPlaySceneEffects();
    lge::TextureCache::getInstance().removeUnusedTextures();
}

// Filters the solver's own word list in place, so later readers of stageData().words see just the
// words that fit. It needs boardSize to be set already. A board side outside 1 to kMaxBoard
// empties the list and sets boardSize to 0.
void PlayScene::dropUnfitWords() {
    std::vector<MapData>& words = AppMgr::sharedAppMgr()->getStageSolver()->stageData().words;
    if (boardSize < 1 || boardSize > kMaxBoard) {
        if (!words.empty())
            lge::log("play: stage %d has a %dx%d board; no word is shown", stageNumber, boardSize,
                     boardSize);
        words.clear();
        boardSize = 0;
        return;
    }
    std::vector<MapData> kept;
    for (const MapData& w : words) {
        const bool known = w.dir == kDirAcross || w.dir == kDirDown;
        // The direction is tested first, so placementFitsBoard() is asked only about words that
        // run across or down.
        if (known && placementFitsBoard(w.col, w.row, w.dir, w.len, boardSize)) {
            kept.push_back(w);
        } else {
            lge::log("play: stage %d word at %d,%d dir %d len %d does not fit the board; ignored",
                     stageNumber, w.col, w.row, w.dir, w.len);
        }
    }
    // The surviving words keep their order but close the gaps: if word 1 of 0, 1, 2 is dropped,
    // the old word 2 becomes word 1. Indexes taken before this call no longer match.
    words.swap(kept);
}

// Builds the scene in a fixed order: stage data first, then the nodes, then the solver's answers
// and the touch listener, and at last the calls that start play.
bool PlayScene::init() {
    AppMgr* app = AppMgr::sharedAppMgr();
    StageSolver* solver = app->getStageSolver();
    setName(kSceneName);

    // 1. Fresh notices from the Java side; the music starts with the very first stage.
    app->showNextStage = false;
    app->hintRewardEarned = false;
    app->adClosed = false;
    // agree_kr acts here as the mark that the music has been started: once it is set and saved,
    // this branch is passed over.
    if (!app->agree_kr) {
        CSoundMgr::getInstance()->PlayBgm();
        app->agree_kr = true;
        solver->saveIngameData_json();
    }

    // 2.
    setScale(app->safeScaleX, app->safeScaleY);

    // 3. The stage.
    stageNumber = app->stageToPlay;
    app->currentStage = stageNumber;
    // The old stage is cleared before the new one is read, so no words of the previous stage are
    // left among the new ones.
    solver->clearStageData();
    solver->loadStageData_csv(stageNumber);
    // A reference, not a copy: the word count below therefore sees the list as dropUnfitWords()
    // leaves it.
    const StageData& stage = solver->stageData();
    // From here the number carried by the loaded data counts, while currentStage keeps the number
    // that was asked for.
    stageNumber = stage.stageNum;
    boardSize = stage.boardSize;
    // Must come after boardSize is set and before wordCount is worked out. With 12 words promised
    // and 10 left after this call, wordCount becomes 10; a negative promise becomes 0.
    dropUnfitWords();
    // The file's word count may promise more placements than it holds or than fit the board;
    // the scene only ever walks the ones it has.
    wordCount = std::clamp(stage.wordCount, 0, static_cast<int>(stage.words.size()));

    // 4.
    background = lge::Sprite::create(pic::kBackground);
    background->setPosition(kScreenCentre);
    // The scene itself is scaled to the safe area, so the inverse scale brings the background back
    // to full size.
    background->setScale(1 / app->safeScaleX, 1 / app->safeScaleY);
    addChild(background);

    // 5.
    JNIMgr::SendFireBaseEvent(fbeventType_StageEnter, std::to_string(stageNumber));

    // 6.
    cellStepDelay = 0.03f;
    popDuration = 0.1f;
    // Boards with a side below 10, and the side 0 of a rejected board, keep the scale the member
    // already has.
    if (boardSize >= 10 && boardSize <= kMaxBoard) boardScale = boardScaleFor(boardSize);

    // 7. Letter labels; the board puts them in place.
    const float labelTop = boardTop();
    // Labels are made for the largest board whatever the stage's side, so any cell up to kMaxBoard
    // has its pair. x is the column and y the row, counted downwards: x = 2, y = 1 waits at 43 * 2
    // + 21.5 = 107.5 across and 43 below the top row.
    for (int x = 0; x < kMaxBoard; ++x) {
        for (int y = 0; y < kMaxBoard; ++y) {
            const lge::Vec2 at(kLetterPitch * static_cast<float>(x) + kLetterHalf,
                               labelTop - kLetterPitch * static_cast<float>(y));
            lge::Label* solution = lge::Label::createWithSystemFont("", "", kLetterFontSize);
            solution->setColor(lge::Color3B::white());
            solution->setPosition(at);
            lge::Label* shown = lge::Label::createWithSystemFont("", "", kLetterFontSize);
            shown->setColor(lge::Color3B::black());
            shown->setPosition(at);
            // The solution label is added first, so at equal depth the shown letter is drawn over
            // it.
            addChild(solution);
            addChild(shown);
            solutionLabels[x][y] = solution;
            letterLabels[x][y] = shown;
        }
    }

    buildButtons();

    // 12. The answers into the solution grid.
    const std::vector<MapData>& words = solver->stageData().words;
    // i is the word's number in the solver, so this loop must run after dropUnfitWords() has
    // settled the order. It walks the whole filtered list, not just wordCount entries.
    for (size_t i = 0; i < words.size(); ++i)
        solver->setWord(static_cast<int>(i), words[i].col, words[i].row, words[i].wordKey,
                        words[i].dir, false);

    // 13.
    touchListener_ = lge::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan() accepts is kept from the listeners after this one; a refused
    // touch goes on to them.
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](lge::Touch* t) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [](lge::Touch*) {};
    touchListener_->onTouchEnded = [this](lge::Touch* t) { onTouchEnded(t); };
    touchListener_->onTouchCancelled = [](lge::Touch*) {};
    lge::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_, this);

    // 14, 15.
    // Its lettering is interface text, like every other picture: the puzzle language only
    // decides the words.
    const char* adPicture = app->uiLanguage == AppMgr::kJapaneseLanguageId ? pic::kAdHintButtonJa
                            : app->uiLanguage == AppMgr::kKoreanLanguageId ? pic::kAdHintButtonKo
                                                                           : pic::kAdHintButton;
    adHintButton = lge::Button::create(adPicture);
    adHintButton->setName("AdHint");
    adHintButton->setPosition(kAdHintAt);
    // Availability is read once, as the scene is built; a later change of the flag does not reach
    // the button through this line.
    adHintButton->setEnabled(app->rewardAdAvailable);
    adHintButton->setZoomScale(0);
    adHintButton->addClickEventListener([this](lge::Ref*) { adHintClicked(); });
    addChild(adHintButton);

    pauseButton = lge::Button::create(pic::kPauseButton);
    pauseButton->setName("Pause");
    pauseButton->setPosition(kPauseAt);
    pauseButton->addClickEventListener([this](lge::Ref*) { Pause(); });
    addChild(pauseButton);

    // 16.
    buildQuestionPanel();

    // 17.
    showGameBoard();
    // By now the labels, buttons, clue panel and solver's answers all exist. Keep these calls
    // below the building steps and in this order.
    gameKeyBoard();
    randomAnswer();
    StartQuestion();
    Coin();
    ItemBtn_Coin();

    // 18.
    if (!app->tutorial) {
        // The tutorial starts with clueZoomOpen off; a player who has done it gets the flag on and
        // all its steps marked finished at once.
        clueZoomOpen = false;
        Tutorial();
    } else {
        clueZoomOpen = true;
        tutorialStep1Done = true;
        tutorialStep2Done = true;
        tutorialFinished = true;
    }

    // 19.
    app->continueAdClosed = false;
    app->spareAdClosed = false;
    // Comes last, so the first frame update finds a complete scene.
    scheduleUpdate();
    return true;
}

void PlayScene::buildButtons() {
    // 8. The coin display opens the shop.
    coinPanelButton = lge::Button::create(pic::kCoinPanel);
    coinPanelButton->setName("CoinPanel");
    coinPanelButton->setPosition(kCoinPanelAt);
    coinPlusButton = lge::Button::create(pic::kCoinPlus);
    coinPlusButton->setName("CoinPlus");
    coinPlusButton->setPosition(kCoinPlusAt);
    // Both pictures do the same thing, so a tap on either opens the shop, provided the gate is
    // open and the scene accepts input at that moment.
    for (lge::Button* b : {coinPanelButton, coinPlusButton}) {
        b->setZoomScale(0);
        b->addClickEventListener([this](lge::Ref*) {
            if (shopGateOpen && acceptsInput()) openShop();
        });
        addChild(b);
    }

    // 9.
    keyboardBackground = lge::Sprite::create(pic::kKeyboardBackground);
    keyboardBackground->setAnchorPoint({0, 0});
    keyboardBackground->setPosition(0, 0);
    // Added before the hint and backspace buttons, which stand in the same area, so that they are
    // drawn above it.
    addChild(keyboardBackground);

    // 10.
    hintButton = lge::Button::create(pic::kHintButton);
    hintButton->setName("Hint");
    hintButton->setScale9Enabled(true);
    hintButton->setPosition(kHintAt);
    hintButton->addClickEventListener([this](lge::Ref*) {
        if (!acceptsInput()) return;
        Hint_coin();
        clueZoomOpen = false;
        // Set after Hint_coin() has returned, so the button is left disabled and a quick second
        // tap cannot start another hint.
        hintButton->setEnabled(false);
    });
    addChild(hintButton);
    const lge::Size hintSize = hintButton->getContentSize();
    // freehint counts upwards: hints are free while it is below kFreeHints, and reaching that
    // number switches the badge to the coin.
    const bool freeLeft = DataMgr::getInstance()->freehint < kFreeHints;
    hintBadge = lge::Sprite::create(freeLeft ? pic::kHintFreeBadge : pic::kHintCoinBadge);
    // Positions are measured from the button's lower-left corner. On a button of 100 by 80, the
    // free badge goes to (50, 24) and the coin badge to (25.8, 27).
    if (freeLeft) {
        hintBadge->setPosition(hintSize.width * 0.5f, hintSize.height * 0.5f - kFreeBadgeDrop);
    } else {
        hintBadge->setPosition(hintSize.width * 0.5f - kCoinBadgeLeftAtStart,
                               hintSize.height * 0.5f - kCoinBadgeDrop);
    }
    hintButton->addChild(hintBadge);

    // 11.
    backspaceButton = lge::Button::create(pic::kBackspaceButton);
    backspaceButton->setName("Backspace");
    backspaceButton->setScale9Enabled(true);
    backspaceButton->setPosition(kBackspaceAt);
    backspaceButton->addClickEventListener([this](lge::Ref*) { backspaceClicked(); });
    addChild(backspaceButton);
}

// Meant for a child of this scene: the inverse scale cancels the scene's own, so the layer covers
// the screen and not just the safe area.
lge::ColorLayer* PlayScene::makeScreenDim(uint8_t alpha) const {
    const AppMgr* app = AppMgr::sharedAppMgr();
    lge::ColorLayer* dim =
        lge::ColorLayer::create(lge::Color4B(0, 0, 0, alpha), kScreenWidth, kScreenHeight);
    dim->setScale(1 / app->safeScaleX, 1 / app->safeScaleY);
    return dim;
}

void PlayScene::backspaceClicked() {
    if (!acceptsInput()) return;
    // A single key without a letter is enough to make the tap do nothing; Delete_w() runs only
    // when all kKeyCount keys carry one.
    for (int k = 0; k < kKeyCount; ++k)
        if (keyLetter(k).empty()) return;
    Delete_w();
}

void PlayScene::buildQuestionPanel() {
    questionPanel = lge::Sprite::create(pic::kQuestionPanel);
    questionPanel->setAnchorPoint({0, 0});
    questionPanel->setPosition(kCluePanelAt);
    addChild(questionPanel, kCluePanelZ);

    questionScroll = lge::ScrollView::create({kClueScrollWidth, kClueScrollHeight});
    questionScroll->setDirection(lge::ScrollDirection::Vertical);
    questionScroll->setScrollBarEnabled(true);
    questionScroll->setColor(color::kClueBackground);
    questionScroll->setScrollBarColor(color::kClueScrollBar);
    questionScroll->setScrollBarWidth(kClueScrollBarWidth);
    questionScroll->setScrollBarPositionFromCorner({2, 2});
    // Touches on the clue also go on to the listeners behind it, so scrolling does not take them
    // away from the scene.
    questionScroll->setSwallowTouches(false);
    const lge::Size panel = questionPanel->getContentSize();
    // Centred across and raised a little: a panel of 720 by 160 gives x = 0 and y = (160 - 140) /
    // 2 + 10 = 20.
    questionScroll->setPosition((panel.width - kClueScrollWidth) / 2,
                                (panel.height - kClueScrollHeight) / 2 + kClueScrollRaise);
    questionPanel->addChild(questionScroll, kClueScrollZ);

    questionLabel = lge::Label::createWithSystemFont("", "", kClueFontSize);
    questionLabel->setName("Clue");
    questionLabel->setColor(lge::Color3B::black());
    // Anchored at the top right, so the position below sets the label's right edge and top, and
    // longer text grows down and to the left.
    questionLabel->setAnchorPoint({1, 1});
    questionLabel->setMaxLineWidth(kClueLineWidth);
    // Measured with no text yet. A height of 35 gives an inner height of 55 and a top at 120, the
    // fixed place for short clues; a height of 130 would put the top at 145.
    const float height = questionLabel->getContentSize().height;
    questionScroll->setInnerContainerSize({kClueScrollWidth, height + kClueInnerPadding});
    questionLabel->setPosition(
        kClueStartRight, height < kClueShortHeight ? kClueShortHeight : height + kClueTallOffset);
    questionScroll->addChild(questionLabel, kClueZ);
}

// The key listener lives from onEnter() to onExit(), so the scene hears keys and typed text only
// while it is on screen. One listener serves the back key, other keys and text.
void PlayScene::onEnter() {
    lge::Layer::onEnter();
    keyListener_ = lge::listenForBackKey(this, [this] { onBackKey(); });
    keyListener_->onKeyPressed = [this](lge::KeyCode key) { onKeyPressed(key); };
    keyListener_->onTextInput = [this](const std::string& text) { onTextInput(text); };
}

void PlayScene::onExit() {
    // Off the screen, the scene no longer takes answers meant for the one on screen.
    if (JNIMgr::hasInstance()) JNIMgr::getInstance()->ReleaseCallbacksOf(this);
    // Clearing the pointer after removal makes a second exit harmless, and the next onEnter() sets
    // up a new listener.
    if (keyListener_) {
        lge::Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_);
        keyListener_ = nullptr;
    }
    lge::Layer::onExit();
}
