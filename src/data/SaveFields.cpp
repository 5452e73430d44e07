// The tables of the two save files' fields.
#include "data/SaveFields.h"

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "data/UserInfo.h"

namespace {

constexpr int kTmYearBase = 1900;

// Names a member of the data manager or of the app manager as a field's slot.
#define LG_DATA(member) [](DataMgr& d, AppMgr&) { return SaveSlot::of(d.member); }
#define LG_APP(member) [](DataMgr&, AppMgr& a) { return SaveSlot::of(a.member); }

const SaveField kUserSave[] = {
    {"year", LG_DATA(year), 0, [](const std::tm& t) { return t.tm_year + kTmYearBase; }, true,
     &UserInfo::year},
    {"month", LG_DATA(month), 0, [](const std::tm& t) { return t.tm_mon + 1; }, true,
     &UserInfo::month},
    {"day", LG_DATA(day), 0, [](const std::tm& t) { return t.tm_mday; }, true, &UserInfo::day},
    {"hour", LG_DATA(hour), 0, [](const std::tm& t) { return t.tm_hour; }, true, &UserInfo::hour},
    {"min", LG_DATA(min), 0, [](const std::tm& t) { return t.tm_min; }, true, &UserInfo::min},
    {"second", LG_DATA(second), 0, [](const std::tm& t) { return t.tm_sec; }, true,
     &UserInfo::second},
    {"level", LG_DATA(level), 0, nullptr, true, &UserInfo::level},
    {"coin", LG_DATA(coin), StageSolver::kFirstRunCoins, nullptr, true, &UserInfo::coin},
    {"savecount", LG_DATA(savecount), 0, nullptr, true, &UserInfo::savecount},
    {"freehint", LG_DATA(freehint), 0, nullptr, true, &UserInfo::freehint},
    {"review_cnt_user", LG_DATA(review_cnt_user), 0, nullptr, true, &UserInfo::review_cnt_user},
};

const SaveField kIngameSave[] = {
    {"bgm", LG_DATA(bgm), 1},
    {"effect", LG_DATA(effect), 1},
    {"firebaseread", LG_DATA(firebaseread), 0},
    {"tutorial", LG_APP(tutorial), 0},
    {"uuid", LG_APP(uuid), 0},
    {"agree_kr", LG_APP(agree_kr), 0},
    {"review_cnt", LG_DATA(review_cnt), 0},
    {"review_write", LG_DATA(review_write), 0, nullptr, false},
    {"ad_cnt", LG_DATA(ad_cnt), 0},
};

#undef LG_DATA
#undef LG_APP

}  // namespace

SaveFieldList userSaveFields() {
    return {kUserSave, sizeof(kUserSave) / sizeof(kUserSave[0])};
}

SaveFieldList ingameSaveFields() {
    return {kIngameSave, sizeof(kIngameSave) / sizeof(kIngameSave[0])};
}
