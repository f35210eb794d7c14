#pragma once
// Template: a named factory of an object tree (page templates, pool copies, ranking rows, skins).
// Resources: templates registered by path ("Characters/char3"), loaded by path or folder.
//
//   Template row{"RankRow", [](GameObject& root) {
//       root.AddComponent<PlayerScoreInfoView>();
//       scene.CreateObject("Name", &root.transform());
//   }};
//   GameObject& copy = Instantiate(row, &panel.transform());
//   Resources::Register("Characters/char3", charTemplate);
//   Template t = Resources::Load("Characters/char3");   // empty (and a log line) when unknown

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    using Build = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    explicit operator bool() const { return valid(); }

    /// Builds a fresh tree named after the template under `parent` (local values kept at the
    /// factory's), or as a root. Its behaviours wake after the whole tree is built.
    GameObject& Instantiate(Transform* parent = nullptr) const;

private:
    std::string name_;
    Build build_;
};

inline GameObject& Instantiate(const Template& t, Transform* parent = nullptr) { return t.Instantiate(parent); }

class Resources {
public:
    static void Register(const std::string& path, Template t);
    /// The template at `path`, or an empty one (with a warning in the log) when none is registered.
    static Template Load(const std::string& path);
    /// Every template whose path starts with `folder` ("Characters/"), in path order.
    static std::vector<Template> LoadAll(const std::string& folder);
    static bool Exists(const std::string& path);
    static void Clear();
};

}  // namespace engine
