#include "match/ItemController.h"

#include <algorithm>

#include "match/PlayerView.h"
#include "match/RespawnableItem.h"
#include "match/SuckActivity.h"
#include "platform/scene/Scene.h"

void ItemController::IndexNewEntries() {
    if (respawnableItems.size() < indexed_) {
        // The list was cut short: what stood where is no longer known, so every entry is told anew.
        indexed_ = 0;
        away_.clear();
        arrivals_.clear();
    }
    for (size_t i = indexed_; i < respawnableItems.size(); ++i) {
        RespawnableItem* item = respawnableItems[i].Get();
        if (!item) continue;
        item->listedAt_ = i;
        if (!item->gameObject().activeSelf()) arrivals_.push_back(static_cast<uint32_t>(i));
    }
    indexed_ = respawnableItems.size();
}

void ItemController::WentAway(RespawnableItem& item) {
    const size_t i = item.listedAt_;
    if (i >= respawnableItems.size() || respawnableItems[i].Get() != &item) return;   // indexed at the next walk
    const auto entry = static_cast<uint32_t>(i);
    if (walking_ && walkAt_ < away_.size() && entry > away_[walkAt_]) {
        // Still ahead of the walk: it waits from this frame on, as a walk over every entry would have it.
        const auto at = std::lower_bound(away_.begin() + static_cast<std::ptrdiff_t>(walkAt_) + 1, away_.end(), entry);
        if (at == away_.end() || *at != entry) away_.insert(at, entry);
    } else {
        arrivals_.push_back(entry);
    }
}

void ItemController::Update() {
    IndexNewEntries();
    if (!arrivals_.empty()) {
        away_.insert(away_.end(), arrivals_.begin(), arrivals_.end());
        arrivals_.clear();
        std::sort(away_.begin(), away_.end());
        away_.erase(std::unique(away_.begin(), away_.end()), away_.end());
    }
    // One pass in entry order: the waits count down, the returned and the gone drop out, and the
    // rest close up behind the walk (entries it has yet to reach may still be inserted ahead).
    walking_ = true;
    size_t kept = 0;
    for (walkAt_ = 0; walkAt_ < away_.size(); ++walkAt_) {
        const uint32_t entry = away_[walkAt_];
        RespawnableItem* item = entry < respawnableItems.size() ? respawnableItems[entry].Get() : nullptr;
        if (!item || item->listedAt_ != entry || item->gameObject().activeSelf()) continue;
        item->UpdateForRespawn();
        if (!item->gameObject().activeSelf()) away_[kept++] = entry;
    }
    away_.resize(kept);
    walking_ = false;
}

void ItemController::DisableItem(SuckActivity& activity) {
    activity.sucked = false;
    engine::GameObject& item = activity.gameObject();
    item.SetActive(false);
    // Said here as well as by the thing's OnDisable, which a disabled RespawnableItem does not get.
    if (RespawnableItem* back = item.GetComponent<RespawnableItem>()) WentAway(*back);
    if (PlayerView* absorber = activity.playerView.Get()) {
        auto& list = absorber->itemList;
        // Every entry of the thing: an object with two colliders may be listed twice.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const engine::Ref<engine::Collider>& c) { return c && &c->gameObject() == &item; }),
                   list.end());
    }
    item.scene().Destroy(activity);
}

void ItemController::RemoveItem(engine::GameObject& item) {
    for (auto* tier : {&items1, &items2, &items3, &items4, &items5, &items6}) {
        tier->erase(std::remove(tier->begin(), tier->end(), &item), tier->end());
    }
}
