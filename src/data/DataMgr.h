// DataMgr: the persistent values of the player, as the two save files hold them.
#pragma once

#include <cstdint>

#include "data/TemplateSingleton.h"

// The persistent values of the player, as saved in data.json (progress, economy, time of the
// last save) and ingame.json (settings and one-time flags).
class DataMgr : public TemplateSingleton<DataMgr> {
  public:
    // data.json
    int32_t level = 0;  // highest stage cleared, 0 = none
    int32_t coin = 0;   // coin balance as last stored
    int32_t year = 0;   // local time of the last save read at start-up
    int32_t month = 0;  // 1..12
    int32_t day = 0;
    int32_t hour = 0;
    int32_t min = 0;
    int32_t second = 0;
    // ingame.json
    bool bgm = false;
    bool effect = false;
    bool firebaseread = false;  // the cloud save has been read
    int32_t review_cnt = 0;     // stage clears counted for the review prompt
    int32_t ad_cnt = 0;         // pacing of full-screen advertisements
    bool review_write = false;  // written, never read back: false at every start
    // data.json
    int32_t review_cnt_user = 0;
    int32_t savecount = 0;  // progress saves; decides between local and cloud progress
    int32_t freehint = 0;
};
