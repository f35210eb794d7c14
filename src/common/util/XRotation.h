#pragma once
// XRotation: spins its object about its own right (x) axis at a steady speed.

#include "platform/scene/Behaviour.h"

class XRotation : public engine::Behaviour {
public:
    float rotationSpeed = 20;   ///< degrees per second of game time

protected:
    void Update() override;
};
