#pragma once
// GiftPanels: the two gift screens. The free gift panel is built onto the menu page and switched on
// by its gift button; the character gift and the page's coin display are built onto the game-over
// page, the panel switched on by its unlock offer.
//
//   "FreeGiftPanel"        UIFreeGift on its own canvas: a dim backdrop, "FREE GIFT!", the box
//     "GiftBoxHolder"      dropped and squashed
//       "GiftBox"          Image, Button → OpenGiftBox, Animator (lid and wobble on "triggerToOpen")
//     "GiftTutorial"       "TAP TO OPEN"
//     "GiftValue"          the coins won (shown after the opening)
//     "FreeGiftClose"      Back, then the panel off
//   "CharacterGiftPanel"   UICharacterGift: the character on offer (its turning model in a window)
//                          beside a box on a sliding tray; opening the box buys and selects it
//     "CharacterGiftCar" / "CharacterGiftBox" / "CharacterGiftBoxHolder", "CharacterGiftShowCase",
//     "CharacterGiftClose", "CharacterGiftUseCoins" (opens the box too)
//   "GameOverCoins"        the coin balance on the game-over page, hidden while a gift panel is open
//
//   GiftPanels::HideWhileOpen(coinCounter);
//   GiftPanels::FreeGiftParts free = GiftPanels::BuildFreeGift(menuPage);
//   giftButton.onClick.Add(&actions, [&actions, &panel = free.panel] { actions.OpenFreeGiftPanel(); panel.SetActive(true); });

#include "platform/scene/GameObject.h"

namespace engine::ui {
class Button;
}

class GiftPanels {
public:
    GiftPanels() = delete;

    /// The free gift panel's canvas order: above the cross-promotion thumbnail's (5), below the
    /// page curtain (30).
    static constexpr int kFreeGiftOrder = 20;
    static constexpr int kCharacterGiftOrder = 20;   ///< the character gift's canvas: over the page and the promotion corner

    struct FreeGiftParts {
        engine::GameObject& panel;    ///< "FreeGiftPanel", off until a button switches it on
        engine::ui::Button& close;    ///< "FreeGiftClose": its own handler switches the panel off first
    };
    struct Parts {
        engine::GameObject& characterGift;   ///< "CharacterGiftPanel", off until the unlock offer switches it on
        engine::GameObject& coins;           ///< "GameOverCoins"
    };

    /// Makes `coins` the group the gift panels hide while one is open (the score manager's
    /// `rubyParent`, taken when it wakes).
    static void HideWhileOpen(engine::GameObject& coins);
    /// Builds the free gift panel (switched off) onto `page`, above what it holds so far.
    static FreeGiftParts BuildFreeGift(engine::GameObject& page);
    /// Builds the character gift panel (switched off) and the coin display onto the game-over
    /// `page`, above what it holds so far; the coin display is hidden while a panel is open.
    static Parts Build(engine::GameObject& page);
};
