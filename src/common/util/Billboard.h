#pragma once
// Billboard: keeps its object turned toward the main camera every frame (world-space labels and
// sprites that must face the player).

#include "platform/scene/Behaviour.h"

class Billboard : public engine::Behaviour {
protected:
    void Update() override;
};
