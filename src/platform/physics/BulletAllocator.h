#pragma once
// BulletAllocator: the memory Bullet asks for, kept for reuse. Bullet frees and takes again small
// blocks all through a step — a tree's leaves and nodes when a proxy is re-filed, the collision
// algorithms of a new pair, the search stacks of a tree walk — and each of those would be a trip to
// malloc. Here they come from a BlockPool of Bullet's own: a block Bullet frees serves its next request of that size,
// so a match that has warmed up takes nothing from the heap for them. Larger blocks go to the heap
// as before.
//
// Install() hands Bullet these functions. It must run before Bullet allocates anything (a block
// taken from Bullet's own allocator cannot be given back here), so the physics world calls it as
// it is made; later calls do nothing.
//
//   BulletAllocator::Install();
//   btDiscreteDynamicsWorld world(...);   // its allocations are served by the lists

namespace engine {

class BulletAllocator final {
public:
    /// Routes Bullet's allocations through the lists (once per process).
    static void Install();

    BulletAllocator() = delete;
};

}  // namespace engine
