/*
 * Carries a match from scene start to game over by setting the GlobalData flags, switching the
 * music and telling the app host whether a match is on. Start() runs DoReset(), which clears the
 * score and leaves the menu up, or goes straight into DoPlay() after a revive. Pages and scene
 * reloads are asked for through events, so this class needs no knowledge of who answers them.
 */
#include "match/GameManager.h"

#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "match/LeaderboardView.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "platform/app/AppHost.h"
#include "platform/core/Time.h"
#include "services/SoundManager.h"

void GameManager::Awake() {
    // The first manager to wake keeps the slot; a second one in the same load leaves it alone.
    if (!Instance) Instance = this;
}

void GameManager::Start() {
    OnStep.Invoke(Step::SceneStart);
    DoReset();
}

void GameManager::DoReset() {
    OnStep.Invoke(Step::Reset);

    if (SoundManager* sound = SoundManager::Instance.Get()) {
        // Replay and home reload the scene while the menu music may still play: do not restart it.
        if (!sound->menuBG || !sound->menuBG->isPlaying()) sound->PlaySound(sound->menuBG);
        sound->index = 0;
    }

    // Cleared ahead of the revive branch, because DoPlay() does not touch isInGamePlay and the
    // clock must not run yet.
    GlobalData::isInGamePlay = false;
    GlobalData::isGameOver = false;
    engine::AppHost::SetMatchOn(false);

    if (GlobalData::isReviveTaken) {
        // Score and kills carry over; the menu page consumes the flag when it hands over.
        DoPlay();
        return;
    }
    ScoreManager::ResetScore();
}

void GameManager::DoPlay() {
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->StopBG(sound->menuBG);
        sound->PlaySound(sound->gameplayBG);
    }

    // This flag is also what ChallengeRecorder watches to start a pending race.
    GlobalData::isToMove = true;
    GlobalData::isGameOver = false;
    engine::AppHost::SetMatchOn(true);

    OnShowPlayPage.Invoke();
    OnStep.Invoke(Step::Play);

    if (Controller* c = Controller::self.Get()) {
        if (PlayerController* pc = c->playerController.Get()) {
            if (PlayerView* self = pc->selfPlayer.Get()) {
                if (self->playerName) self->playerName->SetActive(true);
            }
        }
    }
}

void GameManager::DoGameOver() {
    if (Controller* c = Controller::self.Get()) {
        if (GameplayController* gc = c->gameplayController.Get()) {
            if (gc->lv) gc->lv->gameObject().SetActive(false);
        }
    }

    // Flags change before the page event, so its listeners already see the match as over. With
    // isInGamePlay false, GameplayController::Update() returns early and does not end the match
    // again.
    GlobalData::isGameOver = true;
    GlobalData::isInGamePlay = false;
    GlobalData::isToMove = false;
    engine::AppHost::SetMatchOn(false);

    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopBG(sound->gameplayBG);
    OnShowGameOverPage.Invoke();
    OnStep.Invoke(Step::GameOver);
}

void GameManager::DoPause() {}

void GameManager::DoReplay() {
    OnReloadScene.Invoke();
}

void GameManager::DoRevive() {
    OnStep.Invoke(Step::Revive);
    // Must be set before the reload: the next load's DoReset() and ChallengeRecorder::Awake() read
    // it to keep the score and the recording.
    GlobalData::isReviveTaken = true;
    engine::Time::SetTimeScale(1);
    OnReloadScene.Invoke();
}
