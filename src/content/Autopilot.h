#pragma once
// Autopilot: plays one match the way a player would, for the headless match (--autoplay), the
// tests and the benchmarks. Called before every frame, it feeds that frame's input and says
// whether its match is still on.
//
//   menu      waits a moment on the menu, then presses play: taps the menu's "PlayButton" when the
//             scene has one, otherwise runs the play button's action (GameManager::DoPlay)
//   starting  waits for the menu to hand over (GlobalData::isInGamePlay); a scene without a menu
//             page hands over at once, as the menu's exit would: the play page is built if the
//             page manager has not built it, the match flag is set and the live ranking shown.
//             A play button that has not started the match after 10 s is bypassed (logged)
//   running   presses the steering pad's centre once and then only moves the held pointer: each
//             frame toward the most rewarding thing that fits the own craft's footprint, away
//             from crafts big enough to swallow it (without a pad it steers with the stick)
//   over      GlobalData::isGameOver: Step returns false once the game-over page has paid the
//             match's coins and, after the revive countdown (not taken), shown its menu, which
//             stores the best score (at once when there is no such page; after 5 s at the latest
//             for the pay, 15 s for the menu) …
//   after     … unless it plays match after match (Tuning::matchAfterMatch, the window's demo):
//             then it lets go of the pad and, a moment apart, taps what a player would to get
//             back to the menu — an advert's close button first, then a pop-up's "NO", a gift
//             panel's or the coin box's close, the revive's "NO THANKS", and REPLAY — and once
//             the menu is back (no match running or over) starts again at `menu`
//
// It reads the scene through the match parts' statics, uses no clock but game time (and real
// frame time after a match, which passes under an advert as game time does not) and no random
// numbers, so a seeded match is repeated exactly.
//
//   Autopilot pilot;
//   while (pilot.Step(engine, input)) engine.Frame(1.0f / 60);

#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class PlayerView;
namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class Autopilot {
public:
    /// How the pilot plays.
    struct Tuning {
        float menuSeconds = 0.5f;       ///< game seconds spent on the menu before pressing play
        float retargetSeconds = 0.1f;   ///< game seconds between choices of a target
        float giveUpSeconds = 4;        ///< a target chased this long without success is dropped …
        float shunSeconds = 8;          ///< … and not chosen again for this long
        float aimMargin = 0.25f;        ///< metres kept free between a target's box and the footprint's edge
        float dangerMargin = 4;         ///< metres kept between the footprint and a bigger craft's reach
        bool matchAfterMatch = false;   ///< after a match, back to the menu and play again (Step stays true)
        float lookSeconds = 0.8f;       ///< real seconds between two taps after a match
    };

    enum class Phase { Menu, Starting, Running, Over, After };

    Autopilot() = default;
    explicit Autopilot(const Tuning& tuning) : tuning_(tuning) {}

    /// Feeds the input of the frame about to run. False once the match is over (the game-over
    /// page is up and has paid); from then on it feeds nothing. Never false with matchAfterMatch.
    bool Step(engine::Engine& engine, engine::ScriptedInput& input);

    Phase phase() const { return phase_; }
    /// The thing or craft being steered toward, or nullptr. Valid until the next Step.
    engine::GameObject* target() const;
    /// The ground direction (x, 0, z; length 1 or 0) steered toward on the last running frame.
    engine::Vec3 direction() const { return direction_; }
    /// Where the pilot pressed the steering pad when the match began, screen pixels, and how far
    /// from there it drags for a full-length direction (0: no pad, the stick steers).
    engine::Vec2 padCentre() const { return padCentre_; }
    float padReach() const { return padReach_; }

private:
    struct Thing {
        engine::Ref<engine::GameObject> object;
        float span = 0;        // widest side of its box, metres
        int points = 0;
        double shunUntil = 0;  // game time until which it is not chosen
    };

    /// After a match: one tap toward the menu when something to tap shows; the menu back resets.
    void FindWayBack(engine::Engine& engine, engine::ScriptedInput& input);
    /// Forgets the last match's things, crafts and targets (a replay builds the scene anew).
    void ForgetMatch();
    void PressPlay();
    void HandOver();
    void StartSteering(engine::ScriptedInput& input);
    void Steer(engine::ScriptedInput& input);
    void Survey();
    void ChooseTarget(const PlayerView& self, const std::vector<PlayerView*>& threats);
    /// Where a threat can reach: centre distance below which `threat` could swallow `self`, plus margin.
    float DangerRadius(const PlayerView& self, const PlayerView& threat) const;

    Tuning tuning_;
    Phase phase_ = Phase::Menu;
    double phaseSince_ = 0;                    // game time the phase began
    double nextTap_ = 0;                       // after a match: real time of the next tap
    bool surveyed_ = false;
    std::vector<Thing> things_;
    std::vector<engine::Ref<PlayerView>> crafts_;
    int target_ = -1;                          // index in things_, or -1
    engine::Ref<PlayerView> targetCraft_;      // a smaller rival chased instead of a thing
    double targetSince_ = 0;
    double nextChoice_ = 0;
    double craftShunUntil_ = 0;                // no rival is chased before this game time
    bool viaMenu_ = false;                     // play was pressed on the menu's button
    engine::Vec2 padCentre_{0, 0};
    float padReach_ = 0;                       // screen pixels from the centre to steer at full length
    engine::Vec2 lastPoint_{0, 0};             // where the pointer was last moved to
    engine::Vec3 direction_{0, 0, 0};
};
