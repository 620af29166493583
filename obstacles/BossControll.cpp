/*
 * Runs the boss's side of the boxing duel. Update drives Hit, which counts time and starts a punch
 * through RandomHit and PunchFor. A fist entering the trigger starts two routines: HitedFor ends
 * the stunned state, and TakeHit applies the damage and ends the duel when the boss's hearts are
 * empty. isBoxing lets the boss be hit and isBoxingState lets it punch; this code only clears
 * them, so the duel is switched on from outside, after Init.
 */
#include "obstacles/BossControll.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "framework/GameEvents.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/HeartControll.h"
#include "obstacles/TapControll.h"
#include "obstacles/WallEndGame.h"
#include "ui/UiController.h"

namespace {
// idPunch indexes this table, so the range drawn in RandomHit must match its length.
constexpr int kPunches[] = {engine::Animator::StringToHash("PunchBoxing"), engine::Animator::StringToHash("Punch1Boxing"),
                            engine::Animator::StringToHash("Punch2Boxing"), engine::Animator::StringToHash("Punch3Boxing"),
                            engine::Animator::StringToHash("Punch4Boxing")};
constexpr int kWin = engine::Animator::StringToHash("Win");
constexpr int kHit = engine::Animator::StringToHash("Hit");
constexpr int kHit1 = engine::Animator::StringToHash("Hit1");
constexpr float kPunchSeconds = 0.01f;
constexpr float kHitedSeconds = 0.4f;
constexpr float kDamageDelay = 0.001f;
constexpr float kAfterHitSeconds = 0.3f;
// Up to this display level the boss holds its punch while it is being hit.
constexpr int kGentleLevels = 5;
}  // namespace

void BossControll::Start() { is_radom = false; }

void BossControll::Update() { Hit(); }

void BossControll::Init() {
    isBoxing = false;
    LevelManager* level = GameController.Get();
    Player = level ? level->Player : engine::Handle<CharacterControll>();
    if (engine::Animator* a = animator.Get()) {
        for (const int parameter : kPunches) a->SetBool(parameter, false);
        a->SetBool(kWin, false);
    }
    // Without tuning, TimeEachHit keeps the value it had before.
    if (level && level->DataGame) TimeEachHit = level->DataGame->TimeBossHit;
    else engine::Log::Error("BossControll: no level tuning, so no punch interval");
    isHited = _hit = isBoxingState = false;
    TimeHit = 0.0f;
}

void BossControll::Hit() {
    if (!isBoxingState) return;
    // One count per frame of the 60 Hz reference: a 144 Hz display counts in smaller steps,
    // a paused game not at all.
    if (!_hit) TimeHit += engine::Time::deltaTime * kReferenceFrameRate;
    const GameManager* game = GameManager::Instance();
    const int displayLevel = game ? game->DataLevel().DisplayLevel() : 1;
    // With an interval of 90, the punch comes after about 1.5 s at any frame rate. At gentle
    // levels a hit only postpones it: TimeHit keeps growing and is not reset, so a punch already
    // due starts on the first frame after isHited clears. Without a GameManager the level counts
    // as 1, which is gentle.
    if (TimeHit > TimeEachHit && (displayLevel > kGentleLevels || !isHited)) {
        TimeHit = 0.0f;
        // Set before the routine starts, because PunchFor clears it at its end. Until then Hit
        // adds nothing to the count, so the interval runs from the end of one punch to the start
        // of the next.
        _hit = true;
        RandomHit();
    }
}

void BossControll::RandomHit() {
    idPunch = engine::Random::Int(0, 4);
    engine::StartRoutine(*this, PunchFor());
}

engine::Routine BossControll::PunchFor() {
    // Copied before the wait, so the parameter switched off is the one switched on even if idPunch
    // changes meanwhile.
    const int punch = kPunches[idPunch];
    if (engine::Animator* a = animator.Get()) a->SetBool(punch, true);
    co_await engine::Wait(kPunchSeconds);
    if (engine::Animator* a = animator.Get()) a->SetBool(punch, false);
    _hit = false;
}

void BossControll::Win() {
    if (engine::Animator* a = animator.Get()) a->SetBool(kWin, true);
    // Stops Hit from starting new punches; one already in progress still ends through PunchFor.
    isBoxingState = false;
}

