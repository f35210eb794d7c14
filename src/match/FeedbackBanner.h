#pragma once
// FeedbackBanner: a short call-out on the interface canvas ("SIZE UP!", "+1 KILL") that pops in,
// holds, fades and switches itself off. Show it again while it is up and it starts over, so a
// quick second event reads as a second pop instead of a second copy on top of the first.
//
// The banner object stays inactive except while shown. Its optional `sound` plays through the
// sound manager on each Show, so the sound switch holds for it as for every other effect.
//
//   banner.Show();   // pop 0.6 → 1.15 → 1 over kPopSeconds, hold, fade over kFadeSeconds, off

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class FeedbackBanner : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;          ///< the call-out; its alpha as built is the shown alpha
    engine::Ref<engine::AudioSource> sound;      ///< played on each Show; may be empty
    float holdSeconds = 0.6f;                    ///< fully shown, after the pop and before the fade

    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kFadeSeconds = 0.25f;

    /// Switches the banner on (or starts it over), plays its sound.
    void Show();
    /// The pop's scale factor `t` seconds after Show: 0.6 at 0, 1.15 at 0.12 s, exactly 1 from kPopSeconds.
    static float PopScale(float t);
    /// Seconds from Show until it switches itself off.
    float showSeconds() const { return kPopSeconds + holdSeconds + kFadeSeconds; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    float opaqueAlpha_ = 1;   // the text's alpha as built
    float age_ = 0;           // seconds since Show
};
