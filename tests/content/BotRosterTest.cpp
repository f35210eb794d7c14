// The rivals' starts as the seed draws them: every seed its own, each within the rules of the
// match's difficulty.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/BotRoster.h"
#include "content/CityBlock.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"

// Draws the rivals' starts under two rule sets, six seeds each, and holds the bots against the
// limits they were drawn under. Each seed is drawn twice to show that it alone decides the starts.
// The positions are also joined into one string per seed, and the set of these strings shows at
// the end that no two seeds gave the same layout.
TEST(BotRosterDraw, EachSeedStartsTheBotsItsOwnWayWithinTheRules) {
    struct Case {
        const char* what;
        BotRoster::Rules rules;
    } cases[] = {
        {"the hardest match", BotRoster::kTopRules},
        {"slow bots far off", {3.0f, 3.5f, 110}},
    };
    constexpr int kBlocks = CityBlock::kShippedBlocks;
    engine::Vec3 low, high;
    CityBlock::Extent(kBlocks, low, high);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<std::string> seen;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            engine::Engine e;
            engine::Random::Seed(seed);
            const auto bots = BotRoster::Draw(kBlocks, c.rules);
            // Without this second seeding the draw would carry on from where the first left the
            // random stream.
            engine::Random::Seed(seed);
            const auto again = BotRoster::Draw(kBlocks, c.rules);
            std::string key;
            for (size_t i = 0; i < bots.size(); ++i) {
                const BotRoster::Bot& b = bots[i];
                EXPECT_EQ(b.position, again[i].position) << "the same seed, the same starts";
                EXPECT_EQ(b.speed, again[i].speed);
                EXPECT_GE(glm::distance(b.position, BotRoster::kPlayerStart), c.rules.nearestStart - 1e-3f) << "bot " << i;
                for (size_t j = 0; j < i; ++j) {
                    EXPECT_GE(glm::distance(b.position, bots[j].position), BotRoster::kApart - 1e-3f) << i << " and " << j;
                }
                EXPECT_TRUE(std::abs(b.position.x) < high.x && std::abs(b.position.z) < high.z) << "bot " << i << " off the field";
                EXPECT_GE(b.speed, c.rules.slowest);
                EXPECT_LE(b.speed, c.rules.fastest);
                // On an avenue's lane, facing along it: the lane runs 2.5 m off a block's middle line.
                const float side = std::abs(std::fmod(b.heading, 180.0f)) < 1 ? b.position.x : b.position.z;
                // The heading picks the coordinate across the lane: x at 0 or 180, where the
                // remainder is 0, and z at 90 or 270. Taking off the nearest multiple of the block
                // size leaves a signed offset, 2.5 or -2.5 by the side of the line.
                const float across = side - CityBlock::kBlockSize * std::round(side / CityBlock::kBlockSize);
                EXPECT_NEAR(std::abs(across), 2.5f, 1e-3f) << "bot " << i << " heading " << b.heading;
                EXPECT_EQ(std::fmod(b.heading, 90.0f), 0.0f);
                key += std::to_string(b.position.x) + "," + std::to_string(b.position.z) + ";";
            }
            seen.insert(key);
        }
        EXPECT_EQ(seen.size(), 6u) << "seeds share the bots' starts";
    }
}
