// Rng: a small generator with a fixed algorithm, the same on every platform.
#pragma once

#include <cstdint>

namespace stagegen {

// A small generator with a fixed algorithm (splitmix64), so a seed gives the same boards on
// every compiler and standard library, unlike the std distributions.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform enough in [0, bound) for bound well below 2^32; bound 0 gives 0.
    uint32_t below(uint32_t bound) {
        return bound == 0 ? 0 : static_cast<uint32_t>((next() >> 32) % bound);
    }
    // One seed from several numbers (run seed, stage, attempt).
    static uint64_t mix(uint64_t a, uint64_t b, uint64_t c = 0) {
        Rng rng(a ^ (b * 0xD1B54A32D192ED03ULL) ^ (c * 0xAEF17502108EF2D9ULL));
        rng.next();
        return rng.next();
    }

  private:
    uint64_t state_;
};

}  // namespace stagegen
