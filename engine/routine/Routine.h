#pragma once
#include "engine/routine/Coroutine.h"
#include <cstddef>

#include "engine/routine/RoutineFrameHeap.h"

namespace engine {

struct RoutineState;

// A timed sequence written as a C++20 coroutine: `Routine Blink() { ...; co_await Wait(0.5f); ... }`.
// Nothing runs until it is handed to StartRoutine, which runs its first step at once. A Routine
// may also be awaited from inside another routine (`co_await Blink();`): it then runs as a nested
// step of its caller, starting at once, and the caller goes on when it has finished.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the awaiting routine when a nested step ends. Control moves
    // between frames through the scheduler (it resumes the routine's innermost frame until
    // none is left to run), never by one frame resuming another: symmetric transfer would need
    // tail calls, which not every target has (WebAssembly's toolchain refuses them).
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;  // the scheduler's record of the routine this frame belongs to
        Handle caller;                  // set while this frame runs as a nested step

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Logs the exception and stops the whole routine; nothing escapes into the frame loop.
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t bytes) { return RoutineFrameHeap::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { RoutineFrameHeap::Give(frame, bytes); }
    };

    // Runs a nested routine as one step of the awaiting one.
    struct NestedAwaiter {
        Handle nested;
        bool await_ready() const noexcept { return !nested || nested.done(); }
        void await_suspend(Handle caller) const noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

    // Gives up ownership of the coroutine frame (the scheduler takes it over).
    Handle Release() noexcept;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
