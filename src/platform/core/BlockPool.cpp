/*
 * Free blocks are chained through their own first bytes, one last-in, first-out list per size
 * class, so keeping them takes no extra memory. Give pushes and Take pops under one mutex shared
 * by the lists.
 */
#include "platform/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::align_val_t kAlignment{16};
constexpr std::size_t kClasses = BlockPool::kLargest / kStep;

struct FreeBlock {
    FreeBlock* next;
};

// 1 to 16 bytes give class 0, 17 gives 1 and 512 gives 31, the last list; 0 is set apart because 0
// - 1 would wrap.
std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kStep; }

}  // namespace

struct BlockPool::Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> free{};
};

BlockPool::BlockPool() : lists_(new Lists) {}

BlockPool::~BlockPool() {
    for (FreeBlock* block : lists_->free) {
        while (block) {
            // Read before the delete, since the link lies inside the block.
            FreeBlock* next = block->next;
            ::operator delete(block, kAlignment);
            block = next;
        }
    }
    delete lists_;
}

void* BlockPool::Take(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes, kAlignment);
    const std::size_t sizeClass = ClassOf(bytes);
    {
        std::lock_guard<std::mutex> hold(lists_->lock);
        if (FreeBlock* block = lists_->free[sizeClass]) {
            lists_->free[sizeClass] = block->next;
            return block;
        }
    }
    // Allocates the whole class size, 32 bytes for a request of 20, so the block fits any later
    // request of its class.
    return ::operator new((sizeClass + 1) * kStep, kAlignment);
}

void BlockPool::Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block, kAlignment);
        return;
    }
    const std::size_t sizeClass = ClassOf(bytes);
    std::lock_guard<std::mutex> hold(lists_->lock);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists_->free[sizeClass];
    lists_->free[sizeClass] = freed;
}

}  // namespace engine
