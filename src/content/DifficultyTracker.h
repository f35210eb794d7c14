#pragma once
// DifficultyTracker: tells Difficulty the player's final place once per load of the scene, on the
// first frame the match is over. The place counts the match score against every bot's points, a
// tie going to the player, as the rankings list them.

#include "platform/scene/Behaviour.h"

class DifficultyTracker : public engine::Behaviour {
protected:
    void Update() override;

private:
    bool recorded_ = false;
};
