#pragma once
// ScoreManager: the match score and kill count, kept in statics so that a revive can carry them
// into the next load of the scene; the best score ever, kept in the settings store under
// "best_score_key" and reported to the game's leaderboard when a match beats it.
//
// The match score is not a craft's own points (PlayerView::score): it rises only through
// IncreaseScore, which also pops the play page's score label. Every operation touches statics and
// the settings store only, so each is static and works with or without a living manager.
//
//   ScoreManager::IncreaseScore(10);
//   ScoreManager::SetBestScore([](bool isToCelebrate) { ... });   // at the end of a match

#include <functional>

#include "platform/core/Event.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/anim/Tween.h"

class ScoreManager : public engine::Behaviour {
public:
    /// The living manager of this load of the scene; empty when there is none.
    static inline engine::PerRun<engine::Ref<ScoreManager>> Instance;

    /// The match score; 0 after every normal scene start, kept by a revived start.
    static inline engine::PerRun<int> score{0};
    /// Rival crafts the player's craft has started to swallow in this match (counted at the request).
    static inline engine::PerRun<int> kills{0};
    /// Raised by SetBestScore for a new best above 5: the game-over page above answers by showing
    /// its high-score label.
    static inline engine::PerRun<engine::Event<>> OnNewHighScore;

    engine::Ref<engine::GameObject> rubyParent;   ///< the shown page's coin display (menu or game over), hidden by the gift screens

    /// Clears the match score and the kills; a normal scene start calls it, a revived one does not.
    static void ResetScore() {
        score = 0;
        kills = 0;
    }

    /// Adds `s` points to the match score (saturating at the int range), shows it on the play
    /// page and pops that label: scale 1.2 over 0.1 s, then back to 1 over 0.1 s. A gain during a
    /// pop restarts the pop from the label's current scale.
    static void IncreaseScore(int s);
    /// At the end of a match: when `score` beats the stored best, reports it to the leaderboard and
    /// stores it; a new best above 5 also shows the game-over page's high-score label and calls
    /// `isToCelebrate` with true. An equal or lower score changes nothing.
    static void SetBestScore(const std::function<void(bool)>& isToCelebrate);
    /// The best score ever stored; 0 when there is none.
    static int GetBestScore();

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }

private:
    static inline engine::PerRun<engine::TweenHandle> labelPop_;   // the running half of the score label's pop
};
