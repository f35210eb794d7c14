#pragma once
// PressScale: the little give of a pressed button — while `button` (set by whoever builds the
// button: the Button on this object or one above it) is held down, its object shrinks to pressedScale of its size (about its pivot,
// children too) and springs back when the press ends. The size it returns to is the one it had
// when the press began, so a zoom tween before or after a press is kept.
//
// Put it on the picture of a button, below the object that has the Button and its hit area: a
// hit area that shrank under the finger would turn a press near its edge into no click.
//
// Snapped rather than eased: a press lasts a few frames, and a fixed size while held is what a
// tween running over the button would least fight with. Without a button (none set, or the one
// set destroyed) it stays at its resting size.

#include "platform/scene/Behaviour.h"
#include "platform/core/Math.h"

namespace engine::ui {
class Button;
}

class PressScale : public engine::Behaviour {
public:
    float pressedScale = 0.95f;                ///< fraction of the resting size while held
    engine::Ref<engine::ui::Button> button;    ///< the button whose press it shows

protected:
    void Update() override;
    /// A button hidden while held (its page closed by the press) comes back at its resting size.
    void OnDisable() override;

private:
    void Restore();

    bool held_ = false;
    engine::Vec3 rest_{1, 1, 1};   // local scale when the press began
};
