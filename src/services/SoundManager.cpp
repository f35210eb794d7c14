/*
 * Plays the game's sounds through one gate, PlaySound, which checks the static flag that
 * CheckSound loads from the settings and ToggleSound flips and saves. Fades run as a routine and
 * other pitch changes as a tween, so both outlive the call that starts them. PlaySound sets the
 * pitch back to 1 because either may have left it elsewhere.
 */
#include "services/SoundManager.h"

#include <algorithm>

#include "config/SettingsKeys.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"
#include "platform/anim/Tween.h"
#include "services/UISound.h"

void SoundManager::Awake() {
    if (!Instance) Instance = this;
    CheckSound();
}

// ---- playing ----

void SoundManager::PlaySound(const engine::Ref<engine::AudioSource>& audio) {
    if (!isSound || !audio) return;
    audio->pitch = 1;
    audio->Play();
}

void SoundManager::StopBG(const engine::Ref<engine::AudioSource>& source) { StartRoutine(FadeOut(source)); }

engine::Routine SoundManager::FadeOut(engine::Ref<engine::AudioSource> source) {
    float l = 0;
    while (true) {
        l += 2 * engine::Time::deltaTime();
        // Checked on every pass, since the source can be destroyed while the routine waits for the
        // next frame.
        if (!source) co_return;
        source->pitch = 1 - std::min(l, 1.0f);
        co_await engine::NextFrame{};
        if (l >= 1) {
            if (source) source->Stop();
            co_return;
        }
    }
}

void SoundManager::PlayPerfectSound() {
    if (perfects.empty()) return;
    const int last = static_cast<int>(perfects.size()) - 1;
    index = std::clamp(index, 0, last);   // a field set from outside must not index past the list
    PlaySound(perfects[static_cast<size_t>(index)]);
    ++index;
    // Stays on the last clip: three clips play as 0, 1, 2, 2.
    if (index >= static_cast<int>(perfects.size())) index = last;
}

void SoundManager::ChangePitch(const engine::Ref<engine::AudioSource>& source, float pitch, float duration) {
    if (!source) return;
    // The lambdas run after this call returns, so they hold their own copy, not the caller's
    // reference.
    engine::Ref<engine::AudioSource> s = source;
    engine::Tween::To([s] { return s ? s->pitch : 1.0f; },
                      [s](float p) {
                          if (s) s->pitch = p;
                      },
                      pitch, duration)
        .LinkTo(s);
}

// ---- the switch ----

void SoundManager::CheckSound() {
    isSound = engine::Settings::Get(SettingsKeys::IS_SOUND) == 0;
    UISound::UpdateSoundIcon(isSound);
}

void SoundManager::ToggleSound(const std::function<void(bool)>& isSoundOn) {
    if (isSound) {
        isSound = false;
        engine::Settings::Set(SettingsKeys::IS_SOUND, 1);
    } else {
        isSound = true;
        engine::Settings::Set(SettingsKeys::IS_SOUND, 0);
    }
    if (isSoundOn) isSoundOn(isSound);
    // Must follow the flip, because PlaySound reads the new value.
    PlaySound(menuBG);
    UISound::UpdateSoundIcon(isSound);
}
