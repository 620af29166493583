#pragma once
#include <functional>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

// The things a routine can wait for. Each is a small copyable value, so a cache can hand out
// one shared instance (`co_await` works on a const reference as well as on a temporary).
// A wait begun during a frame is first checked in the next frame's routine pass.

// Seconds of game time: scaled (Time::deltaTime) or, when `Realtime`, unscaled
// (Time::unscaledDeltaTime). Waits at least one frame, even for 0 seconds.
template <bool Realtime>
class TimedWait {
public:
    explicit TimedWait(float seconds) : seconds_(seconds > 0.0f ? seconds : 0.0f) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Seconds of scaled game time; nothing passes while the time scale is 0.
class Wait : public TimedWait<false> {
public:
    using TimedWait::TimedWait;
};

// Seconds of unscaled time: runs on while the game is paused.
class WaitRealtime : public TimedWait<true> {
public:
    using TimedWait::TimedWait;
};

// Resumes in the next frame's routine pass (also while paused).
class WaitFrame {
public:
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after LateUpdate and the deferred destroys (a wait
// begun while end-of-frame routines run resumes at the end of the next frame).
class WaitEndOfFrame {
public:
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, otherwise checks it in every routine pass
// and resumes in the first one where it holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return !condition_ || condition_(); }
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

}  // namespace engine
