#pragma once
// SuckItemView: what swallowing a thing is worth — carried by every absorbable object and by
// every craft (a swallowed rival pays its own suckPoint).

#include "platform/scene/Behaviour.h"

class SuckItemView : public engine::Behaviour {
public:
    int suckPoint = 1;    ///< points gained by whoever swallows this
    int soundIndex = 0;   ///< sound when the player's craft swallows it: 1 male scream, 2 female scream, 3 sheep, else none
};
