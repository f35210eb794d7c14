#pragma once
// BindCircleForShader: drives a ring material from a value — "_Angle" from -3.14 (empty) to 3.14
// (full) and "_Color" blended from `start` to `end` — once a frame.

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

class BindCircleForShader : public engine::Behaviour {
public:
    engine::Color start = engine::Color::White();   ///< tint at fillAmount 0
    engine::Color end = engine::Color::White();     ///< tint at fillAmount 1
    std::shared_ptr<engine::Material> CircleMaterial;   ///< the ring's material (not copied)
    float fillAmount = 0;                           ///< 0 empty … 1 full; below 0 reads as empty

protected:
    void Update() override;
};
