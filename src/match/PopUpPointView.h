#pragma once
// PopUpPointView: a floating "+points" label taken from the point pop-up pool. Whoever takes it
// sets the text and the place and switches it on; from then on the label runs itself: it plays
// its sound, rises riseHeight over riseTime seconds (easing out), then Fade hides it and switches
// it off, which hands it back to the pool. Every use starts opaque again, whatever the last fade left.
//
// Gains often come in bursts (a craft sweeping over a cluster of things). Each keeps its own
// label, so the labels are laid out as a short list rather than drawn over one another: a label
// switched on pushes every label already showing under the same parent up by `spacing`, and a
// label pushed to maxLines lines above the newest fades out at once instead of climbing further.
// The newest is therefore always the lowest, and no two labels ever stand closer than `spacing`.
//
// The sound plays on the frame after the label is switched on, not at once: a pool switches each
// copy on while making it and off again straight after, and those copies must stay silent.
// The label is interface text (engine::ui::Text), the kind the pool's users write into.

#include "platform/audio/AudioSource.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class PopUpPointView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;           ///< the "+points" label
    engine::Ref<engine::AudioSource> sound;       ///< played each time the label is switched on
    float riseHeight = 1;                         ///< how far it rises, along its parent's local y
    float riseTime = 0.6f;                        ///< seconds of the rise, before Fade starts
    float spacing = 1;                            ///< how far a newer label pushes this one up (the line height)
    int maxLines = 4;                             ///< pushed this many lines up, the label fades out at once

    /// Switches the label off; the pool treats it as free from then on.
    void Deactivate();
    /// Routine: waits 0.5 s, fades the text to alpha 0 over 0.1 s, waits 0.5 s, then Deactivate.
    engine::Routine Fade();
    /// Lines this label has been pushed up by newer ones since it was switched on.
    int linesAbove() const { return lines_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    /// Newer labels came up under this one: a line higher for each, or gone if that is too many.
    void CountNewerLabels();
    engine::Routine RiseThenFade();
    engine::Routine FadeOutNow();
    engine::Routine PlaySoundNextFrame();

    float opaqueAlpha_ = 1;           // the text's alpha as built, restored on every use
    engine::Vec3 base_{0, 0, 0};      // where the taker placed it
    float age_ = 0;                   // seconds since it was switched on
    float lift_ = 0;                  // how far the pushes have carried it so far ...
    int lines_ = 0;                   // ... toward lines_ × spacing
    bool leaving_ = false;            // pushed too far: fading out early
    unsigned long long shownAt_ = 0;  // when it was switched on, in switch-ons of any label
    static inline engine::PerRun<unsigned long long> shownCount_{0};
    engine::RoutineHandle fade_;
};
