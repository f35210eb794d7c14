#include "platform/ui/Canvas.h"

namespace engine::ui {

Camera* Canvas::eventCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

}  // namespace engine::ui
