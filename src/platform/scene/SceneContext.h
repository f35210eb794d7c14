#pragma once
// SceneContext: the scene layer's state — the running scene, the registered scene builders and
// resources, this frame's input and the surface size. One per Engine (see core/LayerContext.h);
// read through Scene::Current, Scene::RegisterScene, Resources, Input and Screen.

#include <functional>
#include <map>
#include <string>

#include "platform/core/LayerContext.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace engine {

struct SceneContext : LayerContext<SceneContext> {
    Scene* scene = nullptr;                          // the engine's scene (not owned)
    std::map<int, SceneBuilder> builders;            // by scene index
    std::map<std::string, Template> resources;       // by path ("Characters/char3")

    InputFrame input;
    bool multiTouch = false;
    bool textInput = false;
    std::function<void(bool active)> textInputHook;

    int screenWidth = 540, screenHeight = 960;       // the headless surface until a window says otherwise
    float dpiScale = 1;
};

}  // namespace engine
