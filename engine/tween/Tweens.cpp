/*
 * Turns each kind of animation request into a pooled record held by the tween runner, and hands
 * back a light handle to it. Transform tweens go through OnTransform, and getter/setter tweens go
 * through OnValue after their typed functions are wrapped to work on Vec4. Both create the record
 * first and fill in its fields straight afterwards, so the settings are in place before the handle
 * reaches the caller. Nothing is animated here: the runner advances the records later. Creating
 * needs a running engine, while the kill and query calls also work without one.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// Used for creating tweens, which requires the engine; the kill and query functions ask
// TweenRunner::Current() instead, since that may be null.
TweenRunner& Runner() { return Engine::Get().System<TweenRunner>(); }

// Bits 0, 1 and 2 of `mask` select x, y and z, so the default 7 drives all three. The start value
// is not set here, because it is read from the target only when the tween starts.
Tween OnTransform(TweenKind kind, Transform& target, const Vec4& end, float duration, std::uint8_t mask = 7) {
    TweenRunner& runner = Runner();
    const TweenRef ref = runner.Create(kind, duration);
    // Dereferenced unchecked because the record was created on the line before.
    TweenData& t = *runner.Resolve(ref);
    t.target.Reset(&target);
    // Kept apart from the reference itself, so a tween whose target has gone can be told from one
    // that never had a target.
    t.hasTarget = true;
    t.end = end;
    t.axisMask = mask;
    return Tween(ref);
}

// The zeros in the other components are mere filler, so the result must be paired with the mask of
// the same axis: MoveY to 5 gives (0, 5, 0, 0) with mask 2, and x and z are not pulled to 0.
Vec4 Axis(int axis, float value) {
    Vec4 v(0.0f);
    v[axis] = value;
    return v;
}

// With an empty `get`, `from` is the real start value; callers that do pass a getter give zero as
// a placeholder.
Tween OnValue(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& from, const Vec4& to,
              float duration, bool roundToInt) {
    TweenRunner& runner = Runner();
    const TweenRef ref = runner.Create(TweenKind::Value, duration);
    TweenData& t = *runner.Resolve(ref);
    t.get = std::move(get);
    t.set = std::move(set);
    t.start = from;
    t.end = to;
    t.roundToInt = roundToInt;
    return Tween(ref);
}

}  // namespace

Tween Tweens::Move(Transform& target, const Vec3& to, float duration) {
    return OnTransform(TweenKind::Position, target, Vec4(to, 0.0f), duration);
}
Tween Tweens::MoveX(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::Position, target, Axis(0, to), duration, 1);
}
Tween Tweens::MoveY(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::Position, target, Axis(1, to), duration, 2);
}
Tween Tweens::MoveZ(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::Position, target, Axis(2, to), duration, 4);
}
Tween Tweens::LocalMove(Transform& target, const Vec3& to, float duration) {
    return OnTransform(TweenKind::LocalPosition, target, Vec4(to, 0.0f), duration);
}
Tween Tweens::LocalMoveX(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::LocalPosition, target, Axis(0, to), duration, 1);
}
Tween Tweens::LocalMoveY(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::LocalPosition, target, Axis(1, to), duration, 2);
}
Tween Tweens::LocalMoveZ(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::LocalPosition, target, Axis(2, to), duration, 4);
}

Tween Tweens::Rotate(Transform& target, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    Tween tween = OnTransform(TweenKind::Euler, target, Vec4(eulerDegrees, 0.0f), duration);
    // The mode is written after creation but before the caller gets the handle. Current() cannot
    // be null here, as OnTransform has just created a tween on that runner.
    TweenRunner::Current()->Resolve(tween)->rotateMode = mode;
    return tween;
}
Tween Tweens::RotateQuaternion(Transform& target, const Quat& to, float duration) {
    // The quaternion is packed in x, y, z, w order, whatever order its own constructor takes.
    return OnTransform(TweenKind::Rotation, target, Vec4(to.x, to.y, to.z, to.w), duration);
}
Tween Tweens::LocalRotate(Transform& target, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    Tween tween = OnTransform(TweenKind::LocalEuler, target, Vec4(eulerDegrees, 0.0f), duration);
    TweenRunner::Current()->Resolve(tween)->rotateMode = mode;
    return tween;
}
Tween Tweens::LocalRotateQuaternion(Transform& target, const Quat& to, float duration) {
    return OnTransform(TweenKind::LocalRotation, target, Vec4(to.x, to.y, to.z, to.w), duration);
}

Tween Tweens::Scale(Transform& target, const Vec3& to, float duration) {
    return OnTransform(TweenKind::Scale, target, Vec4(to, 0.0f), duration);
}
Tween Tweens::Scale(Transform& target, float uniform, float duration) {
    // Only the three scale components matter; w stays 0 as in the other vector tweens.
    return OnTransform(TweenKind::Scale, target, Vec4(uniform, uniform, uniform, 0.0f), duration);
}
Tween Tweens::ScaleX(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::Scale, target, Axis(0, to), duration, 1);
}
Tween Tweens::ScaleY(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::Scale, target, Axis(1, to), duration, 2);
}
Tween Tweens::ScaleZ(Transform& target, float to, float duration) {
    return OnTransform(TweenKind::Scale, target, Axis(2, to), duration, 4);
}

Tween Tweens::Jump(Transform& target, const Vec3& to, float jumpPower, int jumps, float duration) {
    Tween tween = OnTransform(TweenKind::Jump, target, Vec4(to, 0.0f), duration);
    TweenData& t = *TweenRunner::Current()->Resolve(tween);
    t.jumpPower = jumpPower;
    // Zero or negative counts become one hop, so the path always has at least one arc.
    t.jumps = jumps < 1 ? 1 : jumps;
    return tween;
}

namespace {
// Shared by the three punch tweens. `end` holds the punch offset here, not a destination as in the
// move tweens.
Tween Punch(TweenKind kind, Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Tween tween = OnTransform(kind, target, Vec4(punch, 0.0f), duration);
    TweenData& t = *TweenRunner::Current()->Resolve(tween);
    t.vibrato = vibrato < 1 ? 1 : vibrato;
    // The finite test comes first because fmax and fmin ignore a NaN and would quietly return a
    // bound. NaN and infinities give 1, while finite values are clamped: -0.5 becomes 0 and 3
    // becomes 1.
    t.elasticity = std::isfinite(elasticity) ? std::fmin(std::fmax(elasticity, 0.0f), 1.0f) : 1.0f;
    return tween;
}
}  // namespace

Tween Tweens::PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchPosition, target, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchScale, target, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchRotation, target, punch, duration, vibrato, elasticity);
}

Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    std::function<Vec4()> get;
    // Wrapped only when set: a lambda around an empty function would itself count as non-empty and
    // throw std::bad_function_call once called.
    if (getter) get = [g = std::move(getter)] { return Vec4(g(), 0.0f, 0.0f, 0.0f); };
    std::function<void(const Vec4&)> set;
    if (setter) set = [s = std::move(setter)](const Vec4& v) { s(v.x); };
    return OnValue(std::move(get), std::move(set), Vec4(0.0f), Vec4(to, 0.0f, 0.0f, 0.0f), duration, false);
}

Tween Tweens::FloatFromTo(float from, float to, float duration, std::function<void(float)> setter) {
    std::function<void(const Vec4&)> set;
    if (setter) set = [s = std::move(setter)](const Vec4& v) { s(v.x); };
    // No getter is passed, so the tween runs from the given `from` rather than from a value read
    // at its start.
    return OnValue({}, std::move(set), Vec4(from, 0.0f, 0.0f, 0.0f), Vec4(to, 0.0f, 0.0f, 0.0f), duration, false);
}

Tween Tweens::Number(int from, int to, float duration, std::function<void(int)> setter) {
    std::function<void(const Vec4&)> set;
    // The cast truncates toward zero, so it relies on the rounding requested by the `true` below:
    // an unrounded 2.99 would reach the setter as 2.
    if (setter) set = [s = std::move(setter)](const Vec4& v) { s(static_cast<int>(v.x)); };
    return OnValue({}, std::move(set), Vec4(static_cast<float>(from), 0.0f, 0.0f, 0.0f),
                   Vec4(static_cast<float>(to), 0.0f, 0.0f, 0.0f), duration, true);
}

Tween Tweens::ToVec3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& to,
                     float duration) {
    std::function<Vec4()> get;
    if (getter) get = [g = std::move(getter)] { return Vec4(g(), 0.0f); };
    std::function<void(const Vec4&)> set;
    if (setter) set = [s = std::move(setter)](const Vec4& v) { s(Vec3(v)); };
    return OnValue(std::move(get), std::move(set), Vec4(0.0f), Vec4(to, 0.0f), duration, false);
}

Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                      float duration) {
    std::function<Vec4()> get;
    // No adapter lambda is needed, because a Color converts to the Vec4 the record works with.
    if (getter) get = std::move(getter);
    std::function<void(const Vec4&)> set;
    if (setter) set = std::move(setter);
    return OnValue(std::move(get), std::move(set), Vec4(0.0f), to, duration, false);
}

// The delay is the duration of an interval tween that has no target and no setter, so the callback
// is simply its OnComplete. With no target, it is not tied to any object's lifetime unless the
// caller links it.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    TweenRunner& runner = Runner();
    const TweenRef ref = runner.Create(TweenKind::Interval, delay);
    Tween tween(ref);
    tween.OnComplete(std::move(callback));
    return tween;
}

Sequence Tweens::CreateSequence() {
    TweenRunner& runner = Runner();
    // Starts with zero length, as nothing has been added yet.
    return Sequence(runner.Create(TweenKind::Sequence, 0.0f));
}

// Without a runner there are no tweens to kill, so this returns 0 and may be called while the
// engine is not running.
int Tweens::Kill(const GameObject& target, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const GameObject& target) {
    const TweenRunner* runner = TweenRunner::Current();
    return runner && runner->IsTweening(target);
}

}  // namespace engine
