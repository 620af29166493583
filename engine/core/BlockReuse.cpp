/*
 * Hands out fixed-size memory blocks and keeps returned ones for reuse. Each size class owns slabs
 * cut into equal blocks, and a slab's free blocks form a linked list stored in the blocks
 * themselves. Take uses the earliest slab with room and carves a new one when all are full; Give
 * finds the owning slab by address. Slabs return to the system in Trim or the destructor, and one
 * lock guards the classes' changing state.
 */
#include "engine/core/BlockReuse.h"

#include <algorithm>
#include <functional>
#include <new>

namespace engine {

BlockReuse::BlockReuse(std::size_t smallest, int classes, std::size_t firstSlab, std::size_t largestSlab)
    : smallest_(smallest),
      firstSlab_(firstSlab),
      largestSlab_(largestSlab),
      classes_(static_cast<std::size_t>(classes)) {}

// Frees slabs whether or not their blocks were given back, so no block may be used after this.
BlockReuse::~BlockReuse() {
    for (SizeClass& sizeClass : classes_)
        for (const Slab& slab : sizeClass.slabs) ::operator delete(slab.base);
}

// Sizes double per class: with a smallest size of 16, 40 bytes go to class 2 (64). Zero bytes fit
// class 0, and -1 means too large for any class.
int BlockReuse::ClassOf(std::size_t bytes) const {
    std::size_t size = smallest_;
    for (std::size_t c = 0; c < classes_.size(); ++c, size <<= 1)
        if (bytes <= size) return static_cast<int>(c);
    return -1;
}

// Each slab matches the blocks carved so far, within limits. With firstSlab_ 8 and room for 64
// blocks in the largest slab, the counts run 8, 8, 16, 32, 64, 64. Call with the lock held.
void BlockReuse::Carve(SizeClass& in, std::size_t size) {
    const std::size_t most = std::max<std::size_t>(1, largestSlab_ / size);
    const std::size_t count = std::min(std::max(firstSlab_, in.carved), most);
    // Room in the records first, so a failure leaves nothing half done.
    in.slabs.reserve(in.slabs.size() + 1);
    in.byAddress.reserve(in.slabs.size() + 1);
    // Sizes are multiples of operator new's alignment, so every block keeps it.
    auto* base = static_cast<std::byte*>(::operator new(size * count));
    Slab slab{base, count, count, nullptr};
    // Linked from the back, so the list starts at the lowest address.
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<Kept*>(base + i * size);
        block->next = slab.kept;
        slab.kept = block;
    }
    in.slabs.push_back(slab);
    IndexByAddress(in);
    in.firstFree = in.slabs.size() - 1;
    in.carved += count;
    ++slabs_;
    heldBytes_ += size * count;
}

// Sorts indices and leaves slabs in carving order, which firstFree counts in.
void BlockReuse::IndexByAddress(SizeClass& in) {
    in.byAddress.resize(in.slabs.size());
    for (std::size_t i = 0; i < in.slabs.size(); ++i) in.byAddress[i] = static_cast<std::uint32_t>(i);
    std::sort(in.byAddress.begin(), in.byAddress.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::less<>()(in.slabs[a].base, in.slabs[b].base);
    });
}

void BlockReuse::SkipFullSlabs(SizeClass& in) {
    while (in.firstFree < in.slabs.size() && in.slabs[in.firstFree].free == 0) ++in.firstFree;
}

// The block must come from this class. With slabs at 1000 and 5000, block 1200 finds 5000 as the
// first start beyond it and steps back to 1000.
std::size_t BlockReuse::SlabOf(const SizeClass& in, const void* block) {
    const auto* at = static_cast<const std::byte*>(block);
    // The last slab starting at or before the block.
    const auto after = std::upper_bound(in.byAddress.begin(), in.byAddress.end(), at, [&](const std::byte* p, std::uint32_t s) {
        return std::less<>()(p, in.slabs[s].base);
    });
    return *(after - 1);
}

// Needs a valid class, so a -1 from ClassOf must be handled before calling.
void* BlockReuse::Take(int sizeClass) {
    SizeClass& in = classes_[static_cast<std::size_t>(sizeClass)];
    std::lock_guard lock(lock_);
    if (in.firstFree >= in.slabs.size()) Carve(in, SizeOf(sizeClass));
    Slab& slab = in.slabs[in.firstFree];
    Kept* block = slab.kept;
    slab.kept = block->next;
    if (--slab.free == 0) SkipFullSlabs(in);
    return block;
}

// The class must be the one the block was taken from. The link overwrites the block's first bytes.
void BlockReuse::Give(void* block, int sizeClass) noexcept {
    auto* kept = static_cast<Kept*>(block);
    SizeClass& in = classes_[static_cast<std::size_t>(sizeClass)];
    std::lock_guard lock(lock_);
    const std::size_t index = SlabOf(in, block);
    Slab& slab = in.slabs[index];
    kept->next = slab.kept;
    slab.kept = kept;
    ++slab.free;
    // Going back to the earliest slab with room fills old slabs first and gives later ones a
    // chance to empty for Trim.
    in.firstFree = std::min(in.firstFree, index);
}

// Frees slabs with no block in use and returns the bytes released; keepFirst spares the first slab
// of each class.
std::size_t BlockReuse::Trim(bool keepFirst) {
    std::lock_guard lock(lock_);
    std::size_t freed = 0;
    for (std::size_t c = 0; c < classes_.size(); ++c) {
        SizeClass& in = classes_[c];
        const std::size_t size = SizeOf(static_cast<int>(c));
        std::size_t held = 0;
        for (std::size_t i = 0; i < in.slabs.size(); ++i) {
            // A copy, because the kept slabs are moved down over the freed entries.
            const Slab slab = in.slabs[i];
            if ((keepFirst && i == 0) || slab.free < slab.blocks) {
                in.slabs[held++] = slab;
                continue;
            }
            ::operator delete(slab.base);
            freed += slab.blocks * size;
            // Lowers the count Carve sizes by, so the next slab fits what is left.
            in.carved -= slab.blocks;
        }
        if (held == in.slabs.size()) continue;
        in.slabs.resize(held);
        // Removal shifted the slab indices, so the address index and firstFree are both rebuilt.
        IndexByAddress(in);
        in.firstFree = 0;
        SkipFullSlabs(in);
    }
    heldBytes_ -= freed;
    return freed;
}

long BlockReuse::Slabs() const {
    std::lock_guard lock(lock_);
    return slabs_;
}

std::size_t BlockReuse::HeldBytes() const {
    std::lock_guard lock(lock_);
    return heldBytes_;
}

}  // namespace engine
