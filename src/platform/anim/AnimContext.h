#pragma once
// AnimContext: the anim layer's state — the running tweens. One per Engine (see
// core/LayerContext.h); read through Tween. Tweens of one engine never step in another.

#include <memory>
#include <vector>

#include "platform/core/LayerContext.h"

namespace engine {

struct TweenNode;

struct AnimContext : LayerContext<AnimContext> {
    std::vector<std::shared_ptr<TweenNode>> running;   // in start order; ended ones leave after each step
    std::vector<std::shared_ptr<TweenNode>> stepping;  // Tween::StepAll's snapshot, kept for its room
};

}  // namespace engine
