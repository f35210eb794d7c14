#include "platform/scene/Template.h"

#include <map>

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace engine {

GameObject& Template::Instantiate(Transform* parent) const {
    Scene* scene = Scene::Current();
    // Instantiating needs a running scene; it is a programmer's error otherwise.
    if (!scene) {
        Log::Error("Template::Instantiate(" + name_ + ") without a scene: create an Engine first");
        std::abort();
    }
    scene->BeginBuild();
    GameObject& root = scene->CreateObject(name_, parent);
    if (build_) {
        build_(root);
    } else {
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
        if (path.rfind(folder, 0) == 0) out.push_back(t);
    }
    return out;
}

bool Resources::Exists(const std::string& path) { return Registry().count(path) > 0; }
void Resources::Clear() { Registry().clear(); }

}  // namespace engine
