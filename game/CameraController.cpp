/*
 * Moves the game camera in two ways: one-off tweens to a fixed framing, and a per-frame follow
 * that runs while isTarget is on. The race and arena tweens share offsetIngame and offsetScale
 * with the follow, so both work from the same framing. A level goes from Init through
 * SetupCameraLobby, which takes the hero as target, to SetupCameraInGame, which needs that target
 * and switches following on when its move ends. Init resets the flags and offsets but keeps the
 * target.
 */
#include "game/CameraController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"

namespace {
const engine::Vec3 kOffsetIngame(0.0f, 120.0f, -130.0f);
const engine::Vec3 kOffsetLobby(0.0f, 50.0f, -60.0f);
const engine::Vec3 kLobbyStartAngles(50.0f, 0.0f, 0.0f);
const engine::Vec3 kLobbyAngles(30.0f, 0.0f, 0.0f);
const engine::Vec3 kIngameAngles(35.0f, 0.0f, 0.0f);
constexpr float kLobbySeconds = 0.3f;
constexpr float kIngameMoveSeconds = 0.2f;
constexpr float kIngameTurnSeconds = 0.5f;
const engine::Vec3 kOffsetJump(170.0f, 130.0f, 10.0f);
const engine::Vec3 kJumpAngles(28.0f, -90.0f, 0.0f);
constexpr float kJumpMoveSeconds = 0.4f;
constexpr float kJumpTurnSeconds = 0.2f;
const engine::Vec3 kOffsetFinish(0.0f, 220.0f, -220.0f);
const engine::Vec3 kFinishAngles(40.0f, 0.0f, 0.0f);
constexpr float kFinishSeconds = 0.2f;
// The part of the picture along each edge a followed target is kept out of, and how far (in
// parts of the picture) it may drift from where its framing puts it while the camera catches up.
constexpr float kSafeFrame = 0.05f;
constexpr float kMaxDrift = 0.1f;
constexpr int kKeepInViewSteps = 12;
}  // namespace

void CameraController::Start() { Init(); }

void CameraController::LateUpdate() { Follow(); }

void CameraController::Follow() {
    const engine::Transform* followed = target.Get();
    if (!isTarget || !followed) return;
    engine::Vec3 goal = followed->position();
    if (isMKT) {
        transform().SetEulerAngles(RotateMKT);
        goal += OffSetMKT;
    } else if (IsTargetPlayer) {
        GameManager* game = GameManager::Instance();
        const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
        const CharacterControll* hero = level ? level->Player.Get() : nullptr;
        // Holding two icons gives offsetIngame plus twice Instance_High, scaled together; without
        // a level or hero the count is taken as 0.
        goal += (offsetIngame + Instance_High * static_cast<float>(hero ? hero->HasIcon : 0)) * Scaled(offsetScale);
    } else {
        goal += offsetIngame * Scaled(offsetScale);
    }
    const engine::Vec3 smoothed = engine::SmoothDamp(transform().position(), goal, velocity, smoothTime, engine::Time::deltaTime);
    transform().SetPosition(KeepInView(smoothed, goal, followed->position()));
}

bool CameraController::InView(const engine::Vec3& point, const engine::Vec3& framed) const {
    const engine::Camera* view = camera.Get();
    if (!view) return true;
    const engine::Vec3 v = view->WorldToViewportPoint(point);
    // The depth test rejects points behind the camera, whose x and y could still look valid. A
    // point framed at x 0.5 may drift between 0.4 and 0.6, while one framed at 0.9 is stopped at
    // 0.95 by the safe frame.
    return v.z > view->nearClipPlane && std::abs(v.x - framed.x) <= kMaxDrift && std::abs(v.y - framed.y) <= kMaxDrift &&
           v.x >= kSafeFrame && v.x <= 1.0f - kSafeFrame && v.y >= kSafeFrame && v.y <= 1.0f - kSafeFrame;
}

engine::Vec3 CameraController::KeepInView(const engine::Vec3& smoothed, const engine::Vec3& goal,
                                          const engine::Vec3& aim) {
    // The smoothing may lag behind a fast target (the finale's jump), never lose it: the target
    // stays near where the framing puts it, the camera only as far short of its goal as that
    // allows.
    const engine::Camera* view = camera.Get();
    if (!view) return smoothed;
    // The projection depends on where the camera stands, so it is placed at the goal just to
    // measure the ideal framing, then put back at the smoothed place for the test.
    transform().SetPosition(goal);
    const engine::Vec3 framed = view->WorldToViewportPoint(aim);
    transform().SetPosition(smoothed);
    if (InView(aim, framed)) return smoothed;
    // Bisects the way from smoothed (0) to goal (1). If the target comes into view at 0.3, the
    // tries 0.5, 0.25 and 0.375 leave hi at 0.5, 0.5 and 0.375; twelve steps narrow the gap to
    // 1/4096.
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < kKeepInViewSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        transform().SetPosition(glm::mix(smoothed, goal, mid));
        (InView(aim, framed) ? hi : lo) = mid;
    }
    // hi is either a place that passed the test or the goal itself, so lo, which may have failed,
    // is not used. The transform still stands at the last try; Follow sets the returned place.
    return glm::mix(smoothed, goal, hi);
}

