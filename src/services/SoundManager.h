#pragma once
// SoundManager: every sound effect and both music loops of the game, behind the one sound switch.
// Other code plays a sound only by handing one of the named sources to PlaySound, so the switch
// governs everything; effects and music are allowed or refused together.
//
//   if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->celebrate);
//
// The switch is stored inverted under "isSound": 0 or absent = on, 1 = off, so a fresh install
// starts with sound on. Switching off refuses every later PlaySound but lets a clip that is already
// playing go on (the menu music runs until the next match start fades it out).
// The music fade (StopBG) lowers the pitch, not the volume: the music slows and sinks until it stops.

#include <functional>
#include <vector>

#include "platform/core/PerRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"

class SoundManager : public engine::Behaviour {
public:
    /// The manager that woke first; a later one takes it only once that one no longer exists (a
    /// manager of an earlier load of the scene that was not kept no longer counts).
    static inline engine::PerRun<engine::Ref<SoundManager>> Instance;
    /// True: sounds are allowed. Set from the store on every wake, flipped by ToggleSound.
    static inline engine::PerRun<bool> isSound{true};

    // ---- named sources, set with the scene ----
    engine::Ref<engine::AudioSource> button;         ///< an interface button is pressed
    engine::Ref<engine::AudioSource> coin;
    engine::Ref<engine::AudioSource> levelFinish1;
    engine::Ref<engine::AudioSource> levelFinish2;
    engine::Ref<engine::AudioSource> explode;
    engine::Ref<engine::AudioSource> firstKill;      ///< the player's first rival swallowed in a match
    engine::Ref<engine::AudioSource> bonus;
    engine::Ref<engine::AudioSource> accelerate;
    engine::Ref<engine::AudioSource> gameplayBG;     ///< match music
    engine::Ref<engine::AudioSource> menuBG;         ///< menu music
    engine::Ref<engine::AudioSource> maleScream;     ///< the player swallows a SwallowSound::MaleScream thing
    engine::Ref<engine::AudioSource> famaleScream;   ///< ... a SwallowSound::FemaleScream thing
    engine::Ref<engine::AudioSource> sheep;          ///< ... a SwallowSound::Sheep thing
    engine::Ref<engine::AudioSource> gameOver;
    engine::Ref<engine::AudioSource> point;
    engine::Ref<engine::AudioSource> hit;
    engine::Ref<engine::AudioSource> warning;
    engine::Ref<engine::AudioSource> celebrate;      ///< a purchase, an opened gift, a new best score
    engine::Ref<engine::AudioSource> notEnoughVC;    ///< the shop refuses a character for lack of coins
    engine::Ref<engine::AudioSource> popUp;          ///< a message or incentive pop-up opens
    engine::Ref<engine::AudioSource> unlock;         ///< the free coin gift is taken

    /// The "perfect" sequence, played one after the other by PlayPerfectSound.
    std::vector<engine::Ref<engine::AudioSource>> perfects;
    /// Position of the next clip of `perfects`; 0 after creation and after every scene-start reset.
    int index = 0;

    // ---- playing ----
    /// Plays `audio` from the beginning at pitch 1 when sound is on (undoing a finished or
    /// interrupted fade); an empty source, or sound off, does nothing.
    void PlaySound(const engine::Ref<engine::AudioSource>& audio);
    /// Fades `source` out by its pitch (to 0 over 0.5 s of frames, stopped on the frame after) as a
    /// routine of the manager, whether or not sound is on; returns at once. Nothing cancels it.
    void StopBG(const engine::Ref<engine::AudioSource>& source);
    /// Plays perfects[index] and moves on; past the last clip it repeats the last. No clips: nothing.
    void PlayPerfectSound();
    /// The next PlayPerfectSound plays the first clip again.
    void ResetSequence() { index = 0; }
    /// Tweens the pitch of `source` from its current value to `pitch` over `duration` seconds of game
    /// time (default easing); returns at once. The tween ends quietly if the source is destroyed.
    void ChangePitch(const engine::Ref<engine::AudioSource>& source, float pitch, float duration);

    // ---- the switch ----
    /// Reads the switch from the store ("isSound" 0 or absent = on) and shows it on the menu icon.
    void CheckSound();
    /// Flips the switch and stores it, then: calls `isSoundOn` with the new value (may be empty),
    /// restarts the menu music through PlaySound (heard only when sound is now on), updates the icon.
    void ToggleSound(const std::function<void(bool)>& isSoundOn);

protected:
    void Awake() override;

private:
    engine::Routine FadeOut(engine::Ref<engine::AudioSource> source);
};
