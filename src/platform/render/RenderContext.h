#pragma once
// RenderContext: the render layer's state — the scene-wide look (RenderSettings) and the main
// camera last found. One per Engine (see core/LayerContext.h); read through RenderSettings::Current
// and Camera::main.

#include "platform/core/LayerContext.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"

namespace engine {

class Camera;

struct RenderContext : LayerContext<RenderContext> {
    RenderSettings settings;
    // The last camera Camera::main answered with. Billboards ask for it every frame, so the
    // scene-wide search runs only when that camera no longer qualifies (destroyed, disabled, retagged).
    Ref<Camera> mainCamera;
};

}  // namespace engine
