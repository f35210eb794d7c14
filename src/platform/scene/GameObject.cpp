#include "platform/scene/GameObject.h"

#include <algorithm>


#include "platform/core/DebugCheck.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return IsAlive();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    const bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    if (!IsAlive()) return;
    // Index loops: a callback may add behaviours or children while we walk.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        if (!b.IsAlive()) continue;
        if (nowActive) {
            scene_->Activate(b);
        } else {
            scene_->Deactivate(b);
        }
        // A callback may have flipped this object back; stop propagating a state that no longer holds.
        if (activeInHierarchy() != nowActive) return;
    }
    // A copy, since callbacks may re-parent; on the stack for the usual few children.
    const std::vector<Transform*>& now = transform_.children();
    constexpr size_t kOnStack = 16;
    Transform* onStack[kOnStack];
    std::vector<Transform*> onHeap;
    Transform** children = onStack;
    if (now.size() > kOnStack) {
        onHeap = now;
        children = onHeap.data();
    } else {
        std::copy(now.begin(), now.end(), onStack);
    }
    const size_t count = now.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.activeSelf_ && child.transform_.parent() == &transform_) child.PropagateActive(nowActive);
    }
}

bool GameObject::IsBehaviourAlive(const Behaviour& b) { return b.IsAlive(); }

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.gameObject_ = this;
    ENGINE_CHECK(IsAlive(), "AddComponent on the destroyed object '" + name +
                                "': test its Ref (`if (ref)`) before adding, or add before Destroy");
    behaviours_.push_back(std::move(behaviour));
    if (!IsAlive()) {
        // The object goes at the end of the frame and takes the behaviour with it: born dead and never
        // on the scene's lists, it gets no callbacks and no list keeps a pointer past the release.
        b.MarkDead();
        LogFailure(__FILE__, __LINE__, "AddComponent on the destroyed object '" + name + "'; the behaviour is inert");
        return;
    }
    scene_->Register(b);
    transform_.NoteTreeChanged();
    if (activeInHierarchy()) scene_->Activate(b);
}

}  // namespace engine
