#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class GameObject;
class Transform;

// Makes tweens. Every tween starts playing at once (first advanced in this frame's tween pass
// when made before it), eases with the runner's default (OutQuad) unless told otherwise, and is
// killed when it ends (see SetAutoKill). Transform tweens take their start values when they
// start (after any delay) and die, without OnComplete or OnKill, with their target's object.
class Tweens {
public:
    // World position; the axis versions change one coordinate and leave the others free.
    static Tween Move(Transform& target, const Vec3& to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween MoveZ(Transform& target, float to, float duration);
    static Tween LocalMove(Transform& target, const Vec3& to, float duration);
    static Tween LocalMoveX(Transform& target, float to, float duration);
    static Tween LocalMoveY(Transform& target, float to, float duration);
    static Tween LocalMoveZ(Transform& target, float to, float duration);

    // World rotation to Euler angles (degrees), or to a rotation along the shortest arc.
    static Tween Rotate(Transform& target, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& target, const Quat& to, float duration);
    static Tween LocalRotate(Transform& target, const Vec3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotateQuaternion(Transform& target, const Quat& to, float duration);

    // Local scale.
    static Tween Scale(Transform& target, const Vec3& to, float duration);
    static Tween Scale(Transform& target, float uniform, float duration);
    static Tween ScaleX(Transform& target, float to, float duration);
    static Tween ScaleY(Transform& target, float to, float duration);
    static Tween ScaleZ(Transform& target, float to, float duration);

    // To a world position in `jumps` hops, each rising `jumpPower` above the straight path.
    static Tween Jump(Transform& target, const Vec3& to, float jumpPower, int jumps, float duration);

    // An offset that swings back and forth and dies out, ending exactly where it began.
    // `vibrato`: swings per second (at least one in all); `elasticity` 0 … 1: how far each swing
    // goes past the start, relative to the punch.
    static Tween PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Punch in Euler degrees.
    static Tween PunchRotation(Transform& target, const Vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // Any float: starts from getter() when it starts (fill amounts, volumes ...).
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween FloatFromTo(float from, float to, float duration, std::function<void(float)> setter);
    // Whole numbers from `from` to `to`, each step rounded (counters).
    static Tween Number(int from, int to, float duration, std::function<void(int)> setter);
    static Tween ToVec3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& to,
                        float duration);
    static Tween ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                         float duration);

    // Calls `callback` after `delay` seconds (a timer; SetUpdate(true) for unscaled time).
    static Tween DelayedCall(float delay, std::function<void()> callback);

    static Sequence CreateSequence();

    // Kills the tweens aimed at or linked to `target` (and sequences holding one); with
    // complete = true each first jumps to its end and runs OnComplete. Returns how many.
    static int Kill(const GameObject& target, bool complete = false);
    static int KillAll(bool complete = false);
    // A playing tween is aimed at or linked to `target`.
    static bool IsTweening(const GameObject& target);
};

}  // namespace engine
