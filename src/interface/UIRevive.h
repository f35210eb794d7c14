#pragma once
// UIRevive: the revive offer on the game-over page — a 5-second countdown drawn as a radial fill,
// the skip button after 2 s, and the revive button (a rewarded video, then the match resumes).
// When the countdown runs out (or skip is pressed) the game-over menu fills in, once.

#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"

class UIRevive : public engine::Behaviour {
public:
    /// Seconds the offer lasts.
    static constexpr float kSeconds = 5;

    float deltaTime = 1;                                ///< the share of the countdown left, 1 → 0
    engine::Ref<engine::ui::Image> reviveCounterImage;  ///< the radial fill
    engine::Ref<engine::GameObject> skipButton;         ///< shown once 40 % of the time has gone

    /// The revive button: the button sound, then a rewarded video; when it answers (watched to
    /// its end or closed early) the match is revived. Without a video ready nothing happens and
    /// the countdown goes on.
    void Revive();
    /// The skip button: stops the countdown and fills in the game-over menu.
    void Close();

protected:
    void OnEnable() override { deltaTime = 1; }
    void Update() override;
};
