#pragma once
// PopUpPointView: a floating "+points" label taken from the point pop-up pool. Whoever takes it
// sets the text and the place and switches it on; from then on the label runs itself: it plays
// its sound, rises riseHeight over riseTime seconds, then Fade hides it and switches it off, which
// hands it back to the pool. Every use starts opaque again, whatever the last fade left.
//
// The sound plays on the frame after the label is switched on, not at once: a pool switches each
// copy on while making it and off again straight after, and those copies must stay silent.
// The label is interface text (engine::ui::Text), the kind the pool's users write into.

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class PopUpPointView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;           ///< the "+points" label
    engine::Ref<engine::AudioSource> sound;       ///< played each time the label is switched on
    float riseHeight = 1;                         ///< how far it rises, along its parent's local y
    float riseTime = 0.6f;                        ///< seconds of the rise, before Fade starts

    /// Switches the label off; the pool treats it as free from then on.
    void Deactivate();
    /// Routine: waits 0.5 s, fades the text to alpha 0 over 0.1 s, waits 0.5 s, then Deactivate.
    engine::Routine Fade();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine RiseAndFade();
    engine::Routine PlaySoundNextFrame();
    float opaqueAlpha_ = 1;   // the text's alpha as built, restored on every use
};
