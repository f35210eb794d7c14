#pragma once
// BotRoster: the twelve rival crafts of a match — where each starts, which way it faces, how fast
// it drives and turns, and its colour. Their names and skins are drawn when the match starts (the
// thirteen names of the name table and the twenty characters), so the roster fixes only what the
// field needs; it may grow to thirteen before two bots would share a name.
//
// The starting places are mostly pairs on the avenues of the blocks around the middle one (one pair
// in the middle block's south half), each well away from the own craft's place (0, 0, 23.3), so no craft
// can swallow another in the first seconds; the two of a pair race for the same small things.

#include <array>

#include "platform/core/Math.h"

class BotRoster {
public:
    BotRoster() = delete;

    /// One rival craft.
    struct Bot {
        engine::Vec3 position;   ///< starting place on the ground, metres (also where it returns)
        float heading;           ///< degrees about the up axis: 0 faces +z, 90 faces +x
        float speed;             ///< metres per second forward and radians per second turning
        engine::Color color;     ///< ring, arrow and name colour
    };

    static constexpr int kCount = 12;

    /// The roster, in the order the crafts are built and listed.
    static const std::array<Bot, kCount>& Bots();

    /// The own craft's starting place and return point, metres.
    static inline const engine::Vec3 kPlayerStart{0, 0, 23.3f};
    /// The own craft's speed. Most bots are a little quicker, but they drive for the nearest thing
    /// while a player picks the richest, so a good player can still outgrow them.
    static constexpr float kPlayerSpeed = 6.0f;
    /// The own craft's colour.
    static engine::Color PlayerColor();
};
