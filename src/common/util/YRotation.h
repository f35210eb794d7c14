#pragma once
// YRotation: spins its object about its own up (y) axis at a steady speed.

#include "platform/scene/Behaviour.h"

class YRotation : public engine::Behaviour {
public:
    float rotationSpeed = 20;   ///< degrees per second of game time

protected:
    void Update() override;
};
