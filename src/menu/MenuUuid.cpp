// The installation id: a time-based UUID text.
#include <cstdint>
#include <cstdio>

#include "data/GameClock.h"
#include "menu/LevelScene.h"

namespace {

// 100-nanosecond steps from 15 October 1582 to 1 January 1970.
constexpr uint64_t kGregorianOffset = 0x01B21DD213814000ULL;
constexpr uint64_t kStepsPerSecond = 10000000ULL;
constexpr uint64_t kStepsPerMicro = 10ULL;

// The generator's state lives for the process, as the phone's did.
uint64_t lcgSeed = 0;

uint64_t lcgNext(uint64_t previous) {
    return previous * 214013ULL + 2531011ULL;
}

}  // namespace

void M_Create_UUID(char* out) {
    // The game's clock, not the system's directly: where the clock is pinned (tests, the
    // screenshot tour) the id is the same on every run.
    const uint64_t micros = static_cast<uint64_t>(GameClock::nowMicroseconds());
    const uint64_t seconds = micros / 1000000ULL;
    const uint64_t t =
        (micros % 1000000ULL) * kStepsPerMicro + seconds * kStepsPerSecond + kGregorianOffset;

    const uint64_t x1 = lcgNext(seconds);
    const uint64_t x2 = lcgNext(x1);
    const uint64_t x3 = lcgNext(x2);
    const uint64_t x4 = lcgNext(seconds);
    lcgSeed = x4;

    std::snprintf(
        out, 37, "%8.8X-%4.4X-%4.4X-%2.2X%2.2X-%2.2X%2.2X%2.2X%2.2X%2.2X%2.2X",
        static_cast<unsigned>(t & 0xFFFFFFFFULL), static_cast<unsigned>((t >> 32) & 0xFFFFULL),
        static_cast<unsigned>(((t >> 48) & 0xFFFFULL) | 0x1000ULL),
        static_cast<unsigned>(((lcgSeed >> 24) & 0x3FULL) | 0x80ULL),
        static_cast<unsigned>((lcgSeed >> 16) & 0xFFULL),
        static_cast<unsigned>(((x1 >> 16) & 0xFEULL) | 1ULL),
        static_cast<unsigned>((x1 >> 24) & 0x7FULL), static_cast<unsigned>((x2 >> 16) & 0xFFULL),
        static_cast<unsigned>((x2 >> 24) & 0x7FULL), static_cast<unsigned>((x3 >> 16) & 0xFFULL),
        static_cast<unsigned>((x3 >> 24) & 0x7FULL));
}
