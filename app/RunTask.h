#pragma once
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"

// The program's run as a coroutine, so its whole state (the engine, the sessions, the window)
// lives in one frame on the heap rather than on the stack. On the desktop it runs from start to
// end inside the call that starts it; in a browser, which draws a frame and then wants control
// back, it suspends after each frame (`co_await RunTask::NextFrame{}`) and the page's main loop
// resumes it for the next one. Nothing needs the stack to survive between frames.
class RunTask {
public:
    struct promise_type {
        int exitCode = 0;
        std::exception_ptr error;

        RunTask get_return_object() noexcept { return RunTask(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_value(int code) noexcept { exitCode = code; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    // The end of one frame: a browser takes control back here; the desktop goes straight on.
    struct NextFrame {
#ifdef __EMSCRIPTEN__
        bool await_ready() const noexcept { return false; }
#else
        bool await_ready() const noexcept { return true; }
#endif
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    RunTask(RunTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    RunTask& operator=(RunTask&&) = delete;
    ~RunTask() {
        if (handle_) handle_.destroy();
    }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs the next frame (a browser's main loop calls this once per frame).
    void Resume() {
        if (!done()) handle_.resume();
    }
    // The exit code once done; an exception that ended the run is thrown again here.
    int Result() const {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return handle_.promise().exitCode;
    }

private:
    explicit RunTask(Handle handle) : handle_(handle) {}
    Handle handle_;
};
