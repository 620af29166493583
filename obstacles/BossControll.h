#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class CharacterControll;
class LevelManager;

// The boss of the level's arena. Its object carries the trigger volume the hero's fists hit.
// The duel itself (Hit, the punches, Die) joins with the finale; Init readies it at level start.
class BossControll : public engine::Component {
public:
    // Level start: the duel is off, the hero is the level's, every punch and win parameter is
    // false, the punch interval comes from the level's tuning and the frame counter restarts.
    void Init();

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
    float TimeHit = 0.0f;
    float TimeEachHit = 0.0f;
    int idPunch = 0;
    engine::Vec3 ForceFinish{0.0f};
    bool is_radom = false;
    engine::Handle<engine::Rigidbody> ri;
    int numberPlayer = 0;
};
