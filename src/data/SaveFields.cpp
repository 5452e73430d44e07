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

constexpr int32_t kNoLow = SaveField::kNoLow;
constexpr int32_t kNoHigh = SaveField::kNoHigh;

// The save's time stamp, from the local time of the save.
int yearOf(const std::tm& t) {
    return t.tm_year + kTmYearBase;
}
int monthOf(const std::tm& t) {
    return t.tm_mon + 1;
}
int dayOf(const std::tm& t) {
    return t.tm_mday;
}
int hourOf(const std::tm& t) {
    return t.tm_hour;
}
int minuteOf(const std::tm& t) {
    return t.tm_min;
}
int secondOf(const std::tm& t) {
    return t.tm_sec;
}

// The time stamp holds a real local date and time; 60 is a leap second.
constexpr int32_t kFirstYear = 1900;
constexpr int32_t kLastYear = 9999;
constexpr int32_t kLastMonth = 12;
constexpr int32_t kLastDay = 31;
constexpr int32_t kLastHour = 23;
constexpr int32_t kLastMinute = 59;
constexpr int32_t kLastSecond = 60;

// key, member, first run, low, high, place in the cloud payload, from the clock
const SaveField kUserSave[] = {
    {"year", LG_DATA(year), 0, kFirstYear, kLastYear, &UserInfo::year, yearOf},
    {"month", LG_DATA(month), 0, 1, kLastMonth, &UserInfo::month, monthOf},
    {"day", LG_DATA(day), 0, 1, kLastDay, &UserInfo::day, dayOf},
    {"hour", LG_DATA(hour), 0, 0, kLastHour, &UserInfo::hour, hourOf},
    {"min", LG_DATA(min), 0, 0, kLastMinute, &UserInfo::min, minuteOf},
    {"second", LG_DATA(second), 0, 0, kLastSecond, &UserInfo::second, secondOf},
    {"level", LG_DATA(level), 0, 0, StageSolver::kStageCount, &UserInfo::level},
    {"coin", LG_DATA(coin), StageSolver::kFirstRunCoins, 0, kNoHigh, &UserInfo::coin},
    {"savecount", LG_DATA(savecount), 0, 0, kNoHigh, &UserInfo::savecount},
    {"freehint", LG_DATA(freehint), 0, 0, kNoHigh, &UserInfo::freehint},
    {"review_cnt_user", LG_DATA(review_cnt_user), 0, 0, kNoHigh, &UserInfo::review_cnt_user},
};

// key, member, first run (flags: 1 true, 0 false), low, high; review_write is never read back
const SaveField kIngameSave[] = {
    {"bgm", LG_DATA(bgm), 1},
    {"effect", LG_DATA(effect), 1},
    {"firebaseread", LG_DATA(firebaseread), 0},
    {"tutorial", LG_APP(tutorial), 0},
    {"uuid", LG_APP(uuid), 0},
    {"agree_kr", LG_APP(agree_kr), 0},
    {"review_cnt", LG_DATA(review_cnt), 0, 0, kNoHigh},
    {"review_write", LG_DATA(review_write), 0, kNoLow, kNoHigh, nullptr, nullptr, false},
    {"ad_cnt", LG_DATA(ad_cnt), 0, 0, kNoHigh},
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
