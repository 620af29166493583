#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// Blocks of a few sizes (`smallest` << k, `classes` of them) that are kept when given back and
// handed out again, for heaps that take and give back small blocks all the time. Blocks are
// carved from slabs as large as all the blocks of their size so far (at least `firstSlab`
// blocks, at most `largestSlab` bytes unless one block is larger), so a size reaches its peak
// in a few steps. A block is always taken from the oldest slab that has one kept, so the few
// blocks that outlive a busy stretch (a level) sit in the early slabs and the later ones empty
// out; Trim gives wholly unused slabs back to the system heap. Blocks are aligned as operator
// new aligns. Thread-safe.
class BlockReuse {
public:
    BlockReuse(std::size_t smallest, int classes, std::size_t firstSlab, std::size_t largestSlab);
    BlockReuse(const BlockReuse&) = delete;
    BlockReuse& operator=(const BlockReuse&) = delete;
    // Frees every slab; blocks still out dangle, so only for a heap nobody uses any more.
    ~BlockReuse();

    // The smallest size class holding `bytes`; -1 when none does.
    int ClassOf(std::size_t bytes) const;
    std::size_t SizeOf(int sizeClass) const { return smallest_ << sizeClass; }
    void* Take(int sizeClass);
    void Give(void* block, int sizeClass) noexcept;

    // Gives every slab none of whose blocks is out back to the system heap, and lets slabs
    // carved later start small again. With `keepFirst`, each size keeps its first slab even
    // so (a heap that readies its sizes at start stays ready). For the quiet moment after a
    // level's content is gone; blocks already out stay valid. Returns the bytes given back.
    std::size_t Trim(bool keepFirst);

    // Slabs taken from the system heap so far (given back or not).
    long Slabs() const;
    // Bytes of the slabs held now.
    std::size_t HeldBytes() const;

private:
    struct Kept {
        Kept* next;
    };
    struct Slab {
        std::byte* base;
        std::size_t blocks;
        std::size_t free;  // blocks kept
        Kept* kept;
    };
    struct SizeClass {
        std::vector<Slab> slabs;               // in the order carved
        std::vector<std::uint32_t> byAddress;  // indices of `slabs`, by base address
        std::size_t carved = 0;                // blocks in the slabs held
        std::size_t firstFree = 0;             // the oldest slab with a kept block; slabs.size(): none
    };

    void Carve(SizeClass& in, std::size_t size);
    // The index of the slab holding `block`.
    static std::size_t SlabOf(const SizeClass& in, const void* block);
    static void IndexByAddress(SizeClass& in);
    // Moves `firstFree` on past slabs with no block kept.
    static void SkipFullSlabs(SizeClass& in);

    const std::size_t smallest_;
    const std::size_t firstSlab_;
    const std::size_t largestSlab_;
    mutable std::mutex lock_;
    std::vector<SizeClass> classes_;
    long slabs_ = 0;
    std::size_t heldBytes_ = 0;
};

}  // namespace engine
