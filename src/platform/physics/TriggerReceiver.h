#pragma once
// TriggerReceiver: what a behaviour implements to hear from the trigger colliders on its own
// object. After each physics step the world hands OnTriggerStay every collider inside one of
// them, and OnTriggerExit once to one that left (or was switched off or destroyed). Only while the
// behaviour is enabled and its object active (its OnEnable delivered); an object's receivers hear
// in creation order.
//
//   class Zone : public engine::Behaviour, public engine::TriggerReceiver {
//   protected:
//       void OnTriggerStay(engine::Collider& other) override { ... }
//   };
//
// The physics layer's own interface, as the interface layer's pointer handlers are its own: the
// scene below knows nothing of colliders.

namespace engine {

class Collider;

class TriggerReceiver {
public:
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

protected:
    ~TriggerReceiver() = default;
};

}  // namespace engine
