/*
 * Reaches the current engine's canvases through UiContext and yields an event camera in camera
 * mode only.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/UiContext.h"

namespace engine::ui {

RenderList<Canvas>& Canvas::CurrentList() { return UiContext::Current().canvases; }

Camera* Canvas::eventCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

}  // namespace engine::ui
