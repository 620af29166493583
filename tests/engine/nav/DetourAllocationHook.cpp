#include "tests/engine/nav/DetourAllocationHook.h"

#include <DetourAlloc.h>

#include <cstdlib>

#include "tests/support/AllocationCounter.h"

namespace nav_test {
namespace {
// Detour's default is plain malloc and free, so blocks taken before the hook free fine after.
void* Allocate(std::size_t size, dtAllocHint) {
    testing_support::AllocationCounter::Note();
    return std::malloc(size == 0 ? 1 : size);
}
void Free(void* block) { std::free(block); }
}  // namespace

DetourAllocationHook::DetourAllocationHook() { dtAllocSetCustom(&Allocate, &Free); }

DetourAllocationHook::~DetourAllocationHook() { dtAllocSetCustom(nullptr, nullptr); }

}  // namespace nav_test
