#pragma once
// GiftPanel: what the gift screens (UIFreeGift, UICharacterGift) share — a box opened once per
// tap, and the entry in which a piece drops to its rest and lands with a squash.
//
// States: at rest (isToClose true: the box may be tapped, the close button works) → opening
// (false: taps on the box and the close button are ignored) → at rest again when the screen's
// Opening routine says so. While a gift screen is up the score manager's coin group
// (`rubyParent`) is hidden; each screen says when it shows it again.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"

class GiftPanel : public engine::Behaviour {
public:
    static constexpr float kOpeningSeconds = 1;   ///< the box's own opening, from its trigger to what follows

    bool isToClose = true;   ///< at rest (false while the box opens)

    /// The box's button: starts the screen's Opening, unless one is under way (the tap is then ignored).
    void OpenGiftBox();
    /// The close button: when at rest, the click sound and the screen's own part (OnBack); ignored
    /// while the box opens.
    void Back();

protected:
    /// The screen's opening, started by OpenGiftBox with isToClose already false.
    virtual engine::Routine Opening() = 0;
    /// What the close button does beyond the click, at rest.
    virtual void OnBack() {}

    /// Moves `piece` to its local rest (the origin) in 0.2 s and lands it there: squashed to
    /// `squash` and back, 0.1 s each. z stays 1 in both: a flat z would make the piece's transform
    /// singular for anything three-dimensional placed under it.
    engine::Routine Land(engine::Ref<engine::GameObject> piece, engine::Vec3 squash);

    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    /// Shows or hides the score manager's coin group, when there is one.
    static void SetRubyParentShown(bool shown);
};
