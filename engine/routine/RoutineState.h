#pragma once
#include "engine/routine/Coroutine.h"
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for.
enum class RoutineWait : std::uint8_t { None, Scaled, Realtime, Frame, Until, EndOfFrame };

// The scheduler's record of one started routine: its frames, its owner and what it waits for.
// Records are pooled and reused; `generation` tells a stale RoutineHandle apart.
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> root;  // the frame StartRoutine was given; owns any nested frames
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
    Handle<Component> owner;
    unsigned ownerDeactivations = 0;  // the owner object's deactivationCount() at start
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    bool live = false;
    bool running = false;  // on the call stack now: stopping must wait for its next suspension
    bool stopRequested = false;
    bool failed = false;
    bool hop = false;  // `leaf` is to run as soon as the frame on the stack has suspended

    RoutineWait wait = RoutineWait::None;
    float seconds = 0.0f;
    double elapsed = 0.0;
    std::int64_t waitFrame = 0;  // Time::frameCount when the wait began
    bool waitBeganAtEndOfFrame = false;
    const std::function<bool()>* until = nullptr;  // lives in the awaiting frame or in a cache

    // Owner component alive, not being destroyed, and its object not deactivated since the start.
    bool OwnerAlive() const;
    // Whether code after the current suspension point may still run.
    bool MayContinue() const { return live && !stopRequested && !failed && OwnerAlive(); }
    // Records a wait begun by `leafFrame` now.
    void Suspend(RoutineWait kind, float waitSeconds, const std::function<bool()>* predicate,
                 std::coroutine_handle<> leafFrame);
    // Control passes to `frame` (a nested step starting, or a caller going on after one).
    void HopTo(std::coroutine_handle<> frame) {
        leaf = frame;
        wait = RoutineWait::None;
        hop = true;
    }
    // Logs an exception thrown inside the routine and marks it to stop.
    void Fail(const char* what);
};

}  // namespace engine
