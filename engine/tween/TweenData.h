#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// What a tween drives.
enum class TweenKind : std::uint8_t {
    Position,       // world position (axisMask picks the axes)
    LocalPosition,  // local position (axisMask)
    Euler,          // world Euler angles
    LocalEuler,     // local Euler angles
    Rotation,       // world rotation, spherical interpolation
    LocalRotation,  // local rotation, spherical interpolation
    Scale,          // local scale (axisMask)
    Jump,           // world position along hops
    PunchPosition,  // local position offset that dies out
    PunchScale,     // local scale offset that dies out
    PunchRotation,  // local Euler offset that dies out
    Value,          // any value through a getter and a setter (float, int, Vec3, colour)
    Interval,       // nothing: a delayed call
    Sequence,
};

// A tween or callback placed in a sequence, at `at` seconds of the sequence's loop.
struct SequenceItem {
    float at = 0.0f;
    bool isCallback = false;
    std::uint32_t tween = 0;  // slot of the nested tween
    std::function<void()> callback;
};

// One pooled tween record of the TweenRunner. Plain data; the runner does the work.
struct TweenData {
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    bool live = false;
    bool nested = false;         // driven by a sequence, not by the runner
    std::uint32_t parent = 0;    // the sequence's slot, when nested

    TweenKind kind = TweenKind::Interval;
    Handle<Transform> target;
    bool hasTarget = false;
    Handle<GameObject> link;
    bool hasLink = false;

    // Timing. `elapsed` counts from the start, delay included.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool playing = true;
    bool started = false;  // start values taken (after the delay)
    bool complete = false;
    bool autoKill = true;
    bool relative = false;
    double elapsed = 0.0;
    std::uint64_t bornInPass = 0;  // created while the runner advanced tweens: first advanced next frame
    std::uint32_t runEpoch = 0;    // bumped by Restart/ChangeValues, so an interrupted advance stops

    Ease ease = Ease::OutQuad;
    float easeParam = -1.0f;
    float easePeriod = 0.0f;

    // Values: positions, scales, Euler angles, floats (x), ints (x), colours; quaternions as xyzw.
    Vec4 start{0.0f};
    Vec4 end{0.0f};
    std::uint8_t axisMask = 7;
    RotateMode rotateMode = RotateMode::Fast;
    float jumpPower = 0.0f;
    int jumps = 1;
    int vibrato = 10;
    float elasticity = 1.0f;
    bool roundToInt = false;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;

    // Sequences: items in the order they were added; the playback state of the last drive.
    std::vector<SequenceItem> items;
    float lastAppendAt = 0.0f;
    int sequenceLoop = 0;
    double sequencePosition = 0.0;
    bool sequenceFresh = true;  // nothing driven yet in this run: callbacks at 0 are still due
};

}  // namespace engine
