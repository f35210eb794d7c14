/*
 * Draws numbers from a generator held in the current CoreContext. Both Range functions and value()
 * take their bits from NextBits, so they share one sequence, and an extra draw anywhere shifts the
 * results after it.
 */
#include "platform/core/Random.h"

#include "platform/core/CoreContext.h"

namespace engine {

namespace {
CoreContext::RandomState& S() { return CoreContext::Current().random; }
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    auto& st = S();
    st.seed = seed;
    uint64_t x = seed;
    // Spreads one seed over the whole state. SplitMix gives different words for successive steps,
    // so the state can't be all zero, where xoshiro would stay stuck.
    for (auto& v : st.s) v = SplitMix(x);
    st.seeded = true;
}

uint64_t Random::seed() { return S().seed; }

uint64_t Random::NextBits() {
    // Without a Seed call the sequence is that of seed 1.
    if (!S().seeded) Seed(1);
    auto& s = S().s;   // xoshiro256**
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as INT_MAX - INT_MIN overflows int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = NextBits();
    } while (r >= limit);
    // Range(1, 7) has span 6, so r % 6 == 4 gives 5.
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

// The top 24 bits over 2^24 - 1, so both 0 and 1 can come up.
float Random::value() { return static_cast<float>((NextBits() >> 40) / static_cast<double>((1ull << 24) - 1)); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
