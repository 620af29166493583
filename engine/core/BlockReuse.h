#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// Blocks of a few sizes (`smallest` << k, `classes` of them) that are kept when given back and
// handed out again, for heaps that take and give back small blocks all the time. Blocks are
// carved from slabs as large as all the blocks of their size so far (at least `firstSlab`
// blocks, at most `largestSlab` bytes unless one block is larger), so a size reaches its peak
// in a few steps. Nothing is ever returned to the system heap. Blocks are aligned as
// operator new aligns. Thread-safe.
class BlockReuse {
public:
    BlockReuse(std::size_t smallest, int classes, std::size_t firstSlab, std::size_t largestSlab);
    BlockReuse(const BlockReuse&) = delete;
    BlockReuse& operator=(const BlockReuse&) = delete;

    // The smallest size class holding `bytes`; -1 when none does.
    int ClassOf(std::size_t bytes) const;
    std::size_t SizeOf(int sizeClass) const { return smallest_ << sizeClass; }
    void* Take(int sizeClass);
    void Give(void* block, int sizeClass) noexcept;
    // Slabs taken from the system heap so far.
    long Slabs() const;

private:
    struct Kept {
        Kept* next;
    };

    const std::size_t smallest_;
    const std::size_t firstSlab_;
    const std::size_t largestSlab_;
    mutable std::mutex lock_;
    std::vector<Kept*> kept_;          // per class
    std::vector<std::size_t> carved_;  // blocks carved per class
    long slabs_ = 0;
};

}  // namespace engine
