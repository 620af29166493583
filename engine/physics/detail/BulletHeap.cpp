#include "engine/physics/detail/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace engine::physics_detail {

namespace {

// Each block starts with this header; Bullet gets the bytes after it.
struct alignas(16) Header {
    void* raw;             // what the system heap gave (for blocks outside the classes)
    std::uint32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

// Classes of 32 B << k; larger blocks (or stricter alignments) go straight to the system heap.
constexpr int kClasses = 16;
constexpr std::uint32_t kUnpooled = 0xffffffffu;
constexpr std::size_t kSmallest = 32;

// Blocks of a class are carved from slabs; the first slab of a class holds this many.
constexpr std::size_t kFirstSlab = 16;
constexpr std::size_t kLargestSlab = 256 * 1024;  // bytes, unless one block is larger

std::mutex g_lock;
FreeBlock* g_free[kClasses] = {};
std::size_t g_count[kClasses] = {};  // blocks carved per class
long g_taken = 0;                    // slabs and unpooled blocks taken from the system heap

int ClassOf(std::size_t bytes) {
    std::size_t size = kSmallest;
    for (int c = 0; c < kClasses; ++c, size <<= 1)
        if (bytes <= size) return c;
    return -1;
}

void* Allocate(std::size_t size, int alignment) {
    const int sizeClass = alignment <= 16 ? ClassOf(size + sizeof(Header)) : -1;
    if (sizeClass < 0) {
        // Room for the header and for moving the payload up to the alignment asked for.
        const std::size_t align = static_cast<std::size_t>(alignment > 16 ? alignment : 16);
        void* raw = ::operator new(size + sizeof(Header) + align);
        {
            std::lock_guard lock(g_lock);
            ++g_taken;
        }
        const auto base = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
        auto* payload = reinterpret_cast<std::byte*>((base + align - 1) & ~(align - 1));
        auto* header = reinterpret_cast<Header*>(payload - sizeof(Header));
        header->raw = raw;
        header->sizeClass = kUnpooled;
        return payload;
    }
    std::byte* block = nullptr;
    {
        std::lock_guard lock(g_lock);
        if (!g_free[sizeClass]) {
            // A slab as large as all of this class's blocks so far: a class reaches its peak
            // after a few slabs, so the last growth is long past once a level has run a while.
            const std::size_t size = kSmallest << sizeClass;
            const std::size_t most = std::max<std::size_t>(1, kLargestSlab / size);
            const std::size_t count = std::min(std::max(kFirstSlab, g_count[sizeClass]), most);
            // operator new gives 16-aligned slabs, and the sizes keep every block 16-aligned.
            auto* slab = static_cast<std::byte*>(::operator new(size * count));
            ++g_taken;
            g_count[sizeClass] += count;
            for (std::size_t i = count; i-- > 0;) {
                auto* kept = reinterpret_cast<FreeBlock*>(slab + i * size);
                kept->next = g_free[sizeClass];
                g_free[sizeClass] = kept;
            }
        }
        FreeBlock* kept = g_free[sizeClass];
        g_free[sizeClass] = kept->next;
        block = reinterpret_cast<std::byte*>(kept);
    }
    auto* header = reinterpret_cast<Header*>(block);
    header->raw = block;
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    return block + sizeof(Header);
}

void Free(void* payload) {
    if (!payload) return;
    auto* header = reinterpret_cast<Header*>(static_cast<std::byte*>(payload) - sizeof(Header));
    if (header->sizeClass == kUnpooled) {
        ::operator delete(header->raw);
        return;
    }
    const std::uint32_t sizeClass = header->sizeClass;
    auto* kept = reinterpret_cast<FreeBlock*>(header->raw);
    std::lock_guard lock(g_lock);
    kept->next = g_free[sizeClass];
    g_free[sizeClass] = kept;
}

}  // namespace

void BulletHeap::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

long BulletHeap::BlocksTaken() {
    std::lock_guard lock(g_lock);
    return g_taken;
}

}  // namespace engine::physics_detail
