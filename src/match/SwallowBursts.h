#pragma once
// SwallowBursts: a small puff of sparks where a craft swallows something, in a light shade of the
// craft's colour. It listens to each listed craft's `swallowed` event; nothing in the match calls it.
//
// One pool for the whole field, used in turn: a swallow moves the next system of `bursts` to the
// thing's middle and plays it again. A system's sparks already in flight keep flying (they are
// simulated in world space), so a system is only ever reused by the swallow `bursts.size()` later.
// The sparks scale with the swallowing craft, so a big craft's burst reads as far as its camera.
// Their directions come from the renderer's own generator, never from the game's seeded one.
//
//   auto& fx = scene.CreateObject("SwallowBursts").AddComponent<SwallowBursts>();
//   fx.crafts = everyone;
//   fx.bursts = {...};   // ParticleSystems with playOnAwake off, each on its own object

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

class PlayerView;

class SwallowBursts : public engine::Behaviour {
public:
    std::vector<engine::Ref<PlayerView>> crafts;                  ///< whose swallows burst
    std::vector<engine::Ref<engine::ParticleSystem>> bursts;      ///< the pool, used in turn
    float speed = 6;                                              ///< the sparks' speed from a craft of scale 1

    /// Plays the next burst of the pool at `where` (world), sized for a craft of `scale`, tinted `color`.
    void Burst(const engine::Vec3& where, float scale, const engine::Color& color);
    /// The pool's entry the next burst takes.
    size_t next() const { return next_; }

protected:
    void Start() override;

private:
    size_t next_ = 0;
};
