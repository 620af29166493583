#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/BlockReuse.h"

namespace {

using engine::BlockReuse;

// 64-byte blocks, 4 to a first slab, slabs up to 1 KB: slabs of 4, 4, 8, 16, 16, ... blocks.
constexpr std::size_t kSize = 64;
BlockReuse MakeHeap() { return BlockReuse(kSize, 3, 4, 1024); }

std::vector<void*> TakeMany(BlockReuse& heap, int count, int sizeClass = 0) {
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) blocks.push_back(heap.Take(sizeClass));
    return blocks;
}

TEST(BlockReuseTest, TrimGivesBackUnusedSlabsAndKeepsTheFirst) {
    BlockReuse heap = MakeHeap();
    std::vector<void*> blocks = TakeMany(heap, 32);  // slabs of 4, 4, 8, 16
    EXPECT_EQ(heap.Slabs(), 4);
    EXPECT_EQ(heap.HeldBytes(), 32 * kSize);
    for (void* block : blocks) heap.Give(block, 0);

    EXPECT_EQ(heap.Trim(true), 28 * kSize);
    EXPECT_EQ(heap.HeldBytes(), 4 * kSize);
    EXPECT_EQ(heap.Trim(true), 0u);
    // The first slab's blocks are still there: taking them carves nothing.
    blocks = TakeMany(heap, 4);
    EXPECT_EQ(heap.Slabs(), 4);
    // Slabs start small again after a trim.
    blocks.push_back(heap.Take(0));
    EXPECT_EQ(heap.Slabs(), 5);
    EXPECT_EQ(heap.HeldBytes(), 8 * kSize);
    for (void* block : blocks) heap.Give(block, 0);
}

TEST(BlockReuseTest, TrimWithoutKeepingTheFirstSlabGivesBackEverySlabUnused) {
    BlockReuse heap = MakeHeap();
    std::vector<void*> blocks = TakeMany(heap, 8);  // slabs of 4 and 4
    void* out = blocks.back();                       // keeps the second slab
    blocks.pop_back();
    for (void* block : blocks) heap.Give(block, 0);
    EXPECT_EQ(heap.Trim(false), 4 * kSize);
    EXPECT_EQ(heap.HeldBytes(), 4 * kSize);
    heap.Give(out, 0);
    EXPECT_EQ(heap.Trim(false), 4 * kSize);
    EXPECT_EQ(heap.HeldBytes(), 0u);
    // An emptied heap carves again from the first slab's size.
    void* block = heap.Take(0);
    EXPECT_EQ(heap.HeldBytes(), 4 * kSize);
    heap.Give(block, 0);
}

TEST(BlockReuseTest, TrimKeepsSlabsWithABlockOutAndTheirOtherBlocks) {
    BlockReuse heap = MakeHeap();
    std::vector<void*> blocks = TakeMany(heap, 32);
    // One block of the last slab (16 blocks) stays out, the rest come back.
    void* out = blocks.back();
    blocks.pop_back();
    std::memset(out, 0x5a, kSize);
    for (void* block : blocks) heap.Give(block, 0);

    EXPECT_EQ(heap.Trim(true), 12 * kSize);  // the second and third slabs
    EXPECT_EQ(heap.HeldBytes(), 20 * kSize);
    const auto* bytes = static_cast<const unsigned char*>(out);
    for (std::size_t i = 0; i < kSize; ++i) ASSERT_EQ(bytes[i], 0x5a);

    // Every kept block is handed out once, none twice, none from a freed slab: 19 are there
    // (3 of the first slab, 15 of the last) before a new slab is needed.
    std::vector<void*> again = TakeMany(heap, 19);
    EXPECT_EQ(heap.Slabs(), 4);
    std::set<void*> distinct(again.begin(), again.end());
    distinct.insert(out);
    EXPECT_EQ(distinct.size(), 20u);
    for (void* block : again) std::memset(block, 0xa5, kSize);  // writable: ASan would tell
    for (std::size_t i = 0; i < kSize; ++i) ASSERT_EQ(bytes[i], 0x5a);
    heap.Give(out, 0);
    for (void* block : again) heap.Give(block, 0);
}

// What stays out after a busy stretch was taken from the oldest slabs, whatever order the
// blocks came back in, so the later slabs can go.
TEST(BlockReuseTest, BlocksAreTakenFromTheOldestSlabWithRoom) {
    BlockReuse heap = MakeHeap();
    std::vector<void*> blocks = TakeMany(heap, 32);  // slabs of 4, 4, 8, 16
    const std::set<void*> firstTwoSlabs(blocks.begin(), blocks.begin() + 8);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) heap.Give(*it, 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) heap.Give(heap.Take(0), 0);  // churn
    std::vector<void*> kept = TakeMany(heap, 6);
    for (void* block : kept) EXPECT_TRUE(firstTwoSlabs.count(block)) << block;
    EXPECT_EQ(heap.Trim(true), 24 * kSize);
    for (void* block : kept) heap.Give(block, 0);
}

TEST(BlockReuseTest, BlocksTakenAfterATrimAreValidAndAligned) {
    BlockReuse heap = MakeHeap();
    for (int round = 0; round < 3; ++round) {
        std::vector<void*> blocks = TakeMany(heap, 40, 2);  // 256-byte blocks
        for (void* block : blocks) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, round, heap.SizeOf(2));
        }
        for (void* block : blocks) heap.Give(block, 2);
        EXPECT_GT(heap.Trim(true), 0u) << "round " << round;
    }
    // Other sizes are left as they were.
    void* small = heap.Take(0);
    EXPECT_EQ(heap.Trim(true), 0u);
    heap.Give(small, 0);
}

}  // namespace
