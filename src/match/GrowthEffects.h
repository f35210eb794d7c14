#pragma once
// GrowthEffects: a craft's growth step, shown on its look — its visual parts pop with an overshoot
// (1 → 1.35 → 0.92 → 1 over kPopSeconds) and its ring flashes toward white for kFlashSeconds. It
// listens to the craft's `grown` event; nothing in the match calls it.
//
// Look only: the rules read the root's scale, which the growth step sets and this never touches.
// The parts are children (the skin's head, the saucer, the dome), each scaled about its own origin
// and written back exactly to the scale it rested at when the pop began; the ring's "_Color" goes
// back exactly to the colour it had before the flash. A growth during a pop starts the pop again
// from the same rest values; a craft switched off mid-pop (swallowed) rests at once.
//
//   auto& fx = root.AddComponent<GrowthEffects>();
//   fx.craft = &view;
//   fx.parts = {view.head, saucer, dome};

#include <vector>

#include "platform/scene/Behaviour.h"

class PlayerView;

class GrowthEffects : public engine::Behaviour {
public:
    engine::Ref<PlayerView> craft;                         ///< whose growth it shows; its circleHpRing flashes
    std::vector<engine::Ref<engine::GameObject>> parts;    ///< what pops

    static constexpr float kPopSeconds = 0.35f;     ///< the pop, overshoot and settle included
    static constexpr float kFlashSeconds = 0.3f;    ///< the ring's flash, bright at once and fading
    static constexpr float kFlashWhite = 0.8f;      ///< share of the way to white at the flash's start

    /// The pop's scale factor `t` seconds into it: 1 at 0, 1.35 at 0.1 s, 0.92 at 0.22 s, exactly 1
    /// from kPopSeconds on (eased between those keys).
    static float PopScale(float t);
    /// Starts the pop and the flash (again, if they run).
    void Play();
    bool isPlaying() const { return popAge_ >= 0 || flashAge_ >= 0; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplyPop(float factor);
    void ApplyFlash(float whiteness);
    /// Both effects done: parts and ring at their rest values.
    void Rest();

    std::vector<engine::Vec3> restScales_;   // the parts' scales when the pop began, in parts order
    engine::Color ringRest_ = engine::Color::White();
    float popAge_ = -1;                      // seconds into the pop; below 0 while none runs
    float flashAge_ = -1;
};
