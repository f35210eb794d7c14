#pragma once
// ItemController: the field's absorbable objects in six size tiers (the bots' target lists, tier 1
// the smallest), the end of every pull, and the returns of swallowed things.
//
// A thing swallowed leaves every tier list; only tier 1 gets its objects back when they return, so
// a swallowed object of tiers 2 to 6 is no longer offered to bots for the rest of the match.

#include <vector>

#include "platform/scene/Behaviour.h"

class RespawnableItem;
class SuckActivity;

class ItemController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> items1;   ///< tier 1 (always offered to bots)
    std::vector<engine::Ref<engine::GameObject>> items2;
    std::vector<engine::Ref<engine::GameObject>> items3;
    std::vector<engine::Ref<engine::GameObject>> items4;
    std::vector<engine::Ref<engine::GameObject>> items5;
    std::vector<engine::Ref<engine::GameObject>> items6;   ///< tier 6, the largest
    /// Every thing that returns after being swallowed, objects and bots alike, in the order they
    /// are looked at each frame.
    std::vector<engine::Ref<RespawnableItem>> respawnableItems;

    /// Ends a pull: the thing goes inactive, leaves its absorber's itemList, the activity is destroyed.
    void DisableItem(SuckActivity& activity);
    /// Takes `item` out of every tier list.
    void RemoveItem(engine::GameObject& item);

protected:
    void Update() override;
};
