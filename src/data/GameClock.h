// The game's wall clock, which tests pin.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

// Wall clock of the game (save time stamps, seeding the random generator). Tests pin it.
namespace GameClock {

std::time_t now();
// The same clock in microseconds since 1970: the system's, or the pinned clock's seconds.
int64_t nowMicroseconds();
// Local broken-down time of `now()`.
std::tm localNow();
// Replaces the clock; an empty function restores the system clock.
void setOverride(std::function<std::time_t()> clock);

}  // namespace GameClock
