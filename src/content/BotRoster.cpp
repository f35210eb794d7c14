#include "content/BotRoster.h"

#include "common/util/Colors.h"
#include "content/CityBlock.h"
#include "platform/core/Random.h"

namespace {

/// Tries at a place before a bot takes the last one drawn (a field too small for the rules).
constexpr int kTries = 100;
/// Where on an avenue arm a bot may start: metres from the block's centre, and the lane's offset.
constexpr float kArmFrom = 12, kArmTo = 42, kLane = 2.5f;

float Squared(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

std::array<BotRoster::Bot, BotRoster::kCount> BotRoster::Draw(int blocks, const Rules& rules) {
    static const engine::Color colors[kCount] = {
        Colors::RGB(255, 90, 90),  Colors::RGB(90, 160, 255), Colors::RGB(255, 200, 40), Colors::RGB(170, 110, 250),
        Colors::RGB(70, 220, 150), Colors::RGB(255, 140, 40), Colors::RGB(250, 100, 200), Colors::RGB(60, 210, 230),
        Colors::RGB(200, 230, 80), Colors::RGB(240, 240, 250), Colors::RGB(160, 120, 90), Colors::RGB(120, 130, 255),
    };
    blocks = blocks < 1 ? 1 : blocks;
    std::array<Bot, kCount> bots{};
    for (int i = 0; i < kCount; ++i) {
        Bot& bot = bots[static_cast<size_t>(i)];
        bot.color = colors[i];
        for (int attempt = 0; attempt < kTries; ++attempt) {
            // A lane of one arm of one block's avenues, facing along it one way or the other.
            const int block = engine::Random::Range(0, blocks);
            const int arm = engine::Random::Range(0, 4);
            const float along = engine::Random::Range(kArmFrom, kArmTo);
            const int side = engine::Random::Range(0, 2);
            const int back = engine::Random::Range(0, 2);
            const float lane = side ? kLane : -kLane;
            // The arm's point (lane, along) turned `arm` quarter turns: +z, +x, -z, -x.
            const engine::Vec3 offsets[4] = {{lane, 0, along}, {along, 0, -lane}, {-lane, 0, -along}, {-along, 0, lane}};
            bot.position = CityBlock::BlockCentre(block, blocks) + offsets[arm];
            bot.heading = 90.0f * static_cast<float>(arm) + (back ? 180.0f : 0.0f);
            bool clear = Squared(bot.position, kPlayerStart) >= rules.nearestStart * rules.nearestStart;
            for (int j = 0; clear && j < i; ++j) clear = Squared(bot.position, bots[static_cast<size_t>(j)].position) >= kApart * kApart;
            if (clear) break;
        }
        bot.speed = engine::Random::Range(rules.slowest, rules.fastest);
    }
    return bots;
}

engine::Color BotRoster::PlayerColor() { return Colors::RGB(120, 230, 90); }
