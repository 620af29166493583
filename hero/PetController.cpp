/*
 * Eases a pet toward a spot near its owner and picks its animation and facing on the way. Init
 * supplies the owner and the first spot; Update then queries the spot twice per frame and moves
 * after each query. Both queries share one stored spot and countdown, so asking for the spot also
 * uses up its time.
 */
#include "hero/PetController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/CharacterAnimatorHashedKey.h"
#include "framework/VectorUlti.h"

namespace {
constexpr float kMaxTurnDegrees = 10.0f;
const int kAction = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action);
const int kRun = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run);
}  // namespace

void PetController::Init(engine::GameObject& player) {
    transPlayer = &player.transform();
    // transPlayer must be set before this line, because the offset query reads it to find the
    // owner's back.
    transform().SetPosition(player.transform().position() + GetOffsetPositionTowardOwner());
    owner = &player;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kAction);
}

engine::Vec3 PetController::GetOffsetPositionTowardOwner() {
    // Update calls this twice per frame, so the default delay of 2 s runs out after about 1 s of
    // play.
    if (offsetTimeCounter > 0.0f) {
        offsetTimeCounter -= engine::Time::deltaTime;
        return offsetLastPosition;
    }
    offsetTimeCounter = offsetTimeDelay;
    const engine::Transform* followed = transPlayer.Get();
    const engine::Vec3 back = followed ? -followed->forward() : engine::Vec3(0.0f, 0.0f, -1.0f);
    const float angle = VectorUlti::GetAngleFromVector(back) + static_cast<float>(engine::Random::Int(-90, 89));
    engine::Vec3 direction = VectorUlti::GetVectorFromAngle(angle);
    // Flattened before normalising, so the full radius lies in the ground plane.
    direction.y = 0.0f;
    offsetLastPosition = glm::normalize(direction) * radiusBehindOwner;
    return offsetLastPosition;
}

void PetController::RotateFacing(const engine::Vec3& directionFacing) {
    if (directionFacing == engine::Vec3(0.0f)) return;
    const engine::Quat facing = engine::LookRotation(directionFacing);
    transform().SetRotation(engine::RotateTowards(transform().rotation(), facing, kMaxTurnDegrees));
}

void PetController::Update() {
    const engine::GameObject* followed = owner.Get();
    if (!followed) return;
    // The clamp stops a long frame from overshooting the goal. At speed 1 and a 0.02 s frame t is
    // 0.02, and the two moves together cover about 4 % of the distance.
    const float t = engine::Clamp01(speedPet * engine::Time::deltaTime);
    engine::Transform& self = transform();
    const engine::Vec3 goal = GetOffsetPositionTowardOwner() + followed->transform().position();
    target = goal;
    self.SetPosition(glm::mix(self.position(), goal, t));
    // This query may draw a new spot, so goal2 can differ from the goal stored in target.
    const engine::Vec3 goal2 = GetOffsetPositionTowardOwner() + followed->transform().position();
    if (engine::Animator* a = animator.Get()) a->SetBool(kRun, goal2 != self.position());
    RotateFacing(goal2 - self.position());
    self.SetPosition(glm::mix(self.position(), goal2, t));
}
