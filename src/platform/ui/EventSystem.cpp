#include "platform/ui/EventSystem.h"

#include "platform/scene/Scene.h"

namespace engine::ui {

namespace {
// A Ref, not a pointer: the current system must read empty once its scene is torn down.
Ref<EventSystem> g_current;
}  // namespace

EventSystem* EventSystem::current() { return g_current.Get(); }

PointerEventData EventSystem::CreatePointerEvent(Vec2 screenPosition) {
    PointerEventData e;
    e.eventSystem = this;
    e.position = screenPosition;
    return e;
}

void EventSystem::OnEnable() { g_current = this; }

void EventSystem::OnDisable() {
    if (g_current.Get() != this) return;
    g_current.Reset();
    // Hand over to another system still running, as a scene with two would expect.
    if (Scene* scene = Scene::Current()) {
        for (EventSystem* other : scene->FindObjectsOfType<EventSystem>()) {
            if (other != this && other->isActiveAndEnabled()) g_current = other;
        }
    }
}

}  // namespace engine::ui
