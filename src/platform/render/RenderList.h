#pragma once
// RenderList<T>: the drawing components of one kind that are enabled on active objects — what the
// renderer and the interface draw each frame, without searching the scene's behaviours.
//
// A component joins when it is enabled (OnEnable) and leaves when it is disabled or released
// (OnDisable; its destructor, for a scene torn down without callbacks). The list is dense: each
// member keeps its index (RenderSlot), so leaving is a swap with the last member and costs the
// same for one member or ten thousand.
//
// Order: swapping and late joiners shuffle the members, but the look depends on the scene's
// creation order (equal sort keys draw in it, the first light is the sun, the earlier of two
// overlapping coplanar faces loses to the later). Ordered() gives the members in creation order
// (Behaviour::creationOrder), repaired only after a change and only where members moved: those
// still in place are in order already, so the few moved ones are sorted and merged in, in one pass.
//
// A member that was destroyed this frame stays listed until the end of the frame (its OnDisable
// comes with the flush); the reader skips members that are not IsAlive().
//
//   for (MeshRenderer* r : RenderWorld::Current().meshes.Ordered()) if (r->IsAlive()) ...
//
// Components join through RenderListed<T> (RenderListed.h), which keeps the slot.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class RenderList;

/// Where a component stands in its RenderList: the list (nullptr while not listed) and its index.
template <class T>
struct RenderSlot {
    RenderList<T>* list = nullptr;
    uint32_t index = 0;
};

template <class T>
class RenderList {
public:
    RenderList() = default;
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;
    /// Members outliving the list are told they are no longer listed.
    ~RenderList() {
        for (RenderSlot<T>* slot : slots_) slot->list = nullptr;
    }

    /// Lists `item`, which keeps `slot` (nothing when the slot is listed already, here or in another list).
    void Add(T& item, RenderSlot<T>& slot) {
        if (slot.list) return;
        const uint64_t order = item.creationOrder();
        // Created before a member already in place (re-enabled, say): out of place until repaired.
        const bool displaced = !items_.empty() && order < newest_;
        newest_ = std::max(newest_, order);
        slot.list = this;
        slot.index = static_cast<uint32_t>(items_.size());
        items_.push_back(&item);
        slots_.push_back(&slot);
        orders_.push_back(order);
        moved_.push_back(displaced);
        ordered_ = ordered_ && !displaced;
    }
    /// Takes the member standing in `slot` off the list (nothing when the slot is not on this
    /// one); the last member takes its index. Takes the slot rather than the member, so a member's
    /// destructor can leave after the member itself has gone.
    void Remove(RenderSlot<T>& slot) {
        if (slot.list != this) return;
        const uint32_t at = slot.index;
        const uint32_t last = static_cast<uint32_t>(items_.size() - 1);
        if (at != last) {
            items_[at] = items_[last];
            slots_[at] = slots_[last];
            orders_[at] = orders_[last];
            moved_[at] = 1;
            slots_[at]->index = at;
            ordered_ = false;
        }
        items_.pop_back();
        slots_.pop_back();
        orders_.pop_back();
        moved_.pop_back();
        slot.list = nullptr;
        if (items_.empty()) {
            newest_ = 0;
            ordered_ = true;
        }
    }

    /// The members in creation order (valid until the next Add or Remove).
    const std::vector<T*>& Ordered() {
        if (!ordered_) Repair();
        return items_;
    }
    /// The members in no particular order (valid until the next Add or Remove).
    const std::vector<T*>& members() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    struct Entry {
        uint64_t order;
        T* item;
        RenderSlot<T>* slot;
        bool moved;
    };

    void Repair() {
        // The members never moved keep their relative order, which is creation order: the moved
        // few are sorted and merged in. Members before the place the earliest moved one goes to
        // keep their places (and their slots).
        const size_t firstMoved = static_cast<size_t>(std::find(moved_.begin(), moved_.end(), 1) - moved_.begin());
        uint64_t earliest = UINT64_MAX;
        for (size_t i = firstMoved; i < items_.size(); ++i) {
            if (moved_[i]) earliest = std::min(earliest, orders_[i]);
        }
        const size_t from = static_cast<size_t>(
            std::lower_bound(orders_.begin(), orders_.begin() + static_cast<std::ptrdiff_t>(firstMoved), earliest) - orders_.begin());
        scratch_.clear();
        for (size_t i = from; i < items_.size(); ++i) scratch_.push_back({orders_[i], items_[i], slots_[i], moved_[i] != 0});
        const auto firstOut = std::stable_partition(scratch_.begin(), scratch_.end(), [](const Entry& e) { return !e.moved; });
        const auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
        std::sort(firstOut, scratch_.end(), byOrder);
        std::inplace_merge(scratch_.begin(), firstOut, scratch_.end(), byOrder);
        for (size_t i = 0; i < scratch_.size(); ++i) Place(from + i, scratch_[i]);
        newest_ = items_.empty() ? 0 : orders_.back();
        ordered_ = true;
    }
    void Place(size_t at, const Entry& e) {
        items_[at] = e.item;
        slots_[at] = e.slot;
        orders_[at] = e.order;
        moved_[at] = 0;
        e.slot->index = static_cast<uint32_t>(at);
    }

    std::vector<T*> items_;          // the members; Ordered() puts them in creation order
    std::vector<RenderSlot<T>*> slots_;   // where each keeps its index (the list never needs T's insides)
    std::vector<uint64_t> orders_;   // their creation orders, beside them for sorting without a visit
    std::vector<uint8_t> moved_;     // moved or joined out of creation order since the last repair
    std::vector<Entry> scratch_;
    uint64_t newest_ = 0;            // the latest creation order among the members in place
    bool ordered_ = true;
};

}  // namespace engine