void CameraController::SetCameraWhenBoxing(float time) {
    // A second call restarts the wait instead of leaving two jump framings pending.
    engine::StopRoutine(jump_);
    jump_ = engine::StartRoutine(*this, Delay_Jump(time));
}

engine::Routine CameraController::Delay_Jump(float a) {
    co_await engine::Wait(a);
    // Following has to stop before the tween starts, or LateUpdate would pull the camera away from
    // the tween's path.
    isTarget = false;
    offsetIngame = kOffsetJump;
    offsetScale = arenaScale;
    if (const engine::Transform* followed = target.Get())
        engine::Tweens::Move(transform(), followed->position() + offsetIngame * Scaled(offsetScale), kJumpMoveSeconds);
    engine::Tweens::Rotate(transform(), kJumpAngles, kJumpTurnSeconds);
}

void CameraController::SetWhenFinsh() {
    offsetIngame = kOffsetFinish;
    offsetScale = arenaScale;
    if (const engine::Transform* followed = target.Get())
        engine::Tweens::Move(transform(), followed->position() + offsetIngame * Scaled(offsetScale), kFinishSeconds);
    engine::Tweens::Rotate(transform(), kFinishAngles, kFinishSeconds);
}

void CameraController::SetCamWhenBossLose(engine::Transform& boss) {
    isTarget = true;
    target = &boss;
}

engine::Camera* CameraController::Camera() const { return camera.Get(); }

float CameraController::Scaled(float scale) const {
    const engine::Camera* view = camera.Get();
    const float aspect = view ? view->aspect() : 1.0f;
    // An aspect of 0.5 doubles the scale and 1.6 leaves it alone; the test above zero also keeps
    // the division valid.
    return aspect > 0.0f && aspect < 1.0f ? scale / aspect : scale;
}

void CameraController::Init() {
    engine::StopRoutine(jump_);
    isTarget = false;
    IsTargetPlayer = false;
    offsetIngame = kOffsetIngame;
    offSetLobby = kOffsetLobby;
    offsetScale = trackScale;
}

void CameraController::SetupCameraLobby(std::function<void()> done) {
    GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    CharacterControll* hero = level ? level->Player.Get() : nullptr;
    // Without a hero the method returns before any tween starts, so done is not called.
    if (!hero) {
        engine::Log::Warning("CameraController: the level has no hero to frame");
        return;
    }
    target = &hero->transform();
    const engine::Vec3 heroPosition = hero->transform().position();
    const engine::Vec3 offset = offSetLobby * Scaled(trackScale);
    // In a square window with trackScale 1 the camera starts at (0, 150, -180) from the hero and
    // closes to (0, 50, -60).
    transform().SetPosition(heroPosition + 3.0f * offset);
    transform().SetEulerAngles(kLobbyStartAngles);
    engine::Tweens::Move(transform(), heroPosition + offset, kLobbySeconds).OnComplete([done = std::move(done)] {
        if (done) done();
    });
    engine::Tweens::Rotate(transform(), kLobbyAngles, kLobbySeconds);
}

void CameraController::SetupCameraInGame() {
    engine::Transform* followed = target.Get();
    if (!followed) {
        engine::Log::Warning("CameraController: no target for the race framing");
        return;
    }
    // The tween's callback runs later, so it holds a handle and does nothing if the controller is
    // gone by then.
    engine::Handle<CameraController> self(this);
    const engine::Vec3 goal = followed->position() + offsetIngame * Scaled(offsetScale);
    engine::Tweens::Move(transform(), goal, kIngameMoveSeconds).OnComplete([self] {
        if (!self) return;
        self->IsTargetPlayer = true;
        self->isTarget = true;
    });
    // The turn outlasts the move by 0.3 s. It can finish while following is already on, because
    // the normal follow writes the position and leaves the rotation alone.
    engine::Tweens::Rotate(transform(), kIngameAngles, kIngameTurnSeconds);
}
