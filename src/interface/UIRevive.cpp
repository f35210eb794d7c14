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
        // Revived on either answer, as the coin video pays on either: the offer was taken when
        // the video started. A video that fails to show never answers: no revive, and the button
        // stays for another try. The countdown goes on meanwhile; the revive reloads over whatever
        // the page shows by then.
        ads->ShowVideoAd([](bool) {
            if (GameManager* gm = GameManager::Instance.Get()) gm->DoRevive();
        });
    }
}

void UIRevive::Close() {
    SetEnabled(false);
    if (UIGameOver* page = UIGameOver::Instance.Get()) page->ShowGameOverMenu();
}
