#pragma once
// PurchasePage: the shop page, shown behind the page curtain from the menu's shop button.
//
//   page "PurchasePage"   RectTransform (fills the canvas), UIButton, UIPurchasePageCurrency, UIPurchase
//     "ShopStage"         a 3D backdrop held in front of the city (ModelShowcase), so the models read clearly
//     "PurchaseTitle"     "SHOP"
//     "ShopBackButton"    back: the scene reloads (Navigation)
//     "ShopCoins"         the coin balance (UIPurchase::coinRoot: it shakes when coins are missing)
//     "ShopCarousel"      ScrollRect, Image, ScrollSnapLayoutGroup (switched on by UIPurchase)
//       "PutItemsUnderThisObject"  the cards "char0" … "char19": Image, Button → ItemInfo::Select,
//                                  ItemInfo, ModelShowcase; "<name>Model" the turning character,
//                                  "<name>Lock" the lock overlay with the price
//       "CenterTransform"
//     "ShopCaption"       what the centred card is: "IN USE", "TAP TO SELECT" or "TAP TO UNLOCK"
//     "ShopGetCoins"      opens the coin box (UIButton::PurchasePopUp)
//
// Each card shows its real character model: the model is a child of the card placed in front of
// the main camera at the card's screen position every frame (ModelShowcase), turning; the card's
// glass face lets it show through.

#include "platform/scene/Template.h"

class PurchasePage {
public:
    PurchasePage() = delete;

    static constexpr const char* kName = "PurchasePage";
    static constexpr float kCardWidth = 300;     ///< a card at scale 1, reference units
    static constexpr float kCardHeight = 380;
    static constexpr float kSpacing = 430;       ///< between neighbouring cards' centres
    static constexpr float kSelectedSize = 1.7f; ///< the centred card's scale

    static engine::Template MakeTemplate();
};
