#include "match/PlayerView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "match/AIPlayerMove.h"
#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/LAYERS.h"
#include "match/PlayerController.h"
#include "match/ScoreManager.h"
#include "match/Vect.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kRingEmpty = -3.14f;   // the ring shader's "_Angle" in radians: -3.14 empty … 3.14 full
constexpr float kRingSpan = 6.28f;

PlayerController* Players() {
    Controller* c = Controller::self.Get();
    return c ? c->playerController.Get() : nullptr;
}

/// Shortest text that reads back as `v`: 5 → "5", 2.5 → "2.5".
std::string PointsText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

// ---- footprint ----

bool PlayerView::IsOverlapped(const engine::Collider& first, const engine::Collider& second) {
    const engine::Bounds a = first.bounds();
    const engine::Bounds b = second.bounds();
    const float dx = a.center.x - b.center.x;
    const float dz = a.center.z - b.center.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Strictly narrower, so two crafts of one size never swallow each other.
    if (!(a.size.x > b.size.x)) return false;
    if (!(a.size.z > b.size.z)) return false;
    if (!(std::fabs(a.size.x - b.size.x) * 0.5f >= d)) return false;
    return std::fabs(a.size.z - b.size.z) * 0.5f >= d;
}

bool PlayerView::IsOtherPlayer(const engine::Collider& other) const {
    const engine::GameObject& o = other.gameObject();
    if (o.layer != LAYERS::PLATFORM_LAYER || &o == &gameObject() || o.name == "Collider") return false;
    // Every other layer-9 object a trigger meets should be a craft; one that is not is no rival.
    const PlayerView* rival = o.GetComponent<PlayerView>();
    return rival && rival->transform().localScale().x < transform().localScale().x;
}

// ---- engine callbacks ----

void PlayerView::Start() {
    if (dirArrow) dirArrow->color = circleColor;
    if (engine::Material* ring = RingMaterial()) ring->SetColor("_Color", circleColor);
}

void PlayerView::Update() {
    if (engine::Material* ring = RingMaterial()) {
        ring->SetFloat("_Angle", fillAmount < 0 ? kRingEmpty : std::min(fillAmount, 1.0f) * kRingSpan + kRingEmpty);
    }
    CheckItemList();
}

void PlayerView::FixedUpdate() {
    // The name stays upright and unturned whatever the craft's heading.
    if (playerName) playerName->transform().SetRotation(engine::math::Identity());
}

void PlayerView::OnTriggerStay(engine::Collider& other) {
    if (other.gameObject().layer != LAYERS::RUBY_LAYER && !IsOtherPlayer(other)) return;
    PlayerController* players = Players();
    if (!players) return;

    auto it = std::find(itemList.begin(), itemList.end(), &other);
    const bool listed = it != itemList.end();
    const bool fits = sphereCollider && IsOverlapped(*sphereCollider, other);
    if (listed && !fits) {
        players->CancelSuck(other.gameObject());
        itemList.erase(it);
    } else if (!listed && fits) {
        players->Suck(other.gameObject(), *this);
        // Listed even when another craft is pulling it already: this craft asks only once while it fits.
        itemList.emplace_back(&other);
    }
}

void PlayerView::OnTriggerExit(engine::Collider& other) { CheckItemList(); }

void PlayerView::CheckItemList() {
    PlayerController* players = Players();
    for (size_t i = 0; i < itemList.size(); ++i) {
        engine::Collider* entry = itemList[i].Get();
        if (entry && sphereCollider && IsOverlapped(*sphereCollider, *entry)) continue;
        if (entry && players) players->CancelSuck(entry->gameObject());
        // No step back: the entry moving into slot i waits for the next walk.
        itemList.erase(itemList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- growth ----

void PlayerView::UpdateCircle(float suckPoint) {
    if (isToShowPopUp) {
        Controller* c = Controller::self.Get();
        GameplayController* gc = c ? c->gameplayController.Get() : nullptr;
        ObjectPool* pool = gc ? gc->coinPopUpPool.Get() : nullptr;
        if (engine::GameObject* popUp = pool ? pool->Pool(pool->firstTemplate()) : nullptr) {
            if (gc->rootCoinPopUp) popUp->transform().SetParent(&gc->rootCoinPopUp->transform());
            popUp->transform().SetLocalRotation(engine::math::Identity());
            popUp->transform().SetLocalPosition(Vect::zero);
            popUp->transform().SetLocalScale(Vect::one);
            if (auto* label = popUp->GetComponentInChildren<engine::ui::Text>(true)) {
                label->text = "+" + PointsText(suckPoint);
            }
            popUp->SetActive(true);
        }
    }

    score += static_cast<int>(suckPoint);
    // The match score counts the own craft's gains, point for point; it outlives a revive's reload
    // while the craft's own points start afresh.
    PlayerController* players = Players();
    if (players && players->selfPlayer == this) ScoreManager::IncreaseScore(static_cast<int>(suckPoint));
    fillAmount += suckPoint / 100.0f;
    if (fillAmount >= 1) {
        // Points beyond the full ring do not carry into the next one.
        fillAmount = 0;
        transform().SetLocalScale(transform().localScale() + engine::Vec3(zoomAmount));
        if (AIPlayerMove* bot = GetComponent<AIPlayerMove>()) bot->ResetItemList();
        grown.Invoke();
    }
}

void PlayerView::Die() {
    PlayerController* players = Players();
    if (players && players->selfPlayer == this) players->RespawnSelfPlayer();
}

// ---- ring ----

engine::Material* PlayerView::RingMaterial() {
    if (!circleHpRing) return nullptr;
    if (!ownRingMaterial_) {
        circleHpRing->material = circleHpRing->material ? circleHpRing->material->Clone()
                                                        : std::make_shared<engine::Material>("Ring");
        ownRingMaterial_ = true;
    }
    return circleHpRing->material.get();
}
