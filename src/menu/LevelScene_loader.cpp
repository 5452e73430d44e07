// The menu's loader: reloads the word database after a language change, behind an overlay.
#include "menu/LevelScene.h"

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/runtime/Action.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"

namespace {
// The poll is scheduled and stopped under this one key, so a new load can replace the poll of an
// earlier one.
const char* const kPollKey = "readLoadThread";
constexpr float kPollInterval = 0.1f;
constexpr int kOverlayZ = 500;
constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
const lge::Color4B kOverlayColour(34, 80, 89, 178);
constexpr lge::Vec2 kRingAt{360, 640};
constexpr float kRingTurnSeconds = 1.0f;
}  // namespace

// Runs on the loader thread between the load and its report, so a test can hold the loader in the
// state where the data is read but not yet announced.
std::function<void()> LoadingThread::beforeReportForTests;

LoadingThread::~LoadingThread() {
    // The thread is stopped here, while the members that _Run uses still exist.
    Close();
}

// Body of the worker thread. The finish flag is raised last, because readLoadThread takes it as
// the sign that the word data is complete.
void LoadingThread::_Run() {
    if (owner) owner->loadData();
    if (beforeReportForTests) beforeReportForTests();
    // Like the title's loader it has no failure of its own.
    flags.finish(true);
}

void LevelScene::loadData() {
    AppMgr* app = AppMgr::sharedAppMgr();
    // The index is read when the thread runs, so chooseLanguage has to store the new language
    // before the load starts.
    app->getStageSolver()->loadLanguageDb(app->languageIndex);
}

// Lowers the ready flags, covers the menu, waits out an earlier loader, then starts a new one and
// polls for its end.
void LevelScene::startLoadThread() {
    AppMgr* app = AppMgr::sharedAppMgr();
    loadSucceeded = false;
    app->menuReady = false;

    // A second load may begin while the first one's overlay still stands; without this two would
    // be stacked.
    if (loadingOverlay) loadingOverlay->removeFromParent();
    loadingOverlay = lge::ColorLayer::create(kOverlayColour, kDesignWidth, kDesignHeight);
    loadingOverlay->setName("LoadingOverlay");
    addChild(loadingOverlay, kOverlayZ);
    lge::Sprite* ring = lge::Sprite::create("main/loading_ring.webp");
    ring->setPosition(kRingAt);
    ring->runAction(lge::RepeatForever::create(lge::RotateBy::create(kRingTurnSeconds, 360)));
    loadingOverlay->addChild(ring);

    unschedule(kPollKey);
    // A loader still reading from an earlier choice is waited for: one load at a time.
    loadingThread_.Close();
    // The flags are reset only after Close: an earlier loader finishing later would otherwise mark
    // the new load as done. They are also reset before StartThread, so a fast load cannot have its
    // report wiped.
    loadingThread_.owner = this;
    loadingThread_.flags.reset();
    loadingThread_.autoDelete = false;
    loadingThread_.keepRunning = true;
    loadingThread_.StartThread();
    schedule([this](float dt) { readLoadThread(dt); }, kPollInterval, kPollKey);
}

// Runs from the scene's scheduler every 0.1 s, so the result is taken up there and not on the
// loader thread. A load of 0.25 s is noticed at about the third poll.
void LevelScene::readLoadThread(float) {
    if (!loadingThread_.flags.isDone()) return;
    unschedule(kPollKey);
    if (loadingThread_.flags.hasSucceeded()) {
        loadSucceeded = true;
        AppMgr::sharedAppMgr()->loadFinished = true;
        lge::log("thread: true");
    }
}
