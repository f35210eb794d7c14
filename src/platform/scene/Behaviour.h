#pragma once
// Behaviour: game logic attached to a scene object, called by the engine.
//
// Callbacks, per behaviour (only while enabled and its object is active in the hierarchy, except wake):
//   Awake        once, when the object is first active (after the whole template/scene tree is built)
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every fixed step (0.02 s of game time), before the physics step
//                (trigger stays and leaves after the step: physics/TriggerReceiver.h)
//   Update       once a frame
//   LateUpdate   once a frame, after routines
//   OnDisable    when it stops being enabled and active
//   OnDestroy    once, at the end of the frame in which it (or its object) was destroyed
// Behaviours are called in creation order. A behaviour created during a frame is started before its
// first fixed step or frame update and is not called in the phases of that frame already under way.
//
//   class Spinner : public engine::Behaviour {
//   public:
//       float speed = 20;  // degrees per second
//       void Update() override { transform().Rotate({0, 1, 0}, speed * engine::Time::deltaTime()); }
//   };

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/core/DebugCheck.h"
#include "platform/core/Object.h"
#include "platform/scene/Routine.h"

namespace engine {

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    // The object and what it carries exist once the behaviour is attached (AddComponent), from
    // Awake on; before that, a debug check says so.
    GameObject& gameObject() const { return Owner("gameObject()"); }
    Transform& transform() const { return Owner("transform()").transform(); }
    const std::string& name() const { return Owner("name()").name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy: the behaviour gets callbacks.
    bool isActiveAndEnabled() const;
    /// OnEnable has been delivered and OnDisable not yet: the callbacks of the layers above (a
    /// trigger's stays) go only to such behaviours.
    bool enableDelivered() const { return enableCalled_; }

    template <class T>
    T* GetComponent() const { return Owner("GetComponent<T>()").template GetComponent<T>(); }

    /// Rises with every behaviour added to the scene (from 1; 0 before AddComponent): the scene's
    /// creation order, for lists that keep their members in another order (render/RenderList.h).
    uint64_t creationOrder() const { return creationOrder_; }

    // ---- routines ----
    /// Runs `routine` at once up to its first wait and then once per frame after its waits, until it
    /// ends or this behaviour's object is deactivated or destroyed. Refused (empty handle, warning
    /// logged) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this behaviour (no effect when it has ended already).
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    // ---- engine callbacks ----
    virtual void Awake() { unused_ |= kAwake; }
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { unused_ |= kFixedUpdate; }
    virtual void Update() { unused_ |= kUpdate; }
    virtual void LateUpdate() { unused_ |= kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    // A callback left at its base version marks itself here on its first call, so the frame loop
    // skips it from then on (most engine components use none of the per-frame callbacks).
    enum : uint8_t { kAwake = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };
    bool Uses(uint8_t callback) const { return (unused_ & callback) == 0; }
    GameObject& Owner(const char* accessor) const {
        ENGINE_CHECK(gameObject_, std::string("Behaviour::") + accessor +
                                      " before the behaviour is attached: add it with GameObject::AddComponent<T>() "
                                      "and reach its object from Awake() on, not from its constructor");
        return *gameObject_;
    }

    GameObject* gameObject_ = nullptr;
    uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;   // OnEnable delivered without its OnDisable yet
    bool destroyDelivered_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    uint8_t unused_ = 0;
    bool asleep_ = false;         // out of the phases until its transform moves (Scene::SleepUntilMoved)
    int runningRoutines_ = 0;
};

}  // namespace engine
