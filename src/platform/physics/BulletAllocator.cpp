#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>

#include "platform/core/BlockPool.h"

namespace engine {

namespace {

// Bullet frees without saying the size, so every block starts with a header: the block as taken
// and its size. The payload follows it at the alignment asked for (at least 16).
struct Header {
    void* block;
    std::size_t bytes;
};
constexpr std::size_t kHeader = 16;
static_assert(sizeof(Header) <= kHeader);

// Never destroyed: Bullet objects in statics may free after every destructor has run.
BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

Header* HeaderOf(void* payload) { return reinterpret_cast<Header*>(static_cast<char*>(payload) - kHeader); }

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(kHeader) ? static_cast<std::size_t>(alignment) : kHeader;
    const std::size_t bytes = size + kHeader + (align - kHeader);
    void* block = Pool().Take(bytes);
    uintptr_t at = reinterpret_cast<uintptr_t>(block) + kHeader;
    at = (at + align - 1) & ~(uintptr_t(align) - 1);
    void* payload = reinterpret_cast<void*>(at);
    *HeaderOf(payload) = Header{block, bytes};
    return payload;
}

void Free(void* payload) {
    if (!payload) return;
    const Header header = *HeaderOf(payload);
    Pool().Give(header.block, header.bytes);
}

}  // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        Pool();
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
