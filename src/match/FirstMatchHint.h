#pragma once
// FirstMatchHint: teaches a newcomer's first match. While the match runs, `steer` ("HOLD AND DRAG
// TO STEER", over the pad) shows until the own craft's first swallow; then `swallow` ("SWALLOW WHAT
// FITS UNDER YOU") shows for swallowSeconds. Only swallows while the match runs count, and the
// steering hint stays up at least steerSeconds: on an easy level the craft may swallow someone in
// its first moments without being steered, and a hint gone before it can be read teaches nothing.
// Once a match has been played to its end the stored
// flag (SettingsKeys::FIRST_MATCH_PLAYED) is set, and no later match shows either. A match left
// before its end does not count: the next one teaches again.
//
// It sits on an object that stays active and listens to the own craft's `swallowed`, taken when it
// starts; nothing in the match calls it.
//
//   auto& hint = effects.AddComponent<FirstMatchHint>();
//   hint.players = &players; hint.steer = &steerHint; hint.swallow = &swallowHint;   // both inactive

#include "config/SettingsKeys.h"
#include "platform/scene/Behaviour.h"

class PlayerController;

class FirstMatchHint : public engine::Behaviour {
public:
    /// Where a match played to its end is remembered.
    static constexpr engine::IntKey FIRST_MATCH_PLAYED = SettingsKeys::FIRST_MATCH_PLAYED;

    engine::Ref<PlayerController> players;   ///< the own craft
    engine::Ref<engine::GameObject> steer;   ///< "HOLD AND DRAG TO STEER"
    engine::Ref<engine::GameObject> swallow; ///< "SWALLOW WHAT FITS UNDER YOU"
    float swallowSeconds = 3;                ///< how long the second hint stays
    float steerSeconds = 2;                  ///< the least time the first hint stays

    /// Where the lesson stands in this load of the scene.
    enum class Stage {
        Off,       ///< not a first match (or the lesson is over)
        Steer,     ///< waiting for the first swallow
        Swallow,   ///< the first swallow came; the second hint is up
    };
    Stage stage() const { return stage_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(engine::GameObject* hint, bool on);

    Stage stage_ = Stage::Off;
    float shownFor_ = 0;   // seconds the current hint has been up
    bool swallowed_ = false;   // the first swallow of the match came while the steering hint showed
    bool stored_ = false;  // the match's end has been remembered
};
