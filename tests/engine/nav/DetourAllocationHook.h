#pragma once

namespace nav_test {

// While alive, every heap block Detour takes counts in testing_support::AllocationCounter
// (Detour allocates through its own hook, which operator new never sees). Needs the counting
// allocator (iconrush_alloc_counter) in the binary.
class DetourAllocationHook {
public:
    DetourAllocationHook();
    ~DetourAllocationHook();
    DetourAllocationHook(const DetourAllocationHook&) = delete;
    DetourAllocationHook& operator=(const DetourAllocationHook&) = delete;
};

}  // namespace nav_test
