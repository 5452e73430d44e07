// The game's wall clock and the hook that pins it in tests.
#include "data/GameClock.h"

namespace GameClock {

namespace {
std::function<std::time_t()>& overrideClock() {
    static std::function<std::time_t()> clock;
    return clock;
}
}  // namespace

std::time_t now() {
    if (overrideClock()) return overrideClock()();
    return std::time(nullptr);
}

std::tm localNow() {
    const std::time_t seconds = now();
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void setOverride(std::function<std::time_t()> clock) {
    overrideClock() = std::move(clock);
}

}  // namespace GameClock
