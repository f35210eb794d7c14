#pragma once
// UIPurchase: the shop page — the character carousel and the coin display. The carousel's reports
// become selections: an owned character that settles in the centre is chosen for the next match at
// once (PurchaseManager::Select with ignoreBuying), while tapping a locked card buys it or, when
// coins are missing, shakes the coin display and opens the coin box of the incentive pop-up. A
// character bought here is celebrated: the page's celebration bursts play for kCelebrationSeconds.
//
// Lifecycle: enabled → "purchase_scene" reported, subscribed to the shop's OnSelectItem; start →
// the carousel (switched off in the template) is pointed at the stored character, switched on,
// subscribed to, and both coin displays refreshed; the page manager's close is answered at once;
// disabled / destroyed → the subscriptions go. Other code tests Instance to know whether the shop
// page is open (the play button refuses to start a match while it is).

#include <functional>
#include <set>
#include <string>

#include "economy/ItemInfo.h"
#include "common/IUIPageHandler.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/anim/Tween.h"

class CelebrationParticleSystem;
class ScrollSnapLayoutGroup;

class UIPurchase : public engine::Behaviour, public IUIPageHandler {
public:
    /// The shop page on screen; empty while there is none.
    static inline engine::PerRun<engine::Ref<UIPurchase>> Instance;

    /// Reference units the coin display swings to each side when coins are missing.
    static constexpr float kShakeOffset = 9;
    /// Seconds each of the shake's three steps lasts.
    static constexpr float kShakeStep = 0.1f;
    /// Seconds the celebration starts bursts after a purchase (the last ones then play out).
    static constexpr float kCelebrationSeconds = 2;

    engine::Ref<engine::GameObject> coinRoot;                        ///< the coin display that shakes
    engine::TweenSequence notEnoughCurrencySequence;                 ///< the shake playing, if any
    engine::Ref<ScrollSnapLayoutGroup> carScrollSnapLayoutGroup;     ///< the carousel, off in the template
    engine::Ref<CelebrationParticleSystem> celebration;              ///< bursts over the carousel, off until a purchase

    /// Points `slg` at the card named like the character stored under the first card's key; no
    /// stored name or no such card: nothing. Call while the carousel is still switched off.
    void SetPositions(ScrollSnapLayoutGroup& slg);
    /// The carousel settled on `item`: an owned character becomes the chosen one; a locked one is left.
    void CarScrollSnapLayoutGroup_OnSelect(engine::GameObject& item);
    /// The shop's answer to a choice: the not-enough-coins feedback when `notEnoughCurrency`; the
    /// celebration when the chosen character was not owned when the page opened (just bought).
    void OnSelectItem(ItemInfo& info, bool notEnoughCurrency);
    /// Opens the coin box, restarts the coin display's shake (x to -9, 9, 0 in 0.1 s steps) and
    /// plays the notEnoughVC sound.
    void NotEnoughVC();

    /// The page manager's closing request: answered at once (no exit animation).
    void OnUIDisabling(std::function<void(bool)> isFinished) override { isFinished(true); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Celebrate();

    std::set<std::string> owned_;   // the cards owned so far: a choice outside it is a purchase
    engine::RoutineHandle celebrating_;
    engine::Event<ItemInfo&, bool>::Id selectItemId_ = 0;
    engine::Event<engine::GameObject&>::Id carouselId_ = 0;
};
