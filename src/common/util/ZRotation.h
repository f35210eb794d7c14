#pragma once
// ZRotation: spins its object about its own forward (z) axis at a steady speed.

#include "platform/scene/Behaviour.h"

class ZRotation : public engine::Behaviour {
public:
    float rotationSpeed = 20;   ///< degrees per second of game time

protected:
    void Update() override;
};
