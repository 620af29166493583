#pragma once
#include <cstddef>

namespace engine {

// Where routine frames live. A racing level starts short timed sequences all the time (effects,
// give-up timers, punches); their frames are kept by size class when they end and handed to the
// next routine of that size, so starting one costs the system heap nothing once a level has
// run a while. Trim gives back what a level that is gone needed beyond that.
class RoutineFrameHeap {
public:
    static void* Take(std::size_t bytes);
    // `bytes` as given to Take.
    static void Give(void* frame, std::size_t bytes) noexcept;
    // Gives the slabs no frame of which is in use back to the system heap, but every size's
    // first slab, made ready at start (BlockReuse::Trim).
    static void Trim();
};

}  // namespace engine
