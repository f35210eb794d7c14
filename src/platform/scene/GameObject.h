#pragma once
// GameObject: a scene object — a name, a tag, a layer, an active flag, one Transform and the
// behaviours attached to it. Scene objects are created and owned by the Scene; game code holds
// them through Ref<GameObject> (or a raw pointer for the length of one callback).
//
//   GameObject& craft = scene.CreateObject("Craft");
//   craft.layer = 9;
//   auto& view = craft.AddComponent<PlayerView>();
//   craft.transform().SetPosition({0, 0.5f, 0});

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Transform.h"

namespace engine {

class Behaviour;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // ---- activity ----
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active: only then do its behaviours get callbacks.
    bool activeInHierarchy() const;
    /// Switching off calls disabled on every enabled behaviour below and stops their routines;
    /// switching on wakes behaviours that never woke, calls enabled, and queues start.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    // ---- behaviours ----
    /// Attaches a new behaviour. It wakes at once when the object is active (or when the object is
    /// first activated), except while a template or a scene is being built: then every behaviour of
    /// the tree wakes after the whole tree exists, so fields set by the builder are in place.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "AddComponent takes a Behaviour type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// The first attached, living behaviour of type T (or derived), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && IsBehaviourAlive(*b)) return t;
        }
        return nullptr;
    }
    /// The first behaviour of type T on this object or below it (depth first); inactive objects are
    /// searched only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    /// Kept across scene loads (the object must be a root; its whole tree is kept).
    void MarkDontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
    bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Scene;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && IsBehaviourAlive(*b)) out.push_back(t);
        }
        for (Transform* c : transform_.children()) c->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    static bool IsBehaviourAlive(const Behaviour& b);
    void Attach(std::unique_ptr<Behaviour> behaviour);
    /// Called after anything that may have changed activeInHierarchy below this object.
    void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);
    void PropagateActive(bool nowActive);

    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine
