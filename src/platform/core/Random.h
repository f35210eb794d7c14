#pragma once
// Random: the game's seedable random numbers. The same seed gives the same sequence on every
// machine (the generator and the range mapping are our own, not the standard library's
// implementation-defined distributions). Each Engine has its own generator (in its CoreContext).

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t seed();
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value();
    static uint64_t NextBits();   ///< 64 raw bits
};

}  // namespace engine
