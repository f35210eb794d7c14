#include "match/SuckActivity.h"

#include "match/Controller.h"
#include "match/ItemController.h"
#include "match/PlayerController.h"
#include "match/PlayerMovement.h"
#include "match/PlayerView.h"
#include "match/SuckItemView.h"
#include "platform/core/Time.h"

void SuckActivity::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    // A body of our own, so that a cancelled pull can drop the thing under gravity.
    if (!rb) rb = &gameObject().AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
}

void SuckActivity::FixedUpdate() {
    Controller* c = Controller::self.Get();
    if (!sucked) {
        currentPosition = transform().position();
        currentScale = transform().localScale();
        sucked = true;
        // Enabled steering marks the player's own craft: it stops here and starts its respawn.
        PlayerMovement* steering = GetComponent<PlayerMovement>();
        if (steering && steering->enabled()) {
            steering->SetEnabled(false);
            if (PlayerView* victim = GetComponent<PlayerView>()) victim->Die();
        }
        if (PlayerController* players = c ? c->playerController.Get() : nullptr) {
            players->Sucked(playerView.Get(), GetComponent<SuckItemView>());
        }
    }

    if (dt < 1) {
        dt += engine::Time::deltaTime() / kPullSeconds;
        const float t = engine::math::Clamp01(dt);
        // The head moves with its craft, so it is read anew at every step. A craft destroyed
        // mid-pull leaves the thing to shrink where it is.
        PlayerView* absorber = playerView.Get();
        const engine::Vec3 target =
            absorber && absorber->head ? absorber->head->transform().position() : transform().position();
        transform().SetPosition(currentPosition + (target - currentPosition) * t);
        transform().SetLocalScale(currentScale * (1 - t));
    } else if (ItemController* items = c ? c->itemController.Get() : nullptr) {
        items->DisableItem(*this);
    }
}
