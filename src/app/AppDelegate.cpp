// The game's launch, background, foreground and screen-size handling.
#include "app/AppDelegate.h"

#include <memory>

#include "app/IntroScene.h"
#include "consent/AgreeLayer.h"
#include "consent/AgreeManager.h"
#include "consent/GdprManager.h"
#include "consent/GdprPopup.h"
#include "consent/GdprScene.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveWriter.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "menu/LevelScene.h"

bool AppDelegate::applicationDidFinishLaunching() {
    lge::Director* director = lge::Director::getInstance();
    if (!director->getView()) director->setView(std::make_unique<lge::View>(kViewName));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                 lge::ResolutionPolicy::ExactFit);

    // A kill between writing a save's temporary file and renaming it leaves the temporary
    // behind; nothing of this run is writing once the writer is idle, so every one of them is
    // stale.
    lge::SaveWriter::getInstance().flush();
    const std::string& saveFolder = lge::FileUtils::getInstance().getWritablePath();
    if (const size_t stale = lge::FileUtils::removeStaleTemporaries(saveFolder))
        lge::log("launch: removed %zu unfinished save file(s)", stale);

    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    solver->loadIngameData_json();
    solver->loadUserData_json();
    AppMgr::sharedAppMgr()->liveCoins = DataMgr::getInstance()->coin;

    // The options panel's GDPR entry opens the consent dialog's review form.
    LevelScene::gdprOpener() = &GdprPopup::openReview;
    GdprManager* gdpr = GdprManager::getInstance();
    gdpr->checkGdprOn();

    if (AgreeManager::getInstance()->is_AgreeSceneView()) {
        director->runWithScene(AgreeLayer::createScene());
    } else if (gdpr->mustShowConsentScene()) {
        director->runWithScene(GdprScene::createScene());
    } else {
        director->runWithScene(IntroScene::createScene());
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    lge::Director::getInstance()->pause();
    // A phone may stop an app in the background without warning: the saves must be on disk.
    lge::SaveWriter::getInstance().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    lge::Director::getInstance()->resume();
}

void AppDelegate::applicationScreenSizeChanged(int width, int height) {
    lge::View* view = lge::Director::getInstance()->getView();
    if (width <= 0 || height <= 0 || !view) return;
    const lge::Size frame(static_cast<float>(width), static_cast<float>(height));
    if (view->getFrameSize() == frame) return;
    view->setFrameSize(frame.width, frame.height);
    // Applied again after the frame size changes, keeping the policy in force and falling back to
    // ExactFit when none is set.
    lge::ResolutionPolicy policy = view->getResolutionPolicy();
    if (policy == lge::ResolutionPolicy::Unset) policy = lge::ResolutionPolicy::ExactFit;
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
}
