#include "interface/UIRevive.h"

#include "economy/AdService.h"
#include "interface/UIGameOver.h"
#include "match/GameManager.h"
#include "platform/core/Time.h"
#include "services/SoundManager.h"

void UIRevive::Update() {
    if (deltaTime > 0) {
        deltaTime -= engine::Time::deltaTime() / kSeconds;
        if (deltaTime < 0.6f && skipButton) skipButton->SetActive(true);
        if (reviveCounterImage) reviveCounterImage->fillAmount = deltaTime;
        return;
    }
    if (UIGameOver* page = UIGameOver::Instance.Get()) page->ShowGameOverMenu();
    SetEnabled(false);
}

void UIRevive::Revive() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->button);
    if (AdService* ads = AdService::Instance.Get()) {
        // Only a video watched to its end revives; closed early, the countdown has gone on and
        // the game-over menu follows as without a revive.
        ads->ShowVideoAd([](bool isRewarded) {
            if (!isRewarded) return;
            if (GameManager* gm = GameManager::Instance.Get()) gm->DoRevive();
        });
    }
}

void UIRevive::Close() {
    SetEnabled(false);
    if (UIGameOver* page = UIGameOver::Instance.Get()) page->ShowGameOverMenu();
}