void BossControll::Die(const engine::Vec3& force) {
    GameEvents::Emit("boss_down");
    GameManager* game = GameManager::Instance();
    if (CameraController* camera = game ? game->MainCamera() : nullptr)
        if (engine::Transform* hips = Hips.Get()) camera->SetCamWhenBossLose(*hips);
    // The parts must leave kinematic mode before the push below, since physics does not move
    // kinematic bodies by force. The animator is switched off so that it no longer poses the parts
    // physics now moves.
    for (const auto& part : RigidbodiesRagdoll)
        if (engine::Rigidbody* body = part.Get()) body->SetKinematic(false);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    // The first body receives the whole force once per list entry, so 10 parts mean 10 pushes of
    // `force`. Changing the number of parts therefore changes how far the boss flies.
    if (!RigidbodiesRagdoll.empty())
        if (engine::Rigidbody* first = RigidbodiesRagdoll.front().Get())
            for (std::size_t i = 0; i < RigidbodiesRagdoll.size(); ++i) first->AddForce(force);
    const LevelManager* level = GameController.Get();
    if (::WallEndGame* wall = level ? level->WallEndGame.Get() : nullptr; wall && wall->gameObject().activeInHierarchy())
        wall->Block();
}

// Does not set isHited itself; the caller does that first, and HitedFor clears it after the wait.
void BossControll::SetWhenisHited() {
    engine::StartRoutine(*this, HitedFor());
    if (engine::Animator* a = animator.Get())
        for (const int parameter : kPunches) a->SetBool(parameter, false);
}

engine::Routine BossControll::HitedFor() {
    co_await engine::Wait(kHitedSeconds);
    isHited = false;
}

void BossControll::RandomBoss() {
    // Returns early so that no index is drawn from an empty list.
    if (hero.empty()) return;
    idHero = engine::Random::Index(static_cast<int>(hero.size()));
    for (std::size_t i = 0; i < hero.size(); ++i)
        if (engine::GameObject* look = hero[i].Get()) look->SetActive(static_cast<int>(i) == idHero);
}

void BossControll::OnTriggerEnter(engine::GameObject& other) {
    const bool right = other.CompareTag("RightHand");
    if (!right && !other.CompareTag("LeftHand")) return;
    CharacterControll* player = Player.Get();
    // isHited makes a punch count once: further fist entries in the next 0.4 s are ignored.
    if (isHited || !player || player->isHited || !isBoxing) return;
    isHited = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayPunchBody();
    // In bonus time a single punch wins, with no damage step. HitedFor is not started on this
    // path, so isHited stays set.
    if (player->isBonusTime) {
        player->WinBoxing();
        return;
    }
    const int hitParameter = right ? kHit1 : kHit;
    if (engine::Animator* a = animator.Get()) a->SetBool(hitParameter, true);
    SetWhenisHited();
    engine::StartRoutine(*this, TakeHit(hitParameter));
}

engine::Routine BossControll::TakeHit(int hitParameter) {
    co_await engine::Wait(kDamageDelay);
    ::UiController* ui = GameManager::CurrentScreens();
    const LevelManager* level = GameController.Get();
    const ::DataGame* tuning = level ? level->DataGame.get() : nullptr;
    if (ui && tuning) {
        ui->TruHeartBoss(static_cast<float>(tuning->DamagePlayer), static_cast<float>(tuning->HeartBoss));
        const HeartControll* hearts = ui->HeartControll.Get();
        GameEvents::Emit("boss_hit", {{"hearts", hearts ? hearts->BossLeft() : 0}});
        // The check of isBoxingState, cleared at once below, lets the finishing combo start only
        // once per duel. Tapping is disabled before the player's combo begins.
        if (hearts && hearts->HeartFillBoss == 0.0f && isBoxingState) {
            isBoxingState = false;
            if (TapControll* tap = ui->TapControll.Get()) tap->EnableTap(false);
            if (CharacterControll* player = Player.Get()) player->SetWhenComboBoxing();
        }
    }
    // Outside the damage branch, so the hit animation is released even when there is no screen or
    // tuning.
    if (engine::Animator* a = animator.Get()) a->SetBool(hitParameter, false);
    co_await engine::Wait(kAfterHitSeconds);
}
