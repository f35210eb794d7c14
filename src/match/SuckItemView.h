#pragma once
// SuckItemView: what swallowing a thing is worth — carried by every absorbable object and by
// every craft (a swallowed rival pays its own suckPoint).

#include "match/SwallowSound.h"
#include "platform/scene/Behaviour.h"

class SuckItemView : public engine::Behaviour {
public:
    int suckPoint = 1;    ///< points gained by whoever swallows this
    SwallowSound swallowSound = SwallowSound::Silent;   ///< heard when the player's own craft swallows it
};
