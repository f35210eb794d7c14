#pragma once
// BlockPool: small blocks of memory kept for reuse, in lists by size. A user that takes and gives
// back many small blocks a frame (Bullet's tree nodes, its search stacks) takes the block the last
// one of its size gave back, so once a match has warmed up it costs no trip to the heap.
//
// Sizes are rounded up to 16 bytes; blocks up to kLargest bytes are kept, larger ones go to the
// heap and back as usual. Every block is 16-aligned. Kept blocks go back to the heap only with the
// pool: they are bounded by the most of each size held at once. Any thread may take and give.
// Users should share a pool only when they give back at a like pace: a block held for long taken
// from a list a quick user refills would send the quick one to the heap.
//
//   static BlockPool& pool = *new BlockPool;   // never destroyed: blocks may come back at exit
//   void* p = pool.Take(sizeof(Node));
//   pool.Give(p, sizeof(Node));                // the same size it was taken with

#include <cstddef>

namespace engine {

class BlockPool final {
public:
    static constexpr std::size_t kLargest = 512;

    BlockPool();
    ~BlockPool();   // gives the kept blocks back to the heap
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A block of at least `bytes` bytes, 16-aligned; throws std::bad_alloc when the heap is out.
    void* Take(std::size_t bytes);
    /// Gives back a block taken with the same `bytes`; null is ignored.
    void Give(void* block, std::size_t bytes) noexcept;

private:
    struct Lists;
    Lists* lists_;
};

}  // namespace engine
