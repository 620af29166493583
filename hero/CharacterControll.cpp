#include "hero/CharacterControll.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr int kIdLose = engine::Animator::StringToHash("IdLose");
constexpr int kLose = engine::Animator::StringToHash("Lose");
constexpr float kFaceTrackSeconds = 0.1f;
}  // namespace

void CharacterControll::Ingame() {
    CanMove = true;
    engine::Tweens::Rotate(transform(), engine::Vec3(0.0f), kFaceTrackSeconds);
}

void CharacterControll::RandomLose() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetInteger(kIdLose, engine::Random::Int(0, 2));
        animator->SetBool(kLose, true);
    }
    engine::InputSystem::Get().Find("Joystick").SetEnabled(false);
}
