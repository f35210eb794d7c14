#pragma once
// SplitBroadphase: Bullet's broadphase for an arena — a large field of colliders that mostly stand
// still, a few bodies, a few trigger volumes. Its cost follows what moves, not the field's size.
//
// Every proxy lives in a tree chosen by its collision group:
//   field      everything that is neither a body nor a trigger (solid colliders with or without a
//              body), in two trees: `still` holds what has not moved for a while (most of an
//              arena), `moving` what has; a proxy that leaves the room its leaf was given moves to
//              `moving` and goes back after `restSteps` steps without a move. A field proxy never
//              searches the field: when it leaves its room it searches only the body tree for new
//              pairs, so a thousand path followers cost a thousand leaf updates in a small tree,
//              not a thousand walks of the field.
//   bodies     the groups named as bodies. A body that leaves its room searches the trees its mask
//              reaches, like Bullet's own broadphase; the pairs go to the overlapping-pair cache
//              the dynamics world works from.
//   triggers   the groups named as triggers. Nothing pairs with them in the cache: their owner
//              asks Query() for what lies in a trigger's box, every step, which finds every
//              overlap whatever moved since.
// A pair in the cache ends when the rooms of its two proxies stop overlapping (checked at every
// calculateOverlappingPairs). The cache's filter callback decides, as usual, which pairs exist.
//
//   SplitBroadphase broadphase(kBodyGroups, kTriggerGroups, 50);
//   btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
//   broadphase.Query(lo, hi, mask, [&](btBroadphaseProxy* p) { ... });

#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class SplitBroadphase final : public btBroadphaseInterface {
public:
    /// A leaf's room: how far (metres, each way) a proxy may move before its leaf is placed anew.
    static constexpr btScalar kMargin = 0.05f;
    /// The room of a field proxy on the move: what it may move before its leaf is placed anew. A
    /// car or a walker crosses a few centimetres a step, so kMargin would have it re-filed at
    /// nearly every step. Bodies keep kMargin: a larger room would pair them with more of the
    /// field, and each pair with a compound body allocates its collision algorithm.
    static constexpr btScalar kMovingMargin = 0.3f;

    /// `bodyGroups` and `triggerGroups`: the collision-group bits of the proxies that go in the
    /// body tree and in the trigger tree; every other proxy goes in the field trees. `restSteps`:
    /// steps (calls of calculateOverlappingPairs) a field proxy stays among the moving ones after
    /// its last move.
    SplitBroadphase(int bodyGroups, int triggerGroups, int restSteps);
    ~SplitBroadphase() override;
    SplitBroadphase(const SplitBroadphase&) = delete;
    SplitBroadphase& operator=(const SplitBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    /// Ends the cached pairs whose rooms no longer overlap, and tidies each tree a little.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &cache_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &cache_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    /// Calls `visit(proxy)` for every proxy of the groups in `groups` whose room overlaps the box
    /// (bounds included). The proxies come in tree order: sort what order matters for.
    template <class Visit>
    void Query(const btVector3& aabbMin, const btVector3& aabbMax, int groups, Visit&& visit);

    int proxyCount() const;         ///< proxies in all trees
    int movingFieldCount() const;   ///< field proxies among the moving ones

private:
    struct Proxy;
    enum Tree : int { kStill, kMoving, kBodies, kTriggers, kTreeCount };

    /// Calls `proxy.Process` on the proxies of `tree` whose rooms overlap `volume`.
    void Collide(int tree, const btDbvtVolume& volume, btDbvt::ICollide& proxy);
    /// Adds the cache pairs of `proxy` with every proxy its mask reaches in the field and body trees.
    void FindPairs(Proxy& proxy);
    int TreeOf(int group) const;
    /// Takes `proxy` out of the moving list (it is in it).
    void Unlink(Proxy& proxy);
    /// Puts `proxy` at the end of the moving list: the last to come to rest.
    void LinkLast(Proxy& proxy);

    btDbvt trees_[kTreeCount];
    int groupsOf_[kTreeCount];          // the groups each tree holds
    btHashedOverlappingPairCache cache_;
    btNodeStack stack_;                  // scratch for tree walks
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    std::vector<Proxy*> spare_;          // the rooms of destroyed proxies, reused by the next ones
    Proxy* firstMoving_ = nullptr;       // the moving field proxies, by their last move, oldest first
    Proxy* lastMoving_ = nullptr;
    int restSteps_;
    int step_ = 0;
    int nextId_ = 1;
};

// ---- Query ----

template <class Visit>
void SplitBroadphase::Query(const btVector3& aabbMin, const btVector3& aabbMax, int groups, Visit&& visit) {
    struct Each final : btDbvt::ICollide {
        Visit& visit;
        explicit Each(Visit& v) : visit(v) {}
        void Process(const btDbvtNode* leaf) override { visit(static_cast<btBroadphaseProxy*>(leaf->data)); }
    } each(visit);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (int t = 0; t < kTreeCount; ++t) {
        if (groups & groupsOf_[t]) Collide(t, volume, each);
    }
}

}  // namespace engine
