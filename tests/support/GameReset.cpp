#include "support/GameReset.h"

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/csvMgr.h"

namespace lgtest {

void resetGameState() {
    AppMgr::purgeSharedAppMgr();
    TemplateSingleton<DataMgr>::resetInstance();
    TemplateSingleton<csvMgr>::resetInstance();
    GameClock::setOverride({});
}

}  // namespace lgtest
