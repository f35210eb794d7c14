#pragma once
// CharacterView: the running animation of a skin model. Each skin under "Characters/" carries one,
// with the model's animation controller; whenever the model is switched on it tells the controller
// how fast the character runs.

#include "platform/scene/Behaviour.h"
#include "platform/anim/Animator.h"

class CharacterView : public engine::Behaviour {
public:
    engine::Ref<engine::anim::Animator> anim;   ///< the model's animation controller
    float moveSpeed = 0;                      ///< the running speed handed to "Speed_f" (set in the model)

protected:
    void OnEnable() override;
};
