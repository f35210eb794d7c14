#include "platform/physics/SplitBroadphase.h"

#include <initializer_list>
#include <new>

namespace engine {

/// A proxy and the leaf that holds it; the leaf's volume is its room (its box and the margin).
struct SplitBroadphase::Proxy final : btBroadphaseProxy {
    Proxy(const btVector3& lo, const btVector3& hi, void* user, int group, int mask, int treeIndex)
        : btBroadphaseProxy(lo, hi, user, group, mask), tree(treeIndex) {}
    btDbvtNode* leaf = nullptr;
    int tree;
    int lastMove = 0;           // the step of its last setAabb (moving field proxies)
    Proxy* prev = nullptr;      // the moving list
    Proxy* next = nullptr;
};

// The three sets of groups never share a bit. With body bits 0110 and trigger bits 1100, the
// shared bit stays with the bodies, triggers keep 1000, and the field gets everything outside
// 1110.
SplitBroadphase::SplitBroadphase(int bodyGroups, int triggerGroups, int restSteps) : restSteps_(restSteps) {
    groupsOf_[kBodies] = bodyGroups;
    groupsOf_[kTriggers] = triggerGroups & ~bodyGroups;
    groupsOf_[kStill] = groupsOf_[kMoving] = ~(groupsOf_[kBodies] | groupsOf_[kTriggers]);
}

SplitBroadphase::~SplitBroadphase() {
    // Proxies still here belong to whoever made them and failed to destroy them; free ours.
    struct Free final : btDbvt::ICollide {
        void Process(const btDbvtNode* leaf) override { delete static_cast<Proxy*>(leaf->data); }
    } free;
    for (btDbvt& tree : trees_) {
        if (tree.m_root) btDbvt::enumLeaves(tree.m_root, free);
    }
    for (Proxy* p : spare_) Proxy::operator delete(p);
}

// Body bits win over trigger bits. The moving tree is never the answer: a new field proxy starts
// among the still ones.
int SplitBroadphase::TreeOf(int group) const {
    if (group & groupsOf_[kBodies]) return kBodies;
    if (group & groupsOf_[kTriggers]) return kTriggers;
    return kStill;
}

// The walks through here share one scratch stack, so a Process must not start another of them.
void SplitBroadphase::Collide(int tree, const btDbvtVolume& volume, btDbvt::ICollide& proxy) {
    const btDbvt& t = trees_[tree];
    if (t.m_root) t.collideTVNoStackAlloc(t.m_root, volume, stack_, proxy);
}

// A missing neighbour means the proxy is at an end of the list, so the head or tail pointer is
// changed instead.
void SplitBroadphase::Unlink(Proxy& p) {
    (p.prev ? p.prev->next : firstMoving_) = p.next;
    (p.next ? p.next->prev : lastMoving_) = p.prev;
    p.prev = p.next = nullptr;
}

// Overwrites both links, so a proxy already in the list must be unlinked first.
void SplitBroadphase::LinkLast(Proxy& p) {
    p.prev = lastMoving_;
    p.next = nullptr;
    (lastMoving_ ? lastMoving_->next : firstMoving_) = &p;
    lastMoving_ = &p;
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                void* userPtr, int group, int mask, btDispatcher* /*dispatcher*/) {
    // A collider that leaves the world and comes back (a thing swallowed and put back) takes the
    // room of one that left before it, not a new allocation.
    void* room = spare_.empty() ? Proxy::operator new(sizeof(Proxy)) : spare_.back();
    if (!spare_.empty()) spare_.pop_back();
    auto* p = new (room) Proxy(aabbMin, aabbMax, userPtr, group, mask, TreeOf(group));
    p->m_uniqueId = nextId_++;
    p->leaf = trees_[p->tree].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
    FindPairs(*p);
    return p;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    trees_[p->tree].remove(p->leaf);
    if (p->tree == kMoving) Unlink(*p);
    if (p->tree != kTriggers) cache_.removeOverlappingPairsContainingProxy(p, dispatcher);
    p->~Proxy();
    spare_.push_back(p);
}

void SplitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* /*dispatcher*/) {
    auto* p = static_cast<Proxy*>(proxy);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (p->tree == kMoving) {
        p->lastMove = step_;
        Unlink(*p);
        LinkLast(*p);
    }
    if (p->leaf->volume.Contain(volume)) return;   // still within its room
    const btScalar margin = p->tree == kStill || p->tree == kMoving ? kMovingMargin : kMargin;
    volume.Expand(btVector3(margin, margin, margin));
    if (p->tree == kStill) {
        // On the move: from the large tree to the small one, where its next moves cost little.
        trees_[kStill].remove(p->leaf);
        p->tree = kMoving;
        p->lastMove = step_;
        LinkLast(*p);
        p->leaf = trees_[kMoving].insert(volume, p);
    } else {
        trees_[p->tree].update(p->leaf, volume);
    }
    FindPairs(*p);
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void SplitBroadphase::FindPairs(Proxy& proxy) {
    if (proxy.tree == kTriggers) return;
    struct Pair final : btDbvt::ICollide {
        btOverlappingPairCache& cache;
        Proxy& self;
        Pair(btOverlappingPairCache& c, Proxy& p) : cache(c), self(p) {}
        void Process(const btDbvtNode* leaf) override {
            auto* other = static_cast<Proxy*>(leaf->data);
            // A body finds its own leaf in the body tree. Adding a pair already cached changes
            // nothing.
            if (other != &self) cache.addOverlappingPair(&self, other);   // the filter decides
        }
    } pair(cache_, proxy);
    const bool field = proxy.tree == kStill || proxy.tree == kMoving;
    for (int t : {kStill, kMoving, kBodies}) {
        if (field && t != kBodies) continue;   // field proxies do not pair with each other
        // A mask without bits of a tree's groups saves the whole walk.
        if (proxy.m_collisionFilterMask & groupsOf_[t]) Collide(t, proxy.leaf->volume, pair);
    }
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // With restSteps 50, a proxy last moved at step 10 goes back at step 60.
    ++step_;
    // Field proxies at rest for restSteps go back to the still tree, with rooms that fit.
    while (firstMoving_ && step_ - firstMoving_->lastMove >= restSteps_) {
        Proxy& p = *firstMoving_;
        Unlink(p);
        trees_[kMoving].remove(p.leaf);
        p.tree = kStill;
        // The bare box lies inside the old room, so no new pairs can arise and no search is
        // needed.
        p.leaf = trees_[kStill].insert(btDbvtVolume::FromMM(p.m_aabbMin, p.m_aabbMax), &p);
    }
    // One leaf of each tree placed anew per step keeps the trees from decaying under churn (things
    // swallowed and returning) at a cost that does not grow with the field.
    for (btDbvt& tree : trees_) {
        if (tree.m_root) tree.optimizeIncremental(1);
    }
    btBroadphasePairArray& pairs = cache_.getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        btBroadphaseProxy* a = pairs[i].m_pProxy0;
        btBroadphaseProxy* b = pairs[i].m_pProxy1;
        // Rooms are compared, not boxes: two boxes 0.08 apart, each with a fresh margin of 0.05,
        // stay a pair.
        if (Intersect(static_cast<Proxy*>(a)->leaf->volume, static_cast<Proxy*>(b)->leaf->volume)) {
            ++i;
        } else {
            cache_.removeOverlappingPair(a, b, dispatcher);   // the last pair takes this place
        }
    }
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    struct Hit final : btDbvt::ICollide {
        btBroadphaseRayCallback& callback;
        explicit Hit(btBroadphaseRayCallback& c) : callback(c) {}
        void Process(const btDbvtNode* leaf) override { callback.process(static_cast<Proxy*>(leaf->data)); }
    } hit(rayCallback);
    // Triggers are walked too; no group is filtered out here, so the callback has to choose.
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, hit);
    }
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    struct Each final : btDbvt::ICollide {
        btBroadphaseAabbCallback& callback;
        explicit Each(btBroadphaseAabbCallback& c) : callback(c) {}
        void Process(const btDbvtNode* leaf) override { callback.process(static_cast<Proxy*>(leaf->data)); }
    } each(callback);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (int t = 0; t < kTreeCount; ++t) Collide(t, volume, each);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume all;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        if (any) {
            Merge(all, tree.m_root->volume, all);
        } else {
            all = tree.m_root->volume;
            any = true;
        }
    }
    // Without proxies the answer is a box of no size at the origin.
    if (!any) all = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = all.Mins();
    aabbMax = all.Maxs();
}

int SplitBroadphase::proxyCount() const {
    int n = 0;
    for (const btDbvt& tree : trees_) n += tree.m_leaves;
    return n;
}

int SplitBroadphase::movingFieldCount() const { return trees_[kMoving].m_leaves; }

}  // namespace engine
