#include "match/GameplayController.h"

#include <cmath>
#include <cstdio>

#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "match/PlayPageLabels.h"
#include "match/Wait.h"
#include "platform/core/Time.h"

void GameplayController::Update() {
    PlayPageLabels* page = PlayPageLabels::Current();
    if (!GlobalData::isInGamePlay || !page) return;

    seconds -= engine::Time::deltaTime();

    // Truncation toward zero, so 30.9 … 30.0 all warn with 30. The warning restarts on each such
    // frame; tracking "already warned" would save routines but the overlap is what keeps it up.
    const int second = static_cast<int>(seconds);
    if (second == 30 || second == 10) StartRoutine(ShowTimeRemaining(second));

    if (seconds <= 0) {
        // The label keeps its last value: the game-over page replaces the play page anyway.
        if (GameManager* gm = GameManager::Instance.Get()) gm->DoGameOver();
        return;
    }
    page->ShowTime(FormatTime(seconds));
}

engine::Routine GameplayController::ShowTimeRemaining(int second) {
    if (remainingText) remainingText->text = std::to_string(second);
    if (timeRemaining) timeRemaining->SetActive(true);
    co_await Wait::one;
    if (timeRemaining) timeRemaining->SetActive(false);
}

std::string GameplayController::FormatTime(float seconds) {
    // Whole milliseconds, halves away from zero: the span the label is built from.
    const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    const long long totalSeconds = ms / 1000;
    const long long minutes = (totalSeconds / 60) % 60;   // the minutes component, not total minutes
    const long long secs = totalSeconds % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", minutes, secs);
    return buf;
}
