#pragma once
// SocialService: the platform's game services — sign-in, the leaderboard, achievements. Scoring
// reports a new best score through SetScore. Sign-in, the reports and the screens are filled in
// when game services land; until then a report goes nowhere.

#include "platform/scene/Behaviour.h"

class SocialService : public engine::Behaviour {
public:
    /// The service that woke first in this run; empty when there is none.
    static inline engine::Ref<SocialService> Instance;

    /// Reports `score` to the game's leaderboard when the player is signed in; otherwise nothing.
    static void SetScore(int score) {}
    /// Shows the leaderboard when signed in, otherwise the network notice.
    void ShowLeaderBoard() {}
    /// Shows the achievements when signed in, otherwise the network notice.
    void ShowAchievement() {}
    /// Shares a screenshot of the game, asking for the storage permission first when `isToAsk`.
    void Share(bool isToAsk) {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
