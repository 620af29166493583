#pragma once
#include <cstdint>

namespace engine {

class TweenRunner;

// Names one tween or sequence of the TweenRunner. Copyable and cheap; reads as inactive once the
// tween was killed (or finished and auto-killed) or its runner is gone. A default TweenRef names
// nothing, and every operation on it does nothing.
class TweenRef {
public:
    TweenRef() = default;
    bool operator==(const TweenRef&) const = default;

    // Alive: not killed (a finished tween with auto-kill off stays alive).
    bool IsActive() const;
    // Alive, not paused and not finished (a nested tween reports its outermost sequence).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay included.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;

protected:
    friend class TweenRunner;
    TweenRef(std::uint32_t runner, std::uint32_t index, std::uint32_t generation)
        : runner_(runner), index_(index), generation_(generation) {}

    std::uint32_t runner_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
