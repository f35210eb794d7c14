#pragma once
// Rookie: plays one match the way a newcomer does, for build/balance --pilot rookie. Everything
// around the match — the menu, play, the hand-over, the game-over page — is the Autopilot's; while
// the match runs the rookie steers instead, through the same held pointer on the steering pad:
//
//   every 0.4 s   it looks at the screen (things whose centre the main camera shows) and picks the
//                 nearest thing that fits its footprint within 60° of its heading, or else the
//                 nearest other one that fits, and sets the pad toward it turned by an error drawn
//                 in ±20°; the direction stays until the next look. Nothing on screen fits: it
//                 keeps its direction
//   every 4–8 s   it lets go of the screen for 0.5–1.5 s (the craft stops), then presses the pad's
//                 centre again
//
// It never plans a route, weighs points, flees, or chases a rival craft. Its draws come from a
// generator of its own seeded with `seed`, so the match's own random numbers are the same whoever
// plays and the same seed gives the same match. docs/content.md lists the parameters; they are
// the model, not tuning, and stay as they are.
//
//   Rookie rookie(seed);
//   while (rookie.Step(engine, input)) engine.Frame(1.0f / 60);

#include <cstdint>
#include <vector>

#include "content/Autopilot.h"
#include "platform/app/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Input.h"

class PlayerView;
namespace engine {
class GameObject;
}

class Rookie {
public:
    static constexpr float kReactionSeconds = 0.4f;   ///< between two looks at the screen
    static constexpr float kFrontDegrees = 60;        ///< "ahead": this far either side of the heading
    static constexpr float kAimErrorDegrees = 20;     ///< the aim's error, drawn in ± this
    static constexpr float kLapseEveryMin = 4, kLapseEveryMax = 8;     ///< seconds between lapses
    static constexpr float kLapseLengthMin = 0.5f, kLapseLengthMax = 1.5f;   ///< seconds off the screen

    explicit Rookie(uint64_t seed);

    /// Feeds the input of the frame about to run; false once the match is over (as Autopilot::Step).
    bool Step(engine::Engine& engine, engine::ScriptedInput& input);

    /// The thing looked at last, or nullptr. Valid until the next Step.
    engine::GameObject* target() const { return target_.Get(); }
    /// The ground direction (x, 0, z; length 1 or 0) the pad is set to.
    engine::Vec3 direction() const { return direction_; }
    /// Whether the finger is off the screen (a lapse).
    bool lapsing() const { return lapsing_; }

private:
    struct Thing {
        engine::Ref<engine::GameObject> object;
        float span = 0;   // widest side of its box, metres
    };

    float Draw(float lo, float hi);   ///< uniform in [lo, hi) from the rookie's own stream
    void Survey();
    void Look(const PlayerView& self);
    void Drag(engine::ScriptedInput& input);

    Autopilot pilot_;
    uint64_t state_;
    bool running_ = false;
    std::vector<Thing> things_;
    engine::Ref<engine::GameObject> target_;
    engine::Vec3 direction_{0, 0, 0};
    double nextLook_ = 0;
    double nextLapse_ = 0;     // game time the next lapse begins
    double lapseEnds_ = 0;
    bool lapsing_ = false;
    engine::Vec2 lastPoint_{0, 0};
};
