#pragma once
// GiftPanels: the two gift screens of the game-over page, built onto the page by Build and switched
// on by its offer boxes.
//
//   "FreeGiftPanel"        UIFreeGift: a dim backdrop, "FREE GIFT!", the box dropping in
//     "GiftBoxHolder"      dropped and squashed
//       "GiftBox"          Image, Button → OpenGiftBox, Animator (lid and wobble on "triggerToOpen")
//     "GiftTutorial"       "TAP TO OPEN"
//     "GiftValue"          the coins won (shown after the opening)
//     "FreeGiftClose"      Back, then the panel off
//   "CharacterGiftPanel"   UICharacterGift: the character on offer (its turning model in a window)
//                          beside a box on a sliding tray; opening the box buys and selects it
//     "CharacterGiftCar" / "CharacterGiftBox" / "CharacterGiftBoxHolder", "CharacterGiftShowCase",
//     "CharacterGiftClose", "CharacterGiftUseCoins" (opens the box too)
//   "GameOverCoins"        the coin balance on the page (the score manager's `rubyParent`), hidden
//                          while a gift panel is open
//
//   GiftPanels::Parts gifts = GiftPanels::Build(page, actions);
//   freeGiftOfferButton.onClick.Add(&actions, [&actions, panel = gifts.freeGift] { actions.OpenFreeGiftPanel(); ... });

#include "platform/scene/GameObject.h"

class UIButton;

class GiftPanels {
public:
    GiftPanels() = delete;

    struct Parts {
        engine::GameObject& freeGift;        ///< "FreeGiftPanel", off until an offer switches it on
        engine::GameObject& characterGift;   ///< "CharacterGiftPanel", likewise
        engine::GameObject& coins;           ///< "GameOverCoins"
    };

    /// Builds both panels (switched off) and the coin display onto `page`, above what it holds so
    /// far; the coin display becomes the score manager's `rubyParent` when it wakes. `actions` answers the
    /// panels' buttons.
    static Parts Build(engine::GameObject& page, UIButton& actions);
};
