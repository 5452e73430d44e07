// When leaving a stage shows a full-screen advertisement.
#include "services/FullScreenAdPacing.h"

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"

namespace {
// Counts the stages left and asks for an advertisement when the count reaches the current
// interval.
constexpr int kEveryThird = 3;
constexpr int kEveryTime = 1;
}  // namespace

void paceFullScreenAd(const FullScreenAdPacing& pacing) {
    DataMgr* data = DataMgr::getInstance();
    if (data->review_cnt_user != 1) return;
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    ++data->ad_cnt;
    // Saved before any advertisement is requested, so the count survives if the app ends during
    // it.
    solver->saveIngameData_json();
    if (data->review_cnt >= pacing.alwaysFrom) {
        JNIMgr::SendFullAd();
        return;
    }
    // With kNextStageAdPacing, 19 clears give an interval of 3, and 20 to 49 give 1.
    const int due = data->review_cnt < pacing.everyThirdBelow ? kEveryThird : kEveryTime;
    if (data->ad_cnt == due) {
        JNIMgr::SendFullAd();
        data->ad_cnt = 0;
        solver->saveIngameData_json();
    }
}
