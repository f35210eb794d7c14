#pragma once
// CONSTANT: the match's fixed names and numbers — the layer numbers (the same as LAYERS, for code
// that reads them from here) and the settings key of the best score.

#include "config/SettingsKeys.h"
#include "match/LAYERS.h"

class CONSTANT {
public:
    CONSTANT() = delete;

    static constexpr int PLAYER_LAYER = LAYERS::PLAYER_LAYER;
    static constexpr int PLATFORM_LAYER = LAYERS::PLATFORM_LAYER;
    static constexpr int RUBY_LAYER = LAYERS::RUBY_LAYER;
    static constexpr int OBSTACLE_LAYER = LAYERS::OBSTACLE_LAYER;
    static constexpr int EXCLUDE_DAY_NIGHT_LAYER = LAYERS::EXCLUDE_DAY_NIGHT_LAYER;
    static constexpr int SPEED_LAYER = LAYERS::SPEED_LAYER;

    /// Settings key of the best score (0 when absent).
    static constexpr engine::IntKey BEST_SCORE_KEY = SettingsKeys::BEST_SCORE;
};
