#pragma once
// BulletAllocator: the memory Bullet asks for, kept for reuse. Bullet frees and takes again small
// blocks all through a step — a tree's leaves and nodes when a proxy is re-filed, the collision
// algorithms of a new pair, the search stacks of a tree walk — and each of those would be a trip to
// malloc. Here a small block goes back to a list of its size when Bullet frees it and serves the
// next request of that size, so a match that has warmed up takes nothing from the heap for them.
// Larger blocks, and any asking an alignment above 16, go to the heap as before.
//
// Install() hands Bullet these functions. It must run before Bullet allocates anything (a block
// taken from Bullet's own allocator cannot be given back here), so the physics world calls it as
// it is made; later calls do nothing. The kept blocks are never returned to the heap: they are
// bounded by the most Bullet held at once. Any thread may allocate and free.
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
