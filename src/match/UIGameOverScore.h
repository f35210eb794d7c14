#pragma once
// UIGameOverScore: the score labels of the game-over page — the match score as a bare number and
// the best score as "BEST 240". Reached through the static Update functions, which do nothing
// while no game-over page is up.

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class UIGameOverScore : public engine::Behaviour {
public:
    /// The first living instance that woke; empty while no game-over page is up.
    static inline engine::PerRun<engine::Ref<UIGameOverScore>> Instance;

    engine::Ref<engine::ui::Text> currentScoreText;   ///< the match score
    engine::Ref<engine::ui::Text> bestScoreText;      ///< "BEST " and the best score

    /// Writes `score` in decimal into currentScoreText; the label (valid this frame), or nullptr
    /// when there is no instance or no label.
    static engine::ui::Text* UpdateCurrentScore(int score);
    /// Writes "BEST " and `score` in decimal into bestScoreText; the label, or nullptr as above.
    static engine::ui::Text* UpdateBestScore(int score);

protected:
    void Awake() override;
};
