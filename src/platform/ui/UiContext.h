#pragma once
// UiContext: the interface layer's state — the event system that takes the pointer and the
// canvases there are to draw. One per Engine (see core/LayerContext.h); read through
// ui::EventSystem::current and ui::Canvas::CurrentList.

#include <cstdint>

#include "platform/core/LayerContext.h"
#include "platform/core/Object.h"
#include "platform/render/RenderList.h"

namespace engine {

namespace ui {
class Canvas;
class EventSystem;
}

struct UiContext : LayerContext<UiContext> {
    // A Ref, not a pointer: the current system must read empty once its scene is torn down.
    Ref<ui::EventSystem> eventSystem;
    // How many back-closable overlays have been shown: their order of showing (BackClosable).
    uint64_t overlaysShown = 0;
    // Reference units kept clear at the bottom of the canvas (a banner advert's strip).
    float reservedBottom = 0;
    // The canvases enabled on active objects: what the interface draws (UiDrawList).
    RenderList<ui::Canvas> canvases;
};

}  // namespace engine
