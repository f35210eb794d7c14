#include "match/ItemController.h"

#include <algorithm>

#include "match/PlayerView.h"
#include "match/RespawnableItem.h"
#include "match/SuckActivity.h"
#include "platform/scene/Scene.h"

void ItemController::Update() {
    // By index: a return appends to items1, never to this list, but keep the loop safe anyway.
    for (size_t i = 0; i < respawnableItems.size(); ++i) {
        RespawnableItem* item = respawnableItems[i].Get();
        if (item && !item->gameObject().activeSelf()) item->UpdateForRespawn();
    }
}

void ItemController::DisableItem(SuckActivity& activity) {
    activity.sucked = false;
    engine::GameObject& item = activity.gameObject();
    item.SetActive(false);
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
