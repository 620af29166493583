/*
 * Suspends a routine by noting in its RoutineState what it waits for. No timer or callback is set
 * up: the scheduler's passes poll that record and resume the frame once the wait is over.
 */
#include "engine/routine/Wait.h"

#include "engine/routine/RoutineState.h"

namespace engine {
namespace {
bool Begin(Routine::Handle h, RoutineWait kind, float seconds, const std::function<bool()>* until) {
    RoutineState* state = h.promise().state;
    if (!state) return false;  // not run by a scheduler: nothing could resume it, so go on
    state->Suspend(kind, seconds, until, h);
    return true;
}
}  // namespace

template <bool Realtime>
bool TimedWait<Realtime>::await_suspend(Routine::Handle h) const noexcept {
    return Begin(h, Realtime ? RoutineWait::Realtime : RoutineWait::Scaled, seconds_, nullptr);
}

template class TimedWait<false>;
template class TimedWait<true>;

bool WaitFrame::await_suspend(Routine::Handle h) const noexcept { return Begin(h, RoutineWait::Frame, 0.0f, nullptr); }

bool WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    return Begin(h, RoutineWait::EndOfFrame, 0.0f, nullptr);
}

// The record keeps only a pointer to condition_, so this object must outlive the suspension; a
// temporary in the co_await expression does, as it lives in the suspended frame.
bool WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    return Begin(h, RoutineWait::Until, 0.0f, &condition_);
}

}  // namespace engine
