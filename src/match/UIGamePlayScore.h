#pragma once
// UIGamePlayScore: the score labels of the play page — the match score and the best score, each
// the bare number. Reached through the static Update functions, which do nothing while no play
// page is up.
//
//   if (engine::ui::Text* label = UIGamePlayScore::UpdateCurrentScore(ScoreManager::score)) ...

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class UIGamePlayScore : public engine::Behaviour {
public:
    /// The first living instance that woke; empty while no play page is up.
    static inline engine::PerRun<engine::Ref<UIGamePlayScore>> Instance;

    engine::Ref<engine::ui::Text> currentScoreText;   ///< the match score
    engine::Ref<engine::ui::Text> bestScoreText;      ///< the best score

    /// Writes `score` in decimal into currentScoreText; the label (valid this frame), or nullptr
    /// when there is no instance or no label.
    static engine::ui::Text* UpdateCurrentScore(int score);
    /// Writes `score` in decimal into bestScoreText; the label, or nullptr as above.
    static engine::ui::Text* UpdateBestScore(int score);

protected:
    void Awake() override;
};
