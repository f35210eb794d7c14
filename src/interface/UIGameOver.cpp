#include "interface/UIGameOver.h"

#include <string>
#include <vector>

#include "config/SettingsKeys.h"
#include "economy/AdService.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "economy/UIGamePlayCurrency.h"
#include "economy/UIPurchasePageCurrency.h"
#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/LeaderboardView.h"
#include "match/PlayerScoreInfoView.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "match/UIGameOverScore.h"
#include "match/Vect.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "services/RateService.h"

void UIGameOver::Start() {
    Controller* c = Controller::self.Get();
    GameplayController* gc = c ? c->gameplayController.Get() : nullptr;
    if (gc && gc->lv && playerScoreInfoTemplate) {
        LeaderboardView& board = *gc->lv;
        // The standing of this moment: the live rows may be up to a second old, and a gain in that
        // second would show a lower figure in the player's row than on the score card.
        board.UpdateLeaderboard();
        engine::Transform* parent = playerScoreInfoTemplateTransform ? &playerScoreInfoTemplateTransform->transform() : &transform();
        std::vector<engine::Ref<PlayerScoreInfoView>> ranked = board.Standing();
        // The final ranking is the field's crafts: a race's ghost has its say in the result line.
        std::erase_if(ranked, [](const engine::Ref<PlayerScoreInfoView>& row) { return row->isGhost; });
        for (size_t rank = 0; rank < ranked.size(); ++rank) {
            const PlayerScoreInfoView& live = *ranked[rank];
            engine::GameObject& copy = playerScoreInfoTemplate.Instantiate(parent);
            copy.transform().SetLocalScale(Vect::one);
            copy.transform().SetLocalPosition(Vect::zero);
            copy.transform().SetLocalRotation(engine::math::Identity());
            // Named by place, so a script can read the list: "RankingRow1Text", "RankingRow1Mark".
            copy.name = "RankingRow" + std::to_string(rank + 1);
            copy.SetActive(true);
            PlayerScoreInfoView* view = copy.GetComponentInChildren<PlayerScoreInfoView>(true);
            if (!view) continue;
            view->pv = live.pv;
            view->points = live.points;
            view->Show(rank, live.score ? live.score->text : std::string(), live.pv && live.pv == board.player);
            if (view->score) view->score->gameObject().name = copy.name + "Text";
            if (view->place) view->place->gameObject().name = copy.name + "Place";
            if (view->mark) view->mark->name = copy.name + "Mark";
        }
        // The results cover the field: the crafts' name tags (a grown rival's stands tall) would
        // show through the page's dimmed backdrop as if written on it. A replay, home or a revive
        // reloads the scene, which brings them back.
        for (const engine::Ref<PlayerView>& craft : board.playerViews) {
            if (craft && craft->playerName) craft->playerName->SetActive(false);
        }
    }

    StoreManager::GiveProduct(SettingsKeys::VIRTUAL_CURRENCY.name, kMatchReward);
    paid_ = true;
    const int balance = StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name);
    UIPurchasePageCurrency::UpdateCurrency(balance);
    UIGamePlayCurrency::UpdateCurrency(balance);
}

void UIGameOver::ShowGameOverMenu() {
    ScoreManager::SetBestScore([](bool) {});
    menuShown_ = true;
    UIGameOverScore::UpdateCurrentScore(ScoreManager::score);
    UIGameOverScore::UpdateBestScore(ScoreManager::GetBestScore());
    UIPurchasePageCurrency::UpdateCurrency(StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name));

    RateService* rate = RateService::Instance.Get();
    if (rate && rate->IsToShowDailyRating()) {
        rate->ShowRatingPopUp();
    } else if (AdService* ads = AdService::Instance.Get()) {
        ads->CheckToShowFullScreenAd();
    }
    if (IncentiveService* offers = IncentiveService::Instance.Get()) offers->CheckOffer();
}
