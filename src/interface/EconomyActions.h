#pragma once
// EconomyActions: what the economy's buttons do — the shop page and the coin box, the rewarded
// video and the free coin gift of the game-over page, and the report of a character unlocked
// from a gift. UIButton forwards its clicks here; each call is the whole response to one press
// and does nothing that needs a part that is missing. Coins are paid only through the wallet.
//
//   EconomyActions::FreeGift();   // +50 coins, the announcement, the gift's clock restarted

class EconomyActions {
public:
    EconomyActions() = delete;

    /// Coins a rewarded video or the free gift pays.
    static constexpr int kRewardCoins = 50;
    /// The announcement of those coins.
    static constexpr const char* kRewardText = "50 COINS!";

    static void OpenShop();            ///< clicks, shows the shop page behind the curtain
    static void OpenCoinBox();         ///< the incentive pop-up's coin box
    /// Clicks, hides the game-over page's watch-ad offer and shows a rewarded video that pays
    /// kRewardCoins (and announces them) when it answers, watched to its end or closed early;
    /// without a loaded video, or when the network fails to show it, nothing is paid (after a
    /// failure the offer comes back on that page once the next video has loaded). Reports the offer taken from the game-over page, or
    /// from the shop when that page is not open.
    static void WatchAd();
    /// Reports the gift, pays kRewardCoins and announces them, restarts the gift's clock, marks
    /// the first gift taken, plays the unlock sound and hides the game-over page's gift offer.
    static void FreeGift();
    static void ReportCharacterUnlocked();   ///< the unlock offer's tap; the character gift unlocks, this only reports
};
