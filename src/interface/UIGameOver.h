#pragma once
// UIGameOver: the game-over page. Scoring switches its high-score label on when a match sets a
// record worth showing. The offer boxes, the ranking rows, the reward and the game-over menu are
// filled in when the game-over page lands.

#include "platform/scene/Behaviour.h"

class UIGameOver : public engine::Behaviour {
public:
    /// The game-over page on screen; empty while there is none.
    static inline engine::Ref<UIGameOver> Instance;

    engine::Ref<engine::GameObject> highScoreLabel;   ///< "new best", hidden until scoring shows it

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
