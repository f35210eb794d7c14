#pragma once
// RenderContext: the render layer's state — the scene-wide look (RenderSettings), the main camera
// last found and the installed interface renderer. One per Engine (see core/LayerContext.h); read
// through RenderSettings::Current, Camera::main and UiRenderer::Current.

#include "platform/core/LayerContext.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"

namespace engine {

class Camera;
class UiRenderer;

struct RenderContext : LayerContext<RenderContext> {
    RenderSettings settings;
    // The last camera Camera::main answered with. Billboards ask for it every frame, so the
    // scene-wide search runs only when that camera no longer qualifies (destroyed, disabled, retagged).
    Ref<Camera> mainCamera;
    UiRenderer* uiRenderer = nullptr;   // installed into a renderer (not owned)
};

}  // namespace engine
