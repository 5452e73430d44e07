// The title: its logo, its loading gauge and the move on when the words are loaded.
#include "app/OpenScene.h"
#include "app/SkyFade.h"

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SkeletonNode.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"
#include "play/PlayScene.h"

namespace {
// Runs the title screen. init builds the picture and the gauge, starts the thread that loads the
// words and turns on the per-frame update. Two independent conditions gate the exit:
// readLoadThread polls the loader's flags and sets readyToLeave, while the gauge follows a timed
// animation that knows nothing of the loading. Once both hold, update calls leave, which sets the
// shared ready flags, plays the exit and schedules the fade to the next scene. The loader's result
// crosses threads through the mutex-guarded flags, not through readyToLeave.
constexpr float kCentreX = 360;
constexpr float kCentreY = 640;
constexpr float kGaugeY = 50;
const char* const kPollKey = "readLoadThread";
}  // namespace

std::function<void()> LoadingThread_open::beforeReportForTests;

// Has work to do only for a loader destroyed while still started; after ~OpenScene has closed it,
// this second Close finds nothing started and returns 0.
LoadingThread_open::~LoadingThread_open() {
    Close();
}

void LoadingThread_open::_Run() {
    AppMgr::sharedAppMgr()->getStageSolver()->loadLanguageDb(AppMgr::sharedAppMgr()->languageIndex);
    if (beforeReportForTests) beforeReportForTests();
    // The loader has no failure of its own: both flags are always set together.
    flags.finish(true);
}

lge::Scene* OpenScene::createScene() {
    lge::Scene* scene = lge::Scene::create();
    scene->addChild(OpenScene::create());
    return scene;
}

OpenScene* OpenScene::create() {
    auto* layer = new OpenScene();
    layer->autorelease();
    layer->init();
    return layer;
}

OpenScene::~OpenScene() {
    // Waits for a loader that is still reading.
    loadingThread.Close();
}

bool OpenScene::init() {
    AppMgr* app = AppMgr::sharedAppMgr();

    lge::Sprite* background = lge::Sprite::create(kBackground);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(kCentreX, kCentreY);
    background->setScale(1.0f / app->safeScaleX, 1.0f / app->safeScaleY);
    addChild(background);

    gaugeBackground = lge::Sprite::create(kGaugeEmpty);
    gaugeBackground->setPosition(kCentreX, kGaugeY);
    addChild(gaugeBackground);

    // A show of progress: the real loading only gates the leave.
    const float firstStop = 20.0f + static_cast<float>(AppMgr::rand() % 10);
    // With a non-negative rand() the stops are 20 to 29 and 50 to 69. The steps below last 0.5 +
    // 0.4 + 0.6 + 0.6 + 0.9 = 3.0 s, so the title stays about that long even when the words load
    // at once.
    const float secondStop = 50.0f + static_cast<float>(AppMgr::rand() % 20);

    gaugeBar = lge::ProgressBar::create(lge::Sprite::create(kGaugeFull));
    gaugeBar->setBarChangeRate({1, 0});
    gaugeBar->setMidpoint({0, 0});
    gaugeBar->setPercentage(0);
    gaugeBar->setPosition(kCentreX, kGaugeY);
    addChild(gaugeBar);
    gaugeBar->runAction(lge::Sequence::create({
        lge::ProgressFromTo::create(0.5f, 0, firstStop),
        lge::DelayTime::create(0.4f),
        lge::ProgressFromTo::create(0.6f, firstStop, secondStop),
        lge::DelayTime::create(0.6f),
        lge::ProgressFromTo::create(0.9f, secondStop, 100),
    }));

    startLoadThread();

    titleAnimation = lge::SkeletonNode::createWithJsonFile(kTitleSkeleton, kTitleAtlas, 1.0f);
    titleAnimation->setAnimation(0, "start", false);
    titleAnimation->setPosition(kCentreX, kCentreY);
    titleAnimation->setCompleteListener(
        [this](lge::TrackEntry*) { titleAnimation->addAnimation(1, "idle", true, 0); });
    addChild(titleAnimation);

    scheduleUpdate();
    return true;
}

void OpenScene::startLoadThread() {
    unschedule(kPollKey);
    loadingThread.owner = this;
    // Must come before StartThread: a later reset could wipe out a finish the loader has already
    // reported, and the poll would then wait forever.
    loadingThread.flags.reset();
    // The loader is a member of this scene, so the thread procedure must not delete it. Clearing
    // this also makes StartThread create a joinable thread, which Close needs.
    loadingThread.autoDelete = false;
    loadingThread.keepRunning = true;
    loadingThread.StartThread();
    schedule([this](float dt) { readLoadThread(dt); }, kPollInterval, kPollKey);
}

void OpenScene::readLoadThread(float) {
    if (!loadingThread.flags.isDone()) return;
    // Ends the poll at the first finished report. leave clears readyToLeave, and another poll
    // would set it again and start a second exit.
    unschedule(kPollKey);
    if (loadingThread.flags.hasSucceeded()) {
        readyToLeave = true;
        lge::log("thread: true");
    }
}

void OpenScene::update(float) {
    // The comparison is exact, so the gauge's last step has to end on 100 itself; a final value of
    // 99.9 would keep the title up.
    if (!readyToLeave || !gaugeBar || gaugeBar->getPercentage() != 100.0f) return;
    leave();
}

// Moves the gauge and its background alike, each with its own action. From y = 50 they rise to
// 100, return to 50 and then move by lastDrop: -100 ends at -50, -1000 at -950.
void OpenScene::bounceGauge(float lastDrop) {
    for (lge::Node* gauge :
         {static_cast<lge::Node*>(gaugeBar), static_cast<lge::Node*>(gaugeBackground)}) {
        gauge->runAction(lge::Sequence::create({
            lge::MoveBy::create(0.09f, lge::Vec2(0, 50)),
            lge::MoveBy::create(0.1f, lge::Vec2(0, -50)),
            lge::MoveBy::create(0.1f, lge::Vec2(0, lastDrop)),
        }));
    }
}

void OpenScene::leave() {
    // Cleared first because update runs every frame and would otherwise call leave again during
    // the delay below.
    readyToLeave = false;
    AppMgr* app = AppMgr::sharedAppMgr();
    app->dataReady = true;
    app->titleFinished = true;
    // The words are in: the menu may take input from its first frame.
    app->menuReady = true;

    // Read once and captured by value, so the exit animation and the choice of scene agree even if
    // app->tutorial changes during the delay.
    const bool returningPlayer = app->tutorial;
    if (returningPlayer) {
        titleAnimation->addAnimation(2, "end", false, 0);
        bounceGauge(-100);
    } else {
        app->stageToPlay = 1;
        titleAnimation->setAnimation(2, "end", false);
        bounceGauge(-1000);
    }
    // The 0.9 s delay outlasts the 0.29 s gauge bounce. The next scene is created inside the
    // callback, so none of its set-up runs before the delay is over.
    runAction(lge::Sequence::create({
        lge::DelayTime::create(kLeaveDelay),
        lge::CallFunc::create([returningPlayer] {
            lge::Scene* next =
                returningPlayer ? LevelScene::createScene() : PlayScene::createScene(1);
            fadeThroughSky(next, kLeaveFadeSeconds);
        }),
    }));
}
