#include "match/RespawnableItem.h"

#include "match/Controller.h"
#include "match/ItemController.h"
#include "match/PlayerView.h"
#include "match/SuckActivity.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/core/Time.h"

void RespawnableItem::Start() {
    startScale = transform().localScale();
    startRotation = transform().rotation();
    startPosition = transform().position();
    hasStart_ = true;
}

void RespawnableItem::OnEnable() { currentDt = 0; }

void RespawnableItem::OnDisable() {
    if (Controller* c = Controller::self.Get()) {
        if (ItemController* items = c->itemController.Get()) items->WentAway(*this);
    }
}

void RespawnableItem::UpdateForRespawn() {
    if (currentDt >= 1) {
        Respawn();
        return;
    }
    // A delay of zero or less (bad scene data) returns on the next frame rather than never.
    currentDt = respawnAfter > 0 ? currentDt + engine::Time::deltaTime() / respawnAfter : 1;
}

void RespawnableItem::Respawn() {
    engine::Scene& scene = gameObject().scene();
    if (!GetComponent<PlayerView>()) {
        if (auto* body = GetComponent<engine::Rigidbody>()) scene.Destroy(*body);
    } else {
        transform().SetParent(nullptr);
        if (auto* pull = GetComponent<SuckActivity>()) scene.Destroy(*pull);
    }

    // A thing that was inactive from the scene's start never recorded a start: it comes back
    // where it was placed rather than at the origin with no size.
    if (hasStart_) {
        transform().SetPosition(startPosition);
        transform().SetRotation(startRotation);
        transform().SetLocalScale(startScale);
    }

    if (isItem1) {
        if (Controller* c = Controller::self.Get()) {
            if (ItemController* items = c->itemController.Get()) items->items1.emplace_back(&gameObject());
        }
    }

    gameObject().SetActive(true);
    currentDt = 0;
}
