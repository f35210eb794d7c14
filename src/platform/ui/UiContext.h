#pragma once
// UiContext: the interface layer's state — the event system that takes the pointer. One per
// Engine (see core/LayerContext.h); read through ui::EventSystem::current.

#include "platform/core/LayerContext.h"
#include "platform/core/Object.h"

namespace engine {

namespace ui {
class EventSystem;
}

struct UiContext : LayerContext<UiContext> {
    // A Ref, not a pointer: the current system must read empty once its scene is torn down.
    Ref<ui::EventSystem> eventSystem;
};

}  // namespace engine
