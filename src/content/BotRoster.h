#pragma once
// BotRoster: the eight rival crafts of a match — where each starts, which way it faces, how fast it
// drives and turns, and its colour. Their names and skins are drawn when the match starts (the
// name table and the twenty characters), so the roster fixes only what the field needs.
//
// The starting places are spread over block 0's streets, each well away from the own craft's place
// (0, 0, 23.3) and from one another, so no craft can swallow another in the first seconds.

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

    static constexpr int kCount = 8;

    /// The roster, in the order the crafts are built and listed.
    static const std::array<Bot, kCount>& Bots();

    /// The own craft's starting place and return point, metres.
    static inline const engine::Vec3 kPlayerStart{0, 0, 23.3f};
    /// The own craft's speed: a little quicker than the quickest bot, so a good player can outgrow them.
    static constexpr float kPlayerSpeed = 6.0f;
    /// The own craft's colour.
    static engine::Color PlayerColor();
};
