#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class Camera;
}

// Drives the one game camera (this object): the close lobby framing and the higher race
// framing, and what it follows. Lives in the main scene for the whole run.
class CameraController : public engine::Component {
public:
    // --- Settings ---
    engine::Handle<engine::Camera> camera;
    // Follow smoothing time, seconds.
    float smoothTime = 0.3f;
    // Extra follow offset per icon the hero holds.
    engine::Vec3 Instance_High{0.0f};
    // A fixed-offset, fixed-rotation follow mode used instead of the normal ones.
    bool isMKT = false;
    engine::Vec3 OffSetMKT{0.0f};
    engine::Vec3 RotateMKT{0.0f};
    // Metres a unit of the lobby and race framings' offsets (and of `Instance_High`): those
    // offsets frame racers several times our size (as they stand ours are a dozen pixels high
    // and the lobby's hero hides behind the play button), so they are scaled, angles kept.
    float trackScale = 1.0f;
    // The same for the arena framings, which compose the fight for fighters some twenty times
    // our size.
    float arenaScale = 1.0f;

    // --- Run-time state ---
    engine::Handle<engine::Transform> target;
    // Following is on.
    bool isTarget = false;
    // The target is the hero, so the icon offset applies.
    bool IsTargetPlayer = false;
    engine::Vec3 offSetLobby{0.0f};
    engine::Vec3 offsetIngame{0.0f};
    engine::Vec3 velocity{0.0f};
    // Metres a unit of `offsetIngame` and `Instance_High` stand for while following:
    // `trackScale` in the race, `arenaScale` once an arena framing has set the offset.
    float offsetScale = 1.0f;

    engine::Camera* Camera() const;

    // Following off, the default offsets back, a pending jump framing cancelled.
    void Init();
    // Lobby framing of the level's hero: from afar and steep to close over 0.3 s; `done`
    // (may be empty) runs when the move ends. Following stays off.
    void SetupCameraLobby(std::function<void()> done);
    // Race framing: to the target's follow offset over 0.2 s, then following starts.
    void SetupCameraInGame();
    // Eases toward the target's follow goal with a critically damped spring, while following.
    void Follow();
    // The jump into the finale arena: after `a` seconds following stops and the camera swings
    // to watch the arena from the side.
    void SetCameraWhenBoxing(float time);
    // The finishing blow's framing, from high behind; following is left as it is.
    void SetWhenFinsh();
    // Follows the knocked-out boss (its hips); IsTargetPlayer keeps its value.
    void SetCamWhenBossLose(engine::Transform& boss);

private:
    // Start: the camera resets itself.
    void Start() override;
    // After every frame's other work: Follow.
    void LateUpdate() override;
    engine::Routine Delay_Jump(float a);
    // Whether the camera, where it stands now, shows the point inside the picture's safe frame
    // and near `framed` (the point's place in the picture from the framing's goal).
    bool InView(const engine::Vec3& point, const engine::Vec3& framed) const;
    // The place between `smoothed` and `goal` nearest `smoothed` that shows `aim` in view.
    engine::Vec3 KeepInView(const engine::Vec3& smoothed, const engine::Vec3& goal, const engine::Vec3& aim);
    // `scale` for the window's shape: a window taller than wide steps the camera back, so the
    // picture stays as wide as a square window's (the track's lanes, both fighters).
    float Scaled(float scale) const;

    // A jump framing still waiting; a level load cancels it.
    engine::RoutineHandle jump_;
};
