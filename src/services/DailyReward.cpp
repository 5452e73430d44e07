// The daily reward's day rule.
#include "services/DailyReward.h"

namespace DailyReward {

namespace {
// Turns dates into simplified day numbers and compares them to decide whether the daily reward is
// due.
constexpr int64_t kYearSeconds = 31536000;
constexpr int64_t kMonthSeconds = 2592000;
constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kHourSeconds = 3600;
constexpr int64_t kMinuteSeconds = 60;
}  // namespace

int64_t dayNumber(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                  int64_t second) {
    // The division drops the time of day: 5 March 2024 gives 2024 * 365 + 3 * 30 + 5 = 738855 at
    // any hour.
    return (year * kYearSeconds + month * kMonthSeconds + day * kDaySeconds + hour * kHourSeconds +
            minute * kMinuteSeconds + second) /
           kDaySeconds;
}

bool isDue(int64_t savedDay, int64_t today, bool firstMenuEntry, bool grantedBefore) {
    // Without an earlier grant the dates do not matter.
    return (savedDay < today && firstMenuEntry) || !grantedBefore;
}

}  // namespace DailyReward
