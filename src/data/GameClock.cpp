// The game's wall clock and the hook that pins it in tests.
#include "data/GameClock.h"

#include <chrono>

namespace GameClock {

namespace {
// Supplies the time from one replaceable source: now and nowMicroseconds ask the override first
// and the system clock only when it is empty, and localNow builds on now. The static inside the
// function is created on first use.
std::function<std::time_t()>& overrideClock() {
    static std::function<std::time_t()> clock;
    return clock;
}
}  // namespace

std::time_t now() {
    if (overrideClock()) return overrideClock()();
    return std::time(nullptr);
}

int64_t nowMicroseconds() {
    constexpr int64_t kMicrosPerSecond = 1000000;
    // A pinned clock has whole seconds: 5 becomes 5000000.
    if (overrideClock()) return static_cast<int64_t>(overrideClock()()) * kMicrosPerSecond;
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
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
