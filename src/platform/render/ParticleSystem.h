#pragma once
// ParticleSystem: a burst or stream of small sprites. Playing from Play() until `duration` seconds
// of game time have passed (never, when looping) plus the lifetime of the last particles; then
// stopped. The renderer draws the live particles; the simulation itself runs headless too, so
// "has it stopped" reads the same in tests and in the window.

#include "platform/render/RenderListed.h"

namespace engine {

class ParticleSystem final : public RenderListed<ParticleSystem> {
public:
    // ---- settings ----
    float duration = 1;           ///< seconds of emission
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;      ///< seconds each particle lives
    float startSpeed = 5;
    float startSize = 0.3f;
    Color startColor = Color::White();   ///< the colour new particles start with
    int burstCount = 30;          ///< particles emitted at the start of each cycle
    float emissionRate = 0;       ///< particles per second during the cycle
    float gravityModifier = 0;    ///< drawn particles fall at this many times 9.81 units/s²

    // ---- control ----
    void Play();
    /// Stops emitting; live particles fade out over their lifetime (clear: remove them at once).
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_; }
    float elapsed() const { return elapsed_; }
    /// Number of live particles (simulated as a count; positions are the renderer's business).
    int particleCount() const;

    /// The current engine's list of them (RenderWorld), joined while enabled on an active object.
    static RenderList<ParticleSystem>& CurrentList();

protected:
    void OnEnable() override;   // playOnAwake plays on every activation, so pooled effects replay
    void Update() override;

private:
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;       // seconds since Play
    float stopAt_ = 0;        // elapsed at which the last particle dies
};

}  // namespace engine
