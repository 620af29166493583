#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class CharacterControll;
class LevelManager;

// The boss of the level's arena. Its object carries the trigger volume the hero's fists hit;
// its own fists carry the volumes that hit the hero. In the duel it punches back on a timer
// counted in frames of a 60 Hz display, whatever the real frame rate.
class BossControll : public engine::Component {
public:
    // Frames per second of the display the punch interval was tuned on.
    static constexpr float kReferenceFrameRate = 60.0f;

    // Level start: the duel is off, the hero is the level's, every punch and win parameter is
    // false, the punch interval comes from the level's tuning and the frame counter restarts.
    void Init();
    // Per frame during the duel: counts frames while no punch is in progress and punches when
    // the count passes the interval (up to display level 5, not while being hit).
    void Hit();
    // One of the five punches, drawn uniformly; its parameter is set back after 0.01 s.
    void RandomHit();
    // The hero's health ran out: the boss cheers and stops fighting.
    void Win();
    // The finishing punch landed: the camera follows the hips, the boss goes limp and flies
    // with `force`, and the end wall blocks by the force bar's force.
    void Die(const engine::Vec3& force);
    // The 0.4 s in which the boss counts as being hit, and every punch parameter off.
    void SetWhenisHited();
    // Shows one of the looks in `hero`, drawn uniformly (no step of the game calls it).
    void RandomBoss();

    // A hero fist ("RightHand" or "LeftHand") entered the boss's volume.
    void OnTriggerEnter(engine::GameObject& other) override;

    // --- Settings (level content) ---
    // The body parts, held still while the boss is animated.
    std::vector<engine::Handle<engine::Rigidbody>> RigidbodiesRagdoll;
    engine::Handle<engine::Animator> animator;
    // Alternative looks, and the one shown.
    std::vector<engine::Handle<engine::GameObject>> hero;
    int idHero = 0;
    engine::Handle<LevelManager> GameController;
    // The part the camera follows once the boss is knocked out.
    engine::Handle<engine::Transform> Hips;

    // --- Run-time state ---
    engine::Handle<CharacterControll> Player;
    bool isBoxing = false;
    bool isBoxingState = false;
    bool isHited = false;
    bool _hit = false;
    // Frames of the 60 Hz reference counted since the last punch.
    float TimeHit = 0.0f;
    float TimeEachHit = 0.0f;
    int idPunch = 0;
    engine::Vec3 ForceFinish{0.0f};
    bool is_radom = false;
    engine::Handle<engine::Rigidbody> ri;
    int numberPlayer = 0;

private:
    // Start: the flag not read by any behaviour is reset.
    void Start() override;
    // Per frame: Hit.
    void Update() override;

    engine::Routine PunchFor();
    engine::Routine HitedFor();
    engine::Routine TakeHit(int hitParameter);
};
