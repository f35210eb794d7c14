#include "match/EatenNotice.h"

#include <algorithm>

#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

void EatenNotice::Start() {
    if (players) players->selfSwallowed.Add(this, [this](const PlayerView& by) { Show(by); });
}

void EatenNotice::Show(const PlayerView& by) {
    remaining_ = PlayerController::kRespawnSeconds;
    if (text) text->text = TextFor(by.name);
    if (bar) bar->fillAmount = 1;
    if (panel) panel->SetActive(true);
}

void EatenNotice::Update() {
    if (!panel || !panel->activeSelf()) return;
    remaining_ = std::max(0.0f, remaining_ - engine::Time::deltaTime());
    if (bar) bar->fillAmount = remaining_ / PlayerController::kRespawnSeconds;
    const PlayerView* self = players ? players->selfPlayer.Get() : nullptr;
    // Gone once the craft is back; the wait's end alone does not hide it, so the notice never
    // leaves the player looking at an empty field.
    if (!self || (remaining_ <= 0 && self->gameObject().activeInHierarchy())) panel->SetActive(false);
}
