#pragma once

namespace physics_test {

// While alive, every heap block Bullet takes counts in testing_support::AllocationCounter
// (Bullet allocates through its own hook, which operator new never sees). Needs the counting
// allocator (iconrush_alloc_counter) in the binary.
class BulletAllocationHook {
public:
    BulletAllocationHook();
    ~BulletAllocationHook();
    BulletAllocationHook(const BulletAllocationHook&) = delete;
    BulletAllocationHook& operator=(const BulletAllocationHook&) = delete;
};

}  // namespace physics_test
