#pragma once
// BotRoster: the twelve rival crafts of a match — where each starts, which way it faces, how fast
// it drives and turns, and its colour. Their names and skins are drawn when the match starts (the
// thirteen names of the name table and the twenty characters), so the roster fixes only what the
// field needs; it may grow to thirteen before two bots would share a name.
//
// The places, headings and speeds are the match seed's (Draw): each bot starts on a lane of one of
// the blocks' avenues, facing along it, no nearer the own craft's place (0, 0, 23.3) than the
// rules allow and some way from every other bot, at a speed drawn between the rules' slowest and
// fastest. The colours stay in roster order.
//
//   const auto bots = BotRoster::Draw(CityBlock::kShippedBlocks, BotRoster::kTopRules);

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

    /// What a match's difficulty decides about the bots.
    struct Rules {
        float slowest;        ///< metres per second
        float fastest;
        float nearestStart;   ///< no bot starts nearer the own craft's start, metres
    };
    /// The hardest match's, tuned so that the autopilot (an expert) wins about six matches in ten.
    /// Since the own craft turns its full rate at every frame rate, the bots drive 1.2 m/s quicker
    /// than the 5.8-7.2 m/s they had when it turned at 83 % of it at 60 frames a second.
    static constexpr Rules kTopRules{7.0f, 8.4f, 30};

    static constexpr int kCount = 12;
    /// No two bots start nearer each other than this, metres, where the field leaves room.
    static constexpr float kApart = 12;

    /// The roster of a field of `blocks` blocks under `rules`, drawn from engine::Random, one draw
    /// a statement, in the order the crafts are built and listed.
    static std::array<Bot, kCount> Draw(int blocks, const Rules& rules);

    /// The own craft's starting place and return point, metres.
    static inline const engine::Vec3 kPlayerStart{0, 0, 23.3f};
    /// The own craft's speed. At the hardest level every bot is quicker, but they drive for the
    /// nearest thing while a player picks the richest, so a good player can still outgrow them.
    static constexpr float kPlayerSpeed = 6.0f;
    /// The own craft's colour.
    static engine::Color PlayerColor();
};
