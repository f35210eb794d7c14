#pragma once
// UIGameOver: the game-over page. At start it lists the final ranking (the live panel's standing,
// refreshed at that moment: sorted, numbered, the player's row marked, a race's ghost left out), hides the crafts' name tags
// under it and pays the match reward of 30 coins; the revive countdown (UIRevive) runs first, and
// ShowGameOverMenu then stores the best score, shows the scores, asks for a rating or lets the
// advert service decide, and picks the offer boxes. Scoring switches highScoreLabel on for a
// record worth showing.

#include <functional>

#include "common/IUIPageHandler.h"
#include "economy/OfferBoxes.h"
#include "match/ScoreManager.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class UIGameOver : public engine::Behaviour, public IUIPageHandler, public OfferBoxes {
public:
    /// The game-over page on screen; empty while there is none.
    static inline engine::PerRun<engine::Ref<UIGameOver>> Instance;

    /// Coins every game over pays, revive or not.
    static constexpr int kMatchReward = 30;

    engine::Ref<engine::GameObject> highScoreLabel;   ///< "new best", hidden until scoring shows it

    // ---- offer boxes, switched by offer timing and by the buttons (the rest in OfferBoxes) ----
    engine::Ref<engine::GameObject> fbLike;           ///< the social page

    // ---- the final ranking ----
    engine::Template playerScoreInfoTemplate;                      ///< one row (a PlayerScoreInfoView), named "RankingRow<place>"
    engine::Ref<engine::GameObject> playerScoreInfoTemplateTransform;   ///< the rows' parent

    /// The game-over menu: best score stored, scores shown, rating question or advert, offers.
    void ShowGameOverMenu();
    /// The match's coins have been paid (the page's first frame pays them).
    bool hasPaid() const { return paid_; }
    /// The game-over menu has been shown, the best score stored with it (after the revive countdown).
    bool menuShown() const { return menuShown_; }

    void OnUIDisabling(std::function<void(bool)> isFinished) override { isFinished(true); }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
        if (Instance.Get() == this) {
            OfferBoxes::Register(*this, *this);
            ScoreManager::OnNewHighScore.Add(this, [this] {
                if (highScoreLabel) highScoreLabel->SetActive(true);
            });
        }
    }
    void Start() override;

private:
    bool paid_ = false;
    bool menuShown_ = false;
};
