#include "interface/UIGameOver.h"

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
        engine::Transform* parent = playerScoreInfoTemplateTransform ? &playerScoreInfoTemplateTransform->transform() : &transform();
        for (const engine::Ref<PlayerScoreInfoView>& row : gc->lv->playerScoreList) {
            if (!row) continue;
            engine::GameObject& copy = playerScoreInfoTemplate.Instantiate(parent);
            copy.transform().SetLocalScale(Vect::one);
            copy.transform().SetLocalPosition(Vect::zero);
            copy.transform().SetLocalRotation(engine::math::Identity());
            copy.SetActive(true);
            PlayerScoreInfoView* view = copy.GetComponentInChildren<PlayerScoreInfoView>(true);
            if (view && view->score && row->score) view->score->text = row->score->text;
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
