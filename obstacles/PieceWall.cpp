#include "obstacles/PieceWall.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "obstacles/PieceWallControll.h"

namespace {
// Room for a brick's property block: its colour and a few more, more than any brick sets.
constexpr int kBlockRoom = 8;
}  // namespace

void PieceWall::Start() {
    collider = GetComponent<engine::Collider>();
    // The debris watch starts in the race: its room is made now, the fade's property block's
    // too (a brick's block is copied into it, which then needs no more room mid-race).
    rest_.reserve(listPieceWall.size());
    for (int id = 0; id < kBlockRoom; ++id) block_.SetFloat(id, 0.0f);
    block_.Clear();
}

bool PieceWall::Unbroken() const {
    // A wall without its shared state has never been marked broken.
    const ::PieceWallControll* state = PieceWallControll.Get();
    return !state || !state->isBrooked;
}

void PieceWall::OnTriggerEnter(engine::GameObject& other) {
    if (other.CompareTag("RightHand") && Unbroken()) {
        // This branch does not mark the wall, so another fist entry plays the sound and releases
        // the bricks again.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayPunchWall();
        SetRigidPieceWall();
    }
    if (other.CompareTag("BotRightHand") && Unbroken()) SetRigidPieceWall();
    if (other.CompareTag("Boss") && Unbroken()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayWallBreak();
        SetWhenendgame();
    }
    if (other.CompareTag("Ragdoll") && Unbroken()) SetRigidPieceWall();
}

void PieceWall::SetRigidPieceWall() {
    for (const auto& brick : listPieceWall)
        if (engine::Rigidbody* body = brick.Get()) body->SetKinematic(false);
    if (!clearing_) {
        clearing_ = true;
        engine::StartRoutine(*this, ClearDebris());
    }
}

engine::Routine PieceWall::ClearDebris() {
    rest_.assign(listPieceWall.size(), 0.0f);
    for (bool left = true; left;) {
        co_await engine::WaitFrame();
        left = false;
        const float dt = engine::Time::deltaTime;
        for (std::size_t i = 0; i < listPieceWall.size(); ++i) {
            engine::Rigidbody* brick = listPieceWall[i].Get();
            float& t = rest_[i];
            if (!brick || t < 0.0f) continue;
            left = true;
            // Resting is judged by the brick's own motion, so a brick the physics has put to
            // sleep (no motion at all) counts as resting too.
            const bool still = glm::length(brick->velocity()) < kRestSpeed && glm::length(brick->angularVelocity()) < kRestSpeed;
            if (t < kRestSeconds) {
                t = still ? t + dt : 0.0f;
                continue;
            }
            t += dt;
            const float fading = t - kRestSeconds - kStaySeconds;
            if (fading <= 0.0f) continue;
            if (fading < kFadeSeconds) {
                SetBrickAlpha(*brick, 1.0f - fading / kFadeSeconds);
                continue;
            }
            // Gone from sight; the body itself stays where it lies, so the race runs as it
            // would have (and the physics lets it sleep).
            if (auto* renderer = brick->gameObject().GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
            t = -1.0f;
        }
    }
}

void PieceWall::SetBrickAlpha(engine::Rigidbody& brick, float alpha) {
    auto* renderer = brick.gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->GetPropertyBlock(block_);
    engine::Color c = renderer->ResolveColor(engine::Material::kColorId);
    c.a = alpha;
    block_.SetColor(engine::Material::kColorId, c);
    renderer->SetPropertyBlock(block_);
}

void PieceWall::SetWhenendgame() {
    SetRigidPieceWall();
    // From here on Unbroken is false for each PieceWall that points to this state, so later
    // entries do nothing.
    if (::PieceWallControll* state = PieceWallControll.Get()) state->isBrooked = true;
}
