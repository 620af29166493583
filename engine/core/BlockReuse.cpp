#include "engine/core/BlockReuse.h"

#include <algorithm>
#include <new>

namespace engine {

BlockReuse::BlockReuse(std::size_t smallest, int classes, std::size_t firstSlab, std::size_t largestSlab)
    : smallest_(smallest),
      firstSlab_(firstSlab),
      largestSlab_(largestSlab),
      kept_(static_cast<std::size_t>(classes), nullptr),
      carved_(static_cast<std::size_t>(classes), 0) {}

int BlockReuse::ClassOf(std::size_t bytes) const {
    std::size_t size = smallest_;
    for (std::size_t c = 0; c < kept_.size(); ++c, size <<= 1)
        if (bytes <= size) return static_cast<int>(c);
    return -1;
}

void* BlockReuse::Take(int sizeClass) {
    const auto c = static_cast<std::size_t>(sizeClass);
    std::lock_guard lock(lock_);
    if (!kept_[c]) {
        const std::size_t size = SizeOf(sizeClass);
        const std::size_t most = std::max<std::size_t>(1, largestSlab_ / size);
        const std::size_t count = std::min(std::max(firstSlab_, carved_[c]), most);
        // Sizes are multiples of operator new's alignment, so every block keeps it.
        auto* slab = static_cast<std::byte*>(::operator new(size * count));
        ++slabs_;
        carved_[c] += count;
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<Kept*>(slab + i * size);
            block->next = kept_[c];
            kept_[c] = block;
        }
    }
    Kept* block = kept_[c];
    kept_[c] = block->next;
    return block;
}

void BlockReuse::Give(void* block, int sizeClass) noexcept {
    auto* kept = static_cast<Kept*>(block);
    std::lock_guard lock(lock_);
    kept->next = kept_[static_cast<std::size_t>(sizeClass)];
    kept_[static_cast<std::size_t>(sizeClass)] = kept;
}

long BlockReuse::Slabs() const {
    std::lock_guard lock(lock_);
    return slabs_;
}

}  // namespace engine
