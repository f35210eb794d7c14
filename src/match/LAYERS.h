#pragma once
// LAYERS: the scene's layer numbers. The match logic tests only two of them: crafts sit on
// PLATFORM_LAYER and absorbable objects on RUBY_LAYER; the others sort the scene's content.

class LAYERS {
public:
    LAYERS() = delete;

    static constexpr int PLAYER_LAYER = 8;              ///< the player
    static constexpr int PLATFORM_LAYER = 9;            ///< crafts: another object here may be a rival
    static constexpr int RUBY_LAYER = 10;               ///< absorbable objects
    static constexpr int OBSTACLE_LAYER = 11;           ///< obstacles
    static constexpr int EXCLUDE_DAY_NIGHT_LAYER = 12;  ///< objects left out of day/night lighting
    static constexpr int SPEED_LAYER = 13;              ///< speed objects
};
