#include "tests/engine/physics/BulletAllocationHook.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "tests/support/AllocationCounter.h"

namespace physics_test {
namespace {
// Bullet's default is plain malloc and free, so blocks taken before the hook free fine after.
void* Allocate(std::size_t size) {
    testing_support::AllocationCounter::Note();
    return std::malloc(size == 0 ? 1 : size);
}
void Free(void* block) { std::free(block); }
}  // namespace

BulletAllocationHook::BulletAllocationHook() { btAlignedAllocSetCustom(&Allocate, &Free); }

BulletAllocationHook::~BulletAllocationHook() { btAlignedAllocSetCustom(nullptr, nullptr); }

}  // namespace physics_test
