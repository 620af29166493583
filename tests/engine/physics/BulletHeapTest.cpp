// Bullet's blocks come back from the engine's heap: aligned as asked, and once a block of a size
// has been given back, taking one of that size again costs the system heap nothing.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletHeap.h"

namespace {

using engine::physics_detail::BulletHeap;

struct HeapCase {
    std::size_t size;
    int alignment;
};

class BulletHeapTest : public ::testing::TestWithParam<HeapCase> {};

TEST_P(BulletHeapTest, AlignedBlocksAreTakenOnceAndReused) {
    const HeapCase c = GetParam();
    engine::PhysicsWorld world;  // installs the heap, as every world does
    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i) {
        void* block = btAlignedAlloc(c.size, c.alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u);
        std::memset(block, 0xab, c.size);
        blocks.push_back(block);
    }
    for (void* block : blocks) btAlignedFree(block);
    const long taken = BulletHeap::SlabsTaken();
    EXPECT_GT(taken, 0) << "Bullet's blocks do not come from the engine's heap";
    for (int round = 0; round < 3; ++round) {
        for (void*& block : blocks) block = btAlignedAlloc(c.size, c.alignment);
        for (void* block : blocks) btAlignedFree(block);
    }
    EXPECT_EQ(BulletHeap::SlabsTaken(), taken);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BulletHeapTest,
                         ::testing::Values(HeapCase{0, 16}, HeapCase{1, 16}, HeapCase{16, 16}, HeapCase{17, 16},
                                           HeapCase{100, 16}, HeapCase{4096, 16}, HeapCase{300000, 16}),
                         [](const auto& info) { return "bytes" + std::to_string(info.param.size); });

// Stricter alignments and blocks beyond the largest class are served straight from the system heap.
TEST(BulletHeapLargeTest, StrictAlignmentsAndHugeBlocksAreServedToo) {
    engine::PhysicsWorld world;
    for (const HeapCase c : {HeapCase{64, 64}, HeapCase{1000, 128}, HeapCase{3u << 20, 16}}) {
        void* block = btAlignedAlloc(c.size, c.alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u);
        std::memset(block, 0xcd, c.size);
        btAlignedFree(block);
    }
    btAlignedFree(nullptr);
}

}  // namespace
