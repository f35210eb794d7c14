#pragma once
// SuckActivity: one pull of a thing into a craft, added to the absorbed object by
// PlayerController::Suck and destroyed when the pull ends. While it is on an object no other craft
// can start a pull on it.
//
//   requested  (added; gravity off)           — CancelSuck may still remove it
//   committed  (its first physics step)       — points credited, the player's craft stops steering
//   pulling    (0.3 s of physics time)        — moves to the absorber's head and shrinks to zero
//   finished   (the step at whose start dt >= 1) — ItemController::DisableItem deactivates the thing

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"

class PlayerView;

class SuckActivity : public engine::Behaviour {
public:
    engine::Ref<PlayerView> playerView;       ///< the absorbing craft
    engine::Ref<engine::Rigidbody> rb;        ///< the object's body (added when it had none); gravity off while pulled
    bool sucked = false;                      ///< committed: from the first physics step on
    float dt = 0;                             ///< pull progress, 0 at the request, >= 1 when done
    engine::Vec3 currentPosition{0, 0, 0};    ///< world position at the commit
    engine::Vec3 currentScale{1, 1, 1};       ///< local scale at the commit

    /// Seconds of physics time from the commit until the thing sits in the head at zero size.
    static constexpr float kPullSeconds = 0.3f;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
