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

    // ---- offer boxes, switched by offer timing and by the buttons ----
    engine::Ref<engine::GameObject> watchAd;          ///< coins for a rewarded video
    engine::Ref<engine::GameObject> freeGift;         ///< the daily coin gift
    engine::Ref<engine::GameObject> unlockItem;       ///< a character for coins or a video
    engine::Ref<engine::GameObject> fbLike;           ///< the social page
    engine::Ref<engine::Behaviour> incentiveHorizontalGroup;   ///< the layout holding the boxes

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
