#pragma once
// SoundRig: the scene's "SoundManager" object — kept across scene loads (DontDestroy), with the
// SoundManager and one child per named source ("button" … "unlock") and per "perfect" chime
// ("perfect1" … "perfect5"), each with its AudioSource: the clip of the same name from SoundBank,
// the two music sources looping at a lower volume than the effects.
//
//   SoundManager& sound = SoundRig::Build(scene);   // inside the scene's build
//
// A reloaded scene builds the object again; that copy removes itself as it wakes, so the first
// load's manager (and the music it is playing) goes on.

#include "platform/scene/Scene.h"
#include "services/SoundManager.h"

class SoundRig {
public:
    SoundRig() = delete;

    static constexpr float kMusicVolume = 0.55f;    ///< gain of the two music loops
    static constexpr float kEffectVolume = 1.0f;    ///< gain of every effect

    /// Builds the object (registering SoundBank's clips on the run's first call) and returns its
    /// manager. Call inside the scene's build, so the manager wakes with the scene.
    static SoundManager& Build(engine::Scene& scene);
};
