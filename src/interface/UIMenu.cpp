/*
 * Runs the menu page from its first frame until it hands over. When the page is told to go,
 * OnUIDisabling either answers the callback at once or stores it and triggers the exit animation,
 * whose end comes back through OnExit to answer it. The settings toggle runs apart from this, as a
 * coroutine guarded by one flag.
 */
#include "interface/UIMenu.h"

#include "economy/IncentiveService.h"
#include "interface/Navigation.h"
#include "common/tween/Actions.h"
#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "match/LeaderboardView.h"
#include "platform/scene/GameObject.h"
#include "services/CrossPromotion.h"
#include "services/SoundManager.h"
#include "services/UISound.h"

namespace {

void ShowLiveRanking() {
    Controller* c = Controller::self.Get();
    GameplayController* gc = c ? c->gameplayController.Get() : nullptr;
    if (gc && gc->lv) gc->lv->gameObject().SetActive(true);
}

// Keeps the current y and z, so a slide to the result is purely horizontal. The reference must be
// set, which Toggle checks first.
engine::Vec3 AtX(const engine::Ref<engine::GameObject>& o, float x) {
    engine::Vec3 p = o->transform().localPosition();
    p.x = x;
    return p;
}

}  // namespace

void UIMenu::Awake() {
    if (!Instance) Instance = this;
}

void UIMenu::Start() {
    if (leaderboard) leaderboard->SetActive(false);
    anim = GetComponent<engine::anim::Animator>();
    UISound::UpdateSoundIcon(SoundManager::isSound);
    CrossPromotion::ShowThumbnail();
    UpdateFreeGiftButton();
}

void UIMenu::OnUIDisabling(std::function<void(bool)> finished) {
    if (CrossPromotion* promo = CrossPromotion::Instance.Get()) promo->CloseThumbnail();
    if (GlobalData::isReviveTaken) {
        // Used up here, so the next menu takes the ordinary way out.
        GlobalData::isReviveTaken = false;
        GlobalData::isInGamePlay = true;
        ShowLiveRanking();
        if (finished) finished(true);
        return;
    }
    isFinished = std::move(finished);
    // Without isToMove the page goes at once, leaving isInGamePlay and the ranking as they are.
    if (!GlobalData::isToMove) {
        if (isFinished) isFinished(true);
        return;
    }
    if (anim) {
        anim->SetTrigger("exit");
    } else {
        OnExit();   // a menu without its animation would never hand over
    }
}

void UIMenu::OnExit() {
    GlobalData::isInGamePlay = true;
    ShowLiveRanking();
    // The member is emptied before the call, so a second OnExit finds no callback to answer twice.
    if (auto finished = std::move(isFinished)) {
        isFinished = {};
        finished(true);
    }
}

void UIMenu::ToggleSettingsButton() {
    if (isTogglingSettingsButton) return;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->button);
    // Raised before the routine starts, because Toggle lowers it itself, even when a button group
    // is missing.
    isTogglingSettingsButton = true;
    StartRoutine(Toggle());
}

engine::Routine UIMenu::Toggle() {
    if (!menuButtons || !settingsMoreButton) {
        isTogglingSettingsButton = false;
        co_return;
    }
    if (menuButtons->activeSelf()) {
        settingsMoreButton->SetActive(true);
        co_await Actions::Move(menuButtons, AtX(menuButtons, -20), 0.3f);
        // Not awaited, so this group slides out while the other comes in; both take 0.3 s, and the
        // awaited one holds back the switch-off below.
        StartRoutine(Actions::Move(menuButtons, AtX(menuButtons, 600), 0.3f));
        co_await Actions::Move(settingsMoreButton, AtX(settingsMoreButton, 20), 0.3f);
        StartRoutine(Actions::Move(settingsMoreButton, AtX(settingsMoreButton, 0), 0.3f));
        menuButtons->SetActive(false);
    } else {
        menuButtons->SetActive(true);
        co_await Actions::Move(settingsMoreButton, AtX(settingsMoreButton, 20), 0.3f);
        StartRoutine(Actions::Move(settingsMoreButton, AtX(settingsMoreButton, -600), 0.3f));
        co_await Actions::Move(menuButtons, AtX(menuButtons, -20), 0.3f);
        StartRoutine(Actions::Move(menuButtons, AtX(menuButtons, 0), 0.3f));
        settingsMoreButton->SetActive(false);
    }
    // Presses count again from here, while the last 0.3 s settle is still running.
    isTogglingSettingsButton = false;
}

void UIMenu::UpdateFreeGiftButton() {
    if (!freeGiftButton) return;
    IncentiveService* offers = IncentiveService::Instance.Get();
    freeGiftButton->SetActive(offers && offers->IsFreeGiftDue());
}

void UIMenu::Back() {
    if (Navigation* nav = Navigation::Instance.Get()) nav->LoadScene(0, true);
}
