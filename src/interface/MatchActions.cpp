/*
 * Turns button presses into calls on the scene's GameManager, Navigation and Controller, each
 * looked up at the moment of the press and skipped when its reference is empty.
 */
#include "interface/MatchActions.h"

#include "economy/UIPurchase.h"
#include "interface/Navigation.h"
#include "match/Controller.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "interface/ServiceActions.h"

void MatchActions::Play() {
    if (GlobalData::isInGamePlay || GlobalData::isGameOver || UIPurchase::Instance) return;
    if (GameManager* gm = GameManager::Instance.Get()) gm->DoPlay();
}

void MatchActions::Replay() {
    ServiceActions::Click();
    if (GameManager* gm = GameManager::Instance.Get()) gm->DoReplay();
}

void MatchActions::Home() {
    ServiceActions::Click();
    if (Navigation* nav = Navigation::Instance.Get()) nav->LoadScene(0, true);
}

void MatchActions::SetName(const std::string& name) {
    Controller* c = Controller::self.Get();
    // Two references lead to the name's owner and either may be empty; the conditional keeps the
    // second from being read through a null controller.
    if (PlayerController* players = c ? c->playerController.Get() : nullptr) players->SetName(name);
}
