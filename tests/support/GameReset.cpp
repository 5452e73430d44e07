// Releasing every game singleton and undoing the test hooks.
#include "tests/support/GameReset.h"

#include "app/OpenScene.h"
#include "app/ServerSettings.h"
#include "bridge/JNIMgr.h"
#include "consent/AgreeManager.h"
#include "consent/GdprManager.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/csvMgr.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Jni.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserSettings.h"
#include "menu/LevelScene.h"
#include "promo/MoreManager.h"
#include "services/CSoundMgr.h"
#include "services/CoinText.h"

namespace lgtest {

// Brings the process back to a fresh start between cases: pending saves are flushed, the game's
// singletons released, then hooks, labels and engine state cleared. Whatever a case installs, such
// as a Jni backend, must be set after this call, or it is wiped.
void resetGameState() {
    // A save still on its way belongs to the case that made it.
    lge::SaveWriter::getInstance().flush();
    AppMgr::purgeSharedAppMgr();
    TemplateSingleton<DataMgr>::resetInstance();
    TemplateSingleton<csvMgr>::resetInstance();
    TemplateSingleton<CSoundMgr>::resetInstance();
    TemplateSingleton<JNIMgr>::resetInstance();
    AgreeManager::closeInstance();
    GdprManager::purgeGdprManager();
    MoreManager::closeInstance();
    // The accessor hands out the stored hook itself, so the assignment clears it for later cases;
    // the two coin labels below work the same way.
    LevelScene::gdprOpener() = nullptr;
    ServerSettings::resetToBuildDefaults();
    LoadingThread_open::beforeReportForTests = nullptr;
    GameClock::setOverride({});
    coinLabel() = nullptr;
    shopCoinLabel() = nullptr;

    lge::AudioEngine::resetForTests();
    lge::Jni::setBackend(nullptr);
    lge::Jni::resetForTests();
    lge::UserSettings::resetForTests();
    lge::TextureCache::getInstance().removeAllTextures();
}

}  // namespace lgtest
