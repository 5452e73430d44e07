// The daily reward's day rule.
#pragma once

#include <cstdint>

namespace DailyReward {

constexpr int32_t kCoins = 30;

// The day number of a date, counting every year as 365 days and every month as 30: the 31st
// of a month and the 1st of the next fall on the same day. `month` is 1..12.
int64_t dayNumber(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                  int64_t second);

// Whether the menu grants the reward now: a first menu visit in a later day than the last
// save, or a run that has never granted it (a first run).
bool isDue(int64_t savedDay, int64_t today, bool firstMenuEntry, bool grantedBefore);

}  // namespace DailyReward
