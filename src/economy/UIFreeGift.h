#pragma once
// UIFreeGift: the free gift screen — a gift box drops onto the screen and lands with a squash;
// tapped, it opens (its animator's "triggerToOpen"), and a second later the amount is shown and a
// coin burst played. The tap pays the coins and restarts the free gift's six-hour clock, in one
// transaction of the settings store, so the gift is never lost nor paid twice.
// While the panel is switched on the score manager's coin group (`rubyParent`) is hidden.
//
// States (GiftPanel): at rest → opening (one second, the close button and the hint hidden, taps
// ignored) → opened (at rest again). Switching the panel on replays the entry and starts from
// rest; a panel switched off during the opening has already paid. The coin group comes back when
// the panel is switched off.
//
// Wiring (the page template): the box's button calls OpenGiftBox; the close button calls Back and
// switches the panel off.

#include <vector>

#include "economy/GiftPanel.h"
#include "platform/core/PerRun.h"

namespace engine {
class ParticleSystem;
namespace anim {
class Animator;
}
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class UIFreeGift : public GiftPanel {
public:
    /// The panel while it is switched on; empty otherwise.
    static inline engine::PerRun<engine::Ref<UIFreeGift>> Instance;

    static constexpr float kDropHeight = 530;   ///< reference units above its rest the box drops from

    engine::Ref<engine::GameObject> backButton;        ///< the close button, hidden while the box opens
    engine::Ref<engine::GameObject> tutorial;          ///< the hint shown until the box is tapped
    engine::Ref<engine::GameObject> UIGiftBox;         ///< the gift box
    engine::Ref<engine::GameObject> UIGiftBoxHolder;   ///< carries the box; dropped and squashed
    engine::Ref<engine::ui::Text> UIGiftValue;         ///< the amount won
    engine::Ref<engine::ParticleSystem> coinParticleSystem;   ///< the coin burst at the pay-out
    engine::Ref<engine::anim::Animator> UIGiftBoxAnimator;      ///< "triggerToOpen" plays the opening
    engine::Ref<engine::anim::Animator> UIGiftValueAnimator;    ///< the amount label's own animation
    std::vector<int> giftvalues{20, 20};               ///< the gift table, coins

    // OpenGiftBox (the box's button) and Back (the close button: the click at rest; the wiring
    // switches the panel off) are GiftPanel's. The opening pays at the tap.
    /// Draws an entry of the gift table, grants it as coins and writes it into UIGiftValue.
    /// Returns the amount (0, nothing granted, for an empty table).
    int GetRandomGiftValue();

protected:
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine Opening() override;

private:
    engine::Routine EntryAnimation();
};
