#include "engine/routine/Routine.h"

#include <exception>

#include "engine/routine/RoutineState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // A nested step's frame dies with the awaiting frame that holds it.
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (!state) return;
    try {
        throw;
    } catch (const std::exception& e) {
        state->Fail(e.what());
    } catch (...) {
        state->Fail("unknown exception");
    }
}

void Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    promise_type& p = finished.promise();
    // A nested step hands back to its caller, unless the routine was stopped meanwhile: then
    // the scheduler finds nothing more to run, which ends the routine.
    if (p.caller && p.state && p.state->MayContinue()) p.state->HopTo(p.caller);
}

void Routine::NestedAwaiter::await_suspend(Handle caller) const noexcept {
    promise_type& p = nested.promise();
    p.state = caller.promise().state;
    p.caller = caller;
    // The nested step starts at once: the scheduler resumes it as soon as the caller is
    // suspended (every routine belongs to a started one, so there is always a state).
    if (p.state) p.state->HopTo(nested);
}

}  // namespace engine
