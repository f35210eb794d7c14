/*
 * Scans the scene's objects of a given name and writes out the first usable one's rectangle
 * centre; the overload without a scene delegates to the other.
 */
#include "platform/ui/UiLocate.h"

#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

bool UiLocate::Locate(const Scene& scene, const std::string& name, Vec2& screen) {
    for (const GameObject* object : scene.FindAll(name)) {
        if (!object->activeInHierarchy()) continue;
        if (const auto* rect = object->GetComponent<RectTransform>()) {
            screen = rect->GetScreenRect().center();
            return true;
        }
    }
    return false;
}

bool UiLocate::Locate(const std::string& name, Vec2& screen) {
    const Scene* scene = Scene::Current();
    // The null test short-circuits, so without a current scene nothing is dereferenced and
    // `screen` keeps its value.
    return scene && Locate(*scene, name, screen);
}

}  // namespace engine::ui
