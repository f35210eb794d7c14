#pragma once
// SoundManager: every sound effect and both music loops of the game, behind the one sound switch.
// Other code plays a sound only by handing one of the named sources to PlaySound.
// The switch, the fade and the rest of the sources are filled in when sound lands.

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

class SoundManager : public engine::Behaviour {
public:
    /// The manager that woke first in this load of the scene; empty when there is none.
    static inline engine::Ref<SoundManager> Instance;

    // ---- named sources, set with the scene ----
    engine::Ref<engine::AudioSource> firstKill;      ///< the player's first rival swallowed in a match
    engine::Ref<engine::AudioSource> gameplayBG;     ///< match music
    engine::Ref<engine::AudioSource> menuBG;         ///< menu music
    engine::Ref<engine::AudioSource> maleScream;     ///< the player swallows an object of sound index 1
    engine::Ref<engine::AudioSource> famaleScream;   ///< ... of sound index 2
    engine::Ref<engine::AudioSource> sheep;          ///< ... of sound index 3

    /// Position of the next clip of the "perfect" sequence; 0 after every scene-start reset.
    int index = 0;

    /// Plays `audio` from the beginning at pitch 1 when sound is on; an empty source is ignored.
    void PlaySound(const engine::Ref<engine::AudioSource>& audio) {}
    /// Fades `source` out by its pitch over 0.5 s of frames and stops it; returns at once.
    void StopBG(const engine::Ref<engine::AudioSource>& source) {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
