/*
 * Turns a level into match values by blending linearly between the gentlest constants and the top
 * rules, and steps the stored level by one after a match. A run's override replaces the stored
 * level when reading and blocks the write.
 */
#include "content/Difficulty.h"

#include <algorithm>
#include <cmath>

#include "config/SettingsKeys.h"
#include "platform/store/Settings.h"

namespace {

engine::PerRun<std::optional<int>> overrideLevel;   // a run's own, like Difficulty::played

/// The gentlest level's values; kTop's are BotRoster::kTopRules and no extra crowd.
constexpr float kSlowestAt0 = 3.0f, kFastestAt0 = 4.0f, kNearestStartAt0 = 110;
constexpr int kStartCrowdAt0 = 100;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Difficulty::Level Difficulty::At(int level) {
    level = std::clamp(level, 0, kTop);
    if (level == kTop) return {BotRoster::kTopRules, 0};
    const float t = static_cast<float>(level) / kTop;
    Level l;
    l.bots.slowest = Lerp(kSlowestAt0, BotRoster::kTopRules.slowest, t);
    l.bots.fastest = Lerp(kFastestAt0, BotRoster::kTopRules.fastest, t);
    l.bots.nearestStart = Lerp(kNearestStartAt0, BotRoster::kTopRules.nearestStart, t);
    // Rounded, not cut: level 3 gives t = 1/3 and 66.7 people, so 67.
    l.startCrowd = static_cast<int>(std::lround(Lerp(kStartCrowdAt0, 0, t)));
    return l;
}

int Difficulty::Current() {
    if (overrideLevel) return *overrideLevel;
    return std::clamp(engine::Settings::Get(SettingsKeys::DIFFICULTY_LEVEL), 0, kTop);
}

// The first three places are tested first, so in a match of three or fewer even the last craft
// moves up. With 13 crafts the middle is 7, which leaves 4 to 7 unchanged.
int Difficulty::Next(int level, int place, int crafts) {
    if (place <= 3) return std::min(level + 1, kTop);
    if (place > (crafts + 1) / 2) return std::max(level - 1, 0);   // the bottom half: 8-13 of 13
    return std::clamp(level, 0, kTop);
}

void Difficulty::RecordPlace(int place, int crafts) {
    if (overrideLevel) return;
    // Steps from the level the scene was built with, not from whatever is stored by now.
    engine::Settings::Set(SettingsKeys::DIFFICULTY_LEVEL, Next(played, place, crafts));
}

void Difficulty::SetOverride(std::optional<int> level) {
    overrideLevel = level ? std::optional<int>(std::clamp(*level, 0, kTop)) : std::nullopt;
}

std::optional<int> Difficulty::Override() { return overrideLevel; }

std::optional<int> Difficulty::Parse(const std::string& text) {
    if (text == "top") return kTop;
    // Two digits at most keep std::stoi from overflowing, and a sign or space fails the digit
    // test. "07" gives 7, while "12" is refused below, not clamped as SetOverride would.
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int level = std::stoi(text);
    if (level > kTop) return std::nullopt;
    return level;
}
