/*
 * Scores reach the page through the static Instance, so a caller needs no reference to it and gets
 * nullptr when no label is there.
 */
#include "match/UIGamePlayScore.h"

#include <string>

void UIGamePlayScore::Awake() {
    // While the first instance lives, a second one's labels stay untouched.
    if (!Instance) Instance = this;
}

engine::ui::Text* UIGamePlayScore::UpdateCurrentScore(int score) {
    engine::ui::Text* label = Instance ? Instance->currentScoreText.Get() : nullptr;
    if (label) label->text = std::to_string(score);
    return label;
}

engine::ui::Text* UIGamePlayScore::UpdateBestScore(int score) {
    engine::ui::Text* label = Instance ? Instance->bestScoreText.Get() : nullptr;
    if (label) label->text = std::to_string(score);
    return label;
}
