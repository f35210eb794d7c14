#pragma once
// RenderContext: the render layer's state — the scene-wide look (RenderSettings), the main
// camera last found and the render world (what there is to draw). One per Engine (see core/LayerContext.h); read through RenderSettings::Current
// and Camera::main.

#include "platform/core/LayerContext.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"

namespace engine {

class Camera;

struct RenderContext : LayerContext<RenderContext> {
    RenderSettings settings;
    // The last camera Camera::main answered with. Billboards ask for it every frame, so the
    // scene-wide search runs only when that camera no longer qualifies (destroyed, disabled, retagged).
    Ref<Camera> mainCamera;
    // The drawing components enabled on active objects, by kind.
    RenderWorld world;
};

}  // namespace engine
