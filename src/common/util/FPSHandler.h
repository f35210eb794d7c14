#pragma once
// FPSHandler: caps the frame rate of the run when its object wakes.

#include "platform/scene/Behaviour.h"

class FPSHandler : public engine::Behaviour {
public:
    int fps = 60;   ///< frames per second; 0 or less removes the cap

protected:
    void Awake() override;
};
