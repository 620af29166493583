#include "engine/physics/detail/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/BlockReuse.h"

namespace engine::physics_detail {

namespace {

// Each block starts with this header; Bullet gets the bytes after it.
struct alignas(16) Header {
    void* raw;  // what the system heap gave (for blocks outside the classes)
    std::uint32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

constexpr std::uint32_t kUnpooled = 0xffffffffu;

// Classes of 32 B << k, up to 512 KB; larger blocks (or stricter alignments) go straight to the
// system heap. Slabs of at most 64 KB: a block that outlives its level (a list of the world's
// own, grown during it) holds back no more than its slab when the level's slabs are given back.
// Never destroyed: Bullet objects in static storage may give blocks back late.
BlockReuse& Blocks() {
    static BlockReuse* blocks = new BlockReuse(32, 15, 16, 64 * 1024);
    return *blocks;
}

void* Allocate(std::size_t size, int alignment) {
    const int sizeClass = alignment <= 16 ? Blocks().ClassOf(size + sizeof(Header)) : -1;
    if (sizeClass < 0) {
        // Room for the header and for moving the payload up to the alignment asked for.
        const std::size_t align = static_cast<std::size_t>(alignment > 16 ? alignment : 16);
        void* raw = ::operator new(size + sizeof(Header) + align);
        const auto base = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
        auto* payload = reinterpret_cast<std::byte*>((base + align - 1) & ~(align - 1));
        auto* header = reinterpret_cast<Header*>(payload - sizeof(Header));
        header->raw = raw;
        header->sizeClass = kUnpooled;
        return payload;
    }
    // Blocks are 16-aligned, so the payload after the header is too.
    auto* block = static_cast<std::byte*>(Blocks().Take(sizeClass));
    auto* header = reinterpret_cast<Header*>(block);
    header->raw = block;
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    return block + sizeof(Header);
}

void Free(void* payload) {
    if (!payload) return;
    auto* header = reinterpret_cast<Header*>(static_cast<std::byte*>(payload) - sizeof(Header));
    if (header->sizeClass == kUnpooled) ::operator delete(header->raw);
    else Blocks().Give(header->raw, static_cast<int>(header->sizeClass));
}

}  // namespace

void BulletHeap::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

long BulletHeap::SlabsTaken() { return Blocks().Slabs(); }

void BulletHeap::Trim() { Blocks().Trim(false); }

}  // namespace engine::physics_detail
