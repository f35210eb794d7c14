#pragma once
// PurchaseManager: the character shop's decisions. Choosing a card selects an owned character,
// buys an affordable one or reports that coins are missing; the lock overlays follow ownership;
// the chosen character's name is stored for the match. It also answers the game-over offers
// whether a character could be bought now, and does the start-up work that waits for the wallet:
// granting the first character and starting the adverts.
//
// Lifecycle: when enabled (once per run: it lives with the services) it subscribes to the wallet's
// start-up; the start-up handler subscribes to every wallet change, which refreshes the coin
// displays and re-checks the game-over offers.

#include <string>

#include "economy/ItemInfo.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"

class PurchaseManager : public engine::Behaviour {
public:
    /// Coins a character costs in the shop's affordability test (and the catalogue's price).
    static constexpr int CHARACTER_PRICE = 100;

    /// The living shop; empty when there is none.
    static inline engine::PerRun<engine::Ref<PurchaseManager>> Instance;

    using OnSelect = engine::Event<ItemInfo&, bool>::Handler;   ///< (info, notEnoughCurrency)
    /// Raised by Select: (info, false) when `info` is now the chosen character; (info, true) when
    /// a locked character was chosen and the coins do not cover it.
    static inline engine::PerRun<engine::Event<ItemInfo&, bool>> OnSelectItem;

    /// Chooses a card. Owned: selected. Not owned and `ignoreBuying` (the carousel settling on it):
    /// nothing. Not owned with fewer than 100 coins: OnSelectItem(info, true). Otherwise bought,
    /// unlocked, selected, the celebrate sound, OnSelectItem(info, false); a purchase the wallet
    /// refuses (a price above the coins) reports OnSelectItem(info, true) and selects nothing.
    void Select(ItemInfo& info, bool ignoreBuying);
    /// Shows the card's lock overlay.
    void Lock(ItemInfo& info);
    /// Hides the card's lock overlay.
    void Unlock(ItemInfo& info);
    /// Stores the card's name under the card's key (the match's character).
    void SetLastSelectedItem(ItemInfo& info);
    /// At least 100 coins and some catalogue character not owned yet.
    bool IsCharacterAvailable();
    /// The wallet has started (once per run): subscribe to its changes, grant "char0" when it is
    /// not owned (a count other than 1 is put back to exactly 1), start the adverts.
    void OnStoreInitialized();
    /// Any wallet change: refresh the play-screen and shop-page coin displays, then the game-over
    /// offers.
    void OnPurchaseComplete(const std::string& id, bool success);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool subscribedToStart_ = false;
    bool subscribedToChanges_ = false;
};
