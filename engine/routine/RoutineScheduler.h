#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineState.h"
#include "engine/routine/Wait.h"

namespace engine {

class Component;

// Names one started routine. Reads as not running once the routine has ended, was stopped, or
// its scheduler is gone; a default handle names nothing.
struct RoutineHandle {
    std::uint32_t scheduler = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const RoutineHandle&) const = default;
};

// Runs the routines started on components. Each frame, after every Update and before LateUpdate,
// it resumes the routines whose wait is over, in the order they were started; end-of-frame waits
// resume after the deferred destroys. A routine stops, its frame destroyed and nothing after its
// wait run, when its owner component or the owner's object is destroyed, or the object (or an
// ancestor) is deactivated. Records and frames are made when a routine starts; the passes
// themselves allocate nothing.
class RoutineScheduler final : public SystemIn<SystemOrder::Routines, SystemOrder::EndOfFrame> {
public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() override;

    // The scheduler of the running engine, or null.
    static RoutineScheduler* Current();

    // Runs the first step at once, up to its first wait. On an inactive object the routine does
    // not run (a warning is logged) and the handle names nothing.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    // Routines started and not yet ended.
    int runningCount() const;

    void AfterUpdate();
    void EndFrame();
    void Run(SystemOrder phase) override { phase == SystemOrder::Routines ? AfterUpdate() : EndFrame(); }
    // Gives unused routine frames back (RoutineFrameHeap::Trim).
    void Trim() override;

private:
    friend struct RoutineState;

    RoutineState* Lookup(RoutineHandle handle) const;
    RoutineState& Acquire();
    // Runs the routine up to its next suspension, then ends it if it finished or must stop.
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool WaitIsOver(RoutineState& state);

    std::uint32_t id_;
    std::deque<RoutineState> states_;  // a deque keeps records in place while routines start more
    std::vector<std::uint32_t> free_;
    bool inEndOfFramePass_ = false;
};

// The routine API components use: the scheduler of the running engine, created on first use.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(const Component& owner);
bool IsRunning(RoutineHandle handle);

}  // namespace engine
