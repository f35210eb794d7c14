/*
 * Turns a stored build function into a live object tree in the current scene, and keeps templates
 * by path in the SceneContext's map. Load and LoadAll hand back copies, so a template already
 * loaded stays usable after its path is replaced or cleared.
 */
#include "platform/scene/Template.h"

#include <map>

#include "platform/scene/GameObject.h"
#include "platform/core/DebugCheck.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace engine {

GameObject& Template::Instantiate(Transform* parent) const {
    Scene* scene = Scene::Current();
    // Stops in every build, not only with debug checks: there is no object to hand back.
    if (!scene) {
        CheckFailed(__FILE__, __LINE__, "Scene::Current()",
                    "Instantiate('" + name_ + "') with no scene: create the Engine (it makes the scene) "
                    "before instantiating, and not after it has gone");
    }
    // Nested Instantiate calls inside build_ only deepen this build, so their behaviours also wait
    // for the outermost EndBuild.
    scene->BeginBuild();
    GameObject& root = scene->CreateObject(name_, parent);
    if (build_) {
        build_(root);
    } else {
        // The caller still gets a root with the template's name, just with nothing built on it.
        Log::Warning("instantiating the empty template '" + name_ + "'");
    }
    scene->EndBuild();
    return root;
}

namespace {
std::map<std::string, Template>& Registry() { return SceneContext::Current().resources; }
}  // namespace

void Resources::Register(const std::string& path, Template t) { Registry()[path] = std::move(t); }

Template Resources::Load(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Warning("no resource at '" + path + "'");
        return {};
    }
    return it->second;
}

std::vector<Template> Resources::LoadAll(const std::string& folder) {
    std::vector<Template> out;
    for (auto& [path, t] : Registry()) {
        // Searching from position 0 only makes this a prefix test: "Characters" also matches
        // "Characters2/a", while "Characters/" does not.
        if (path.rfind(folder, 0) == 0) out.push_back(t);
    }
    return out;
}

bool Resources::Exists(const std::string& path) { return Registry().count(path) > 0; }
void Resources::Clear() { Registry().clear(); }

}  // namespace engine
