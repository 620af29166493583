/*
 * Gives each pose parameter an int key, so that a SetBool call names a constant and hashes no
 * string while the race runs. A mistyped constant fails to compile, but nothing here checks the
 * string inside the quotes.
 */
#pragma once
#include "engine/anim/Animator.h"

// The animator parameters of the racers' figures (hero and bots share the models and clips),
// hashed once at compile time. Each file that poses a racer takes them from here.
namespace RacerAnimatorKeys {
inline constexpr int kRun = engine::Animator::StringToHash("Run");
inline constexpr int kIdle = engine::Animator::StringToHash("Idle");
// "isIdle" and "Idle" are separate strings and so separate parameters; setting one leaves the
// other as it was.
inline constexpr int kIsIdle = engine::Animator::StringToHash("isIdle");
inline constexpr int kWin = engine::Animator::StringToHash("Win");
inline constexpr int kIdLose = engine::Animator::StringToHash("IdLose");
inline constexpr int kLose = engine::Animator::StringToHash("Lose");
inline constexpr int kJump = engine::Animator::StringToHash("Jump");
inline constexpr int kHit = engine::Animator::StringToHash("Hit");
inline constexpr int kHit1 = engine::Animator::StringToHash("Hit1");
inline constexpr int kFall = engine::Animator::StringToHash("Fall");
inline constexpr int kFallWind = engine::Animator::StringToHash("FallWind");
// Racer::Set_Ani_When_Die clears the lane and ability poses by string, not by these keys, so
// renaming such a parameter means changing both places.
inline constexpr int kClimb = engine::Animator::StringToHash("Climb");
inline constexpr int kClimb1 = engine::Animator::StringToHash("Climb1");
inline constexpr int kSwing = engine::Animator::StringToHash("Swing");
inline constexpr int kFly = engine::Animator::StringToHash("Fly");
inline constexpr int kFly1 = engine::Animator::StringToHash("Fly1");
inline constexpr int kFly2 = engine::Animator::StringToHash("Fly2");
inline constexpr int kSwim = engine::Animator::StringToHash("Swim");
inline constexpr int kSwim1 = engine::Animator::StringToHash("Swim1");
// PunchSequence takes either this key or kAttack as its `animation`.
inline constexpr int kPunch = engine::Animator::StringToHash("Punch");
inline constexpr int kAttack = engine::Animator::StringToHash("Attack");
inline constexpr int kFrozen = engine::Animator::StringToHash("Frozen");
}  // namespace RacerAnimatorKeys
