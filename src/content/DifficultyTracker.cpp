/*
 * Polls until the match is over, then ranks the player by counting the bots with a higher score
 * and passes the place on once.
 */
#include "content/DifficultyTracker.h"

#include "content/Difficulty.h"
#include "match/ChallengeSession.h"
#include "match/Controller.h"
#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"

void DifficultyTracker::Update() {
    if (recorded_ || !GlobalData::isGameOver) return;
    // Set before the early returns, so a race or a missing controller also ends the polling.
    recorded_ = true;
    // A race is played at the sender's level: it says nothing about the player's own.
    if (ChallengeSession::Racing()) return;
    Controller* c = Controller::self.Get();
    PlayerController* players = c ? c->playerController.Get() : nullptr;
    if (!players) return;
    int place = 1, crafts = 1;
    for (const engine::Ref<PlayerView>& bot : players->playerViews) {
        if (!bot) continue;
        ++crafts;
        // Adds 1 only for a strictly higher score: 50 against 80, 50 and 20 is place 2 of 4.
        place += bot->score > ScoreManager::score;
    }
    Difficulty::RecordPlace(place, crafts);
}
