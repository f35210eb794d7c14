#include "match/AIPlayerMove.h"

#include <algorithm>
#include <limits>

#include "common/util/GameBehaviour.h"
#include "match/Controller.h"
#include "match/GlobalData.h"
#include "match/ItemController.h"
#include "match/PlayField.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {

using ItemList = std::vector<engine::Ref<engine::GameObject>>;

void Append(ItemList& to, const ItemList& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

// ---- engine callbacks ----

void AIPlayerMove::Awake() {
    if (!pv) pv = GetComponent<PlayerView>();
}

void AIPlayerMove::Start() { ResetItemList(); }

void AIPlayerMove::Update() {
    if (!GlobalData::isInGamePlay) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();

    // 1. choose
    if (isToFindItem || !targetItem) {
        engine::GameObject* chosen = GetClosestItem(itemsToCrawl);
        targetItem = chosen;
        // Only its first entry goes: an object listed in two tiers stays a candidate once more.
        auto it = std::find(itemsToCrawl.begin(), itemsToCrawl.end(), chosen);
        if (chosen && it != itemsToCrawl.end()) itemsToCrawl.erase(it);
        isToFindItem = false;
        dtForNextItem = 0;
    }

    // 2. drive: a bot never stops
    const float speed = pv ? pv->speed : 0;
    self.SetPosition(self.position() + self.forward() * (speed * dt));
    StayOnField();

    // 3. head for the target
    engine::GameObject* target = targetItem.Get();
    if (target && !itemFound) {
        const engine::Vec3 p = self.position();
        const engine::Vec3 t = target->transform().position();
        // The target's ground point: its height is ignored, the bot's own height is not.
        const float d = glm::length(engine::Vec3(p.x - t.x, p.y, p.z - t.z));
        if (d < kReachDistance) {
            itemFound = true;
            dtForNextItem = 0;
        } else {
            const engine::Quat want = GameBehaviour::LookAt(p, t);
            self.SetRotation(engine::math::Slerp(self.rotation(), want, engine::math::Clamp01(dt / kTurnSeconds)));
        }
    }

    // 4. a pursuit ends after maxTimeToAttack, beyond minPlayerDistanceToAttack, or once the
    // target is as big as the bot. The flag stays up after a pursuit that reached its craft, so
    // these tests go on applying to later targets until one of them fires.
    if (attackingOtherPlayer && target) {
        const bool expired = dtmaxTimeToAttack >= 1 || maxTimeToAttack <= 0;
        if (!expired) dtmaxTimeToAttack += dt / maxTimeToAttack;
        const bool tooFar =
            glm::distance(self.position(), target->transform().position()) > minPlayerDistanceToAttack;
        const bool notSmaller = !(self.localScale().x > target->transform().localScale().x);
        if (expired || tooFar || notSmaller) {
            dtmaxTimeToAttack = 0;
            dtForNextItem = 0;
            itemFound = true;
            attackingOtherPlayer = false;
        }
    }

    // 5. the pause after a target
    if (itemFound) {
        if (dtForNextItem < 1) {
            dtForNextItem += dt / kPauseSeconds;
        } else {
            targetItem.Reset();
            itemFound = false;
            isToFindItem = true;
            dtForNextItem = 0;
        }
    }
}

void AIPlayerMove::StayOnField() {
    engine::Transform& self = transform();
    const engine::Vec3 p = self.position();
    const engine::Vec3 inside = PlayField::Clamp(p);
    if (inside == p) return;
    self.SetPosition(inside);

    // Mirror the heading off each edge the bot was pushed past, so it drives back in; the
    // steering toward a target turns it from there. Turning toward the field's centre instead
    // would send every bot at the edge through the same point.
    engine::Vec3 f = self.forward();
    const bool pastX = (p.x > inside.x && f.x > 0) || (p.x < inside.x && f.x < 0);
    const bool pastZ = (p.z > inside.z && f.z > 0) || (p.z < inside.z && f.z < 0);
    if (pastX) f.x = -f.x;
    if (pastZ) f.z = -f.z;
    if (pastX || pastZ) self.SetRotation(GameBehaviour::LookAt(inside, inside + f));
}

// ---- targets ----

void AIPlayerMove::ResetItemList() {
    itemsToCrawl.clear();
    Controller* c = Controller::self.Get();
    ItemController* items = c ? c->itemController.Get() : nullptr;
    if (!items) return;
    const float s = transform().localScale().x;
    Append(itemsToCrawl, items->items1);
    if (s > 1.0f) Append(itemsToCrawl, items->items2);
    if (s > 1.6f) Append(itemsToCrawl, items->items3);
    if (s > 2.1f) Append(itemsToCrawl, items->items4);
    if (s > 3.1f) Append(itemsToCrawl, items->items5);
    if (s > 4.1f) Append(itemsToCrawl, items->items6);
}

engine::GameObject* AIPlayerMove::GetClosestItem(const std::vector<engine::Ref<engine::GameObject>>& candidates) {
    const engine::Vec3 p = transform().position();

    if (engine::Random::Range(0, 4) == 0) {
        Controller* c = Controller::self.Get();
        PlayerController* players = c ? c->playerController.Get() : nullptr;
        if (players) {
            const float myScale = transform().localScale().x;
            for (const engine::Ref<PlayerView>& entry : players->playerViews) {
                PlayerView* other = entry.Get();
                if (!other || &other->gameObject() == &gameObject()) continue;
                engine::Transform& o = other->transform();
                if (glm::distance(p, o.position()) < minPlayerDistanceToAttack && o.localScale().x < myScale) {
                    attackingOtherPlayer = true;
                    return &other->gameObject();
                }
            }
        }
    }

    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    engine::GameObject* current = targetItem.Get();
    for (const engine::Ref<engine::GameObject>& entry : candidates) {
        engine::GameObject* o = entry.Get();
        if (!o || o == current) continue;
        const engine::Vec3 d = o->transform().position() - p;
        const float d2 = glm::dot(d, d);
        if (d2 < bestDistance) {   // strict: the earlier entry wins a tie
            bestDistance = d2;
            best = o;
        }
    }
    return best;
}
