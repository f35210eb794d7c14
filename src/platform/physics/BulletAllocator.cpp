#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// Every block starts with a header of kHeader bytes: the heap's own pointer and the size class
// (kUnpooled for a block that goes straight back to the heap). The payload after it is 16-aligned.
constexpr size_t kHeader = 16;
constexpr size_t kStep = 16;
constexpr size_t kClasses = 32;  // payloads up to 512 bytes are kept
constexpr uint32_t kUnpooled = UINT32_MAX;

struct Header {
    void* raw;
    uint32_t sizeClass;
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> free{};
};

// Never destroyed: Bullet objects in statics may free after every destructor here has run.
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

Header* HeaderOf(void* payload) { return reinterpret_cast<Header*>(static_cast<char*>(payload) - kHeader); }

void* FromHeap(size_t size, size_t alignment, uint32_t sizeClass) {
    if (alignment < kStep) alignment = kStep;
    void* raw = std::malloc(size + kHeader + alignment);
    if (!raw) return nullptr;
    uintptr_t at = reinterpret_cast<uintptr_t>(raw) + kHeader;
    at = (at + alignment - 1) & ~(uintptr_t(alignment) - 1);
    void* payload = reinterpret_cast<void*>(at);
    *HeaderOf(payload) = Header{raw, sizeClass};
    return payload;
}

void* Allocate(size_t size, int alignment) {
    const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : kStep;
    if (align > kStep || size > kStep * kClasses) return FromHeap(size, align, kUnpooled);
    const uint32_t sizeClass = static_cast<uint32_t>(size == 0 ? 0 : (size - 1) / kStep);
    Lists& lists = TheLists();
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        if (FreeBlock* block = lists.free[sizeClass]) {
            lists.free[sizeClass] = block->next;
            return block;
        }
    }
    return FromHeap((sizeClass + 1) * kStep, kStep, sizeClass);
}

void Free(void* payload) {
    if (!payload) return;
    const Header header = *HeaderOf(payload);
    if (header.sizeClass == kUnpooled) {
        std::free(header.raw);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> hold(lists.lock);
    auto* block = static_cast<FreeBlock*>(payload);
    block->next = lists.free[header.sizeClass];
    lists.free[header.sizeClass] = block;
}

}  // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        TheLists();
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
