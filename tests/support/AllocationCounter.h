#pragma once

namespace testing_support {

// Counts the heap allocations made while an instance lives. A test binary that links the
// iconrush_alloc_counter object library has its global allocation functions replaced by
// counting ones (every form, so allocations and releases still pair up under the sanitizers).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Count() const;
    // For a library's own allocator hook: counts one allocation like operator new does.
    static void Note();
};

}  // namespace testing_support
