/*
 * Both updates go through the Instance claimed in Awake and return the label they wrote, or
 * nullptr when there was nothing to write to.
 */
#include "match/UIGameOverScore.h"

#include <string>

void UIGameOverScore::Awake() {
    // A later page never displaces one still alive.
    if (!Instance) Instance = this;
}

engine::ui::Text* UIGameOverScore::UpdateCurrentScore(int score) {
    engine::ui::Text* label = Instance ? Instance->currentScoreText.Get() : nullptr;
    if (label) label->text = std::to_string(score);
    return label;
}

engine::ui::Text* UIGameOverScore::UpdateBestScore(int score) {
    engine::ui::Text* label = Instance ? Instance->bestScoreText.Get() : nullptr;
    if (label) label->text = "BEST " + std::to_string(score);
    return label;
}
