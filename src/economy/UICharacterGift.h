#pragma once
// UICharacterGift: the character gift screen — a tray (`UICar`) slides in carrying a gift box
// beside the character on offer; opened, the tray pulls back, the box moves to the middle and
// grows, its animator plays "triggerToOpen", and a second later it bursts and the close button
// returns. The screen grants nothing itself: what an opening hands over is wired by the page
// template through OnOpened. While it is open the score manager's coin group (`rubyParent`) is
// hidden; Back shows it again.
//
// States (GiftPanel): at rest → opening (the close and use-coin buttons hidden, taps ignored) →
// opened (at rest, isFinished true). Switching the panel on replays the entry from rest, with the
// box back on its tray.

#include "economy/GiftPanel.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/PerRun.h"

namespace engine {
class ParticleSystem;
namespace anim {
class Animator;
}
}  // namespace engine

class UICharacterGift : public GiftPanel {
public:
    /// The panel while it is switched on; empty otherwise.
    static inline engine::PerRun<engine::Ref<UICharacterGift>> Instance;

    engine::Ref<engine::GameObject> UIBackButton;          ///< the close button
    engine::Ref<engine::GameObject> UIUseCoinButton;       ///< the button beside it
    engine::Ref<engine::GameObject> UICharacterShowCase;   ///< the character's stage
    engine::Ref<engine::GameObject> UICharacterMeshParent; ///< parent of the displayed character
    engine::Ref<engine::GameObject> UICar;                 ///< slides in with the box, out when it opens
    engine::Ref<engine::GameObject> UIGiftBox;             ///< the gift box
    engine::Ref<engine::GameObject> UIGiftBoxHolder;       ///< carries the box; grown as it opens
    engine::Ref<engine::anim::Animator> UIGiftBoxAnimator;   ///< "triggerToOpen" plays the opening
    engine::Ref<engine::ParticleSystem> particle;          ///< the burst once the box has opened
    bool isFinished = false;  ///< an opening has completed

    /// Raised when an opening completes (after the burst): the template hands the character over.
    engine::Event<> OnOpened;

    // OpenGiftBox (the box's button) and Back (the close button: at rest, the click and
    // `rubyParent` shown again) are GiftPanel's.

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Opening() override;
    void OnBack() override;

private:
    engine::Routine EntryAnimation();

    // Where the box rests on its tray, to put it back there when the panel is shown again.
    engine::Ref<engine::GameObject> boxParent_;
    engine::Vec3 boxPosition_{0, 0, 0};
    engine::Vec3 boxScale_{1, 1, 1};
    engine::Vec3 holderScale_{1, 1, 1};
    bool rested_ = false;
};
