#pragma once
// PlayerView: one craft on the field, the player's own or a bot. It decides which things under it
// lie wholly inside its footprint (IsOverlapped) and asks the absorption flow to pull them in or to
// let them go; it credits what it swallowed (UpdateCircle): points, ring progress, growth.
//
// The craft's root object sits on layer 9 and carries this behaviour, a SuckItemView, a trigger
// volume and `sphereCollider`, the footprint. Crafts are scaled uniformly; sizes compare by the x
// of the local scale.
//
//   pv.UpdateCircle(150);   // at fillAmount 0.3: one growth step, fillAmount back to 0
//
// The craft tells its effects what happened through two events (look only: no rule listens):
//
//   pv.grown.Add(this, [this] { Pop(); });                               // once per growth step
//   pv.swallowed.Add(this, [this](const engine::GameObject& thing) { ... });   // a pull committed

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

class PlayerView : public engine::Behaviour, public engine::TriggerReceiver {
public:
    bool isToShowPopUp = false;                       ///< show a "+points" pop-up for every gain (the player's craft)
    int score = 0;                                    ///< the craft's points in this match
    std::string name;                                 ///< display name
    engine::Ref<engine::GameObject> playerName;       ///< the name label over the craft, kept upright
    engine::Ref<engine::GameObject> head;             ///< where swallowed things are pulled; the skin hangs below it
    float speed = 0;                                  ///< units per second forward, radians per second turning
    engine::Ref<engine::SphereCollider> sphereCollider;   ///< the footprint: the containing side of every test
    /// Colliders this craft has asked to pull, not yet finished or cancelled (also those another
    /// craft was already pulling when asked).
    std::vector<engine::Ref<engine::Collider>> itemList;
    engine::Color circleColor = engine::Color::White();   ///< the craft's colour
    engine::Ref<engine::SpriteRenderer> circleHpRing;     ///< the progress ring (gets its own material copy)
    engine::Ref<engine::SpriteRenderer> dirArrow;         ///< the direction arrow under the craft
    float fillAmount = 0;                             ///< progress toward the next growth step, 0 to below 1
    float zoomAmount = 1.1f;                          ///< added to each axis of the local scale per step

    // ---- events, for the effects ----
    /// Raised once per growth step, after the new scale is set (bots' too).
    engine::Event<> grown;
    /// Raised when this craft's pull of `thing` commits, before the thing moves (by PlayerController::Sucked).
    engine::Event<const engine::GameObject&> swallowed;

    /// Credits a finished absorption worth `suckPoint`: pop-up (isToShowPopUp), score (whole
    /// points), ring (+suckPoint/100); a full ring resets to 0 and grows the craft by zoomAmount.
    void UpdateCircle(float suckPoint);
    /// The footprint test: `second`'s world box is strictly narrower than `first`'s on x and z and
    /// its centre lies within half the width difference on each axis (horizontal distance; height
    /// is ignored).
    static bool IsOverlapped(const engine::Collider& first, const engine::Collider& second);
    /// True when `other` belongs to a smaller rival craft: layer 9, not this craft, not named
    /// "Collider", with a PlayerView of smaller local scale x.
    bool IsOtherPlayer(const engine::Collider& other) const;
    /// This craft has been swallowed: the player's craft starts its respawn; a bot waits for its return.
    void Die();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// Cancels and drops every entry that no longer fits the footprint (a slot freed by a removal
    /// is looked at again on the next walk).
    void CheckItemList();
    /// The ring's material, copied on first use so crafts sharing a template do not share a ring.
    engine::Material* RingMaterial();
    bool ownRingMaterial_ = false;
};
