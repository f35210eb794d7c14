#pragma once
// ItemController: the field's absorbable objects in six size tiers (the bots' target lists, tier 1
// the smallest), the end of every pull, and the returns of swallowed things.
//
// A thing swallowed leaves every tier list; only tier 1 gets its objects back when they return, so
// a swallowed object of tiers 2 to 6 is no longer offered to bots for the rest of the match.
//
// Returns: every frame each listed thing that is inactive counts its wait down, in the order of
// respawnableItems, and comes back once the wait is over. Only the things that are away are looked
// at: a thing joins the walk when it goes inactive (its RespawnableItem says so) or when it is
// listed inactive, so a field of thousands at rest costs nothing here. respawnableItems is appended
// to while the scene is built; an entry is never replaced in place (clearing the list starts over).

#include <cstdint>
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
    /// Every thing that returns after being swallowed, objects and bots alike, in the order their
    /// waits are counted down each frame.
    std::vector<engine::Ref<RespawnableItem>> respawnableItems;

    /// Ends a pull: the thing goes inactive, leaves its absorber's itemList, the activity is destroyed.
    void DisableItem(SuckActivity& activity);
    /// Takes `item` out of every tier list.
    void RemoveItem(engine::GameObject& item);

protected:
    void Update() override;

private:
    friend class RespawnableItem;
    /// `item` went inactive: its wait is counted from this frame's walk when the walk has not passed
    /// its entry yet, else from the next. Things not listed are ignored.
    void WentAway(RespawnableItem& item);
    /// Tells the entries appended since the last walk where they stand, and takes in those that are
    /// inactive already.
    void IndexNewEntries();

    std::vector<uint32_t> away_;       // entries of things that are away, ascending, each once
    std::vector<uint32_t> arrivals_;   // entries gone away since the walk passed them
    size_t indexed_ = 0;               // entries of respawnableItems told their place
    size_t walkAt_ = 0;                // the position in away_ the walk is at
    bool walking_ = false;
};
