// UserInfo: progress values parsed from a cloud payload.
#pragma once

#include <cstdint>

// Progress values parsed from a cloud payload, kept apart from the live values until the
// cloud copy is adopted.
struct UserInfo {
    int32_t level = 0;
    int32_t coin = 0;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t min = 0;
    int32_t second = 0;
    int32_t unused[4] = {0, 0, 0, 0};
    int32_t review_cnt_user = 0;
    int32_t savecount = 0;
    int32_t freehint = 0;
};
