#pragma once
// LimitNudge: tells the player a text field is full. Put it on the object of an InputField with a
// characterLimit: when typing is cut at the limit the field gives a short sideways shake, its
// background flashes red and fades back, and `hint` (a short line such as "16 CHARACTERS AT
// MOST") shows for hintSeconds. Another cut while it shows starts the shake and the flash again
// and keeps the hint up longer.
//
// The shake moves the field's anchored position about where it stood when the shake began and
// puts it back exactly, also when the field is switched off midway (the hint then goes at the
// next Update).
//
//   auto& nudge = field.object.AddComponent<LimitNudge>();
//   nudge.background = &field.image;
//   nudge.hint = &hintBadge.object;   // inactive until needed

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine::ui {
class Image;
class RectTransform;
}

class LimitNudge : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> background;   ///< flashed red on a cut (its own colour comes back)
    engine::Ref<engine::GameObject> hint;        ///< shown for hintSeconds on a cut
    float shakeSeconds = 0.35f;                  ///< game seconds of shaking
    float shakeReach = 18;                       ///< reference units the field swings each way at first
    float hintSeconds = 1.6f;                    ///< game seconds the hint stays after the last cut

    /// Shakes, flashes and shows the hint (what a cut at the limit does).
    void Nudge();
    /// A nudge is under way: shaking, flashing or showing the hint.
    bool isNudging() const { return shakeLeft_ > 0 || hintLeft_ > 0; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float shakeLeft_ = 0, hintLeft_ = 0;
    engine::Vec2 rest_{0, 0};                    // anchored position when the shake began
    engine::Color restColour_{1, 1, 1, 1};       // the background's colour before the flash
    engine::Ref<engine::ui::RectTransform> rect_;   // what shakes: this field's own, found at the nudge
};
