// The hero's side of the boss duel: taps, punches, being hit, the finishing blow and the win.
#include <algorithm>

#include "hero/RacerAnimatorKeys.h"
#include "audio/SoundManager.h"
#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "framework/GameEvents.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/BossControll.h"
#include "obstacles/ForceBar.h"
#include "obstacles/HeartControll.h"
#include "obstacles/TapControll.h"
#include "ui/UiController.h"

namespace {
// NormalPunch draws an index from 0 to 4, one for each entry here; a change in length needs the
// same change in that range.
constexpr int kPunches[] = {engine::Animator::StringToHash("PunchBoxing"), engine::Animator::StringToHash("Punch1Boxing"),
                            engine::Animator::StringToHash("Punch2Boxing"), engine::Animator::StringToHash("Punch3Boxing"),
                            engine::Animator::StringToHash("Punch4Boxing")};
using namespace RacerAnimatorKeys;
constexpr float kPunchSeconds = 0.01f;
constexpr float kHitedSeconds = 0.4f;
constexpr float kDamageDelay = 0.001f;
constexpr float kFinishingSetUpSeconds = 0.4f;
constexpr float kWinSeconds = 3.0f;
// A win adds this to HeartBoss up to the cap: 2900 becomes 3000, and 2950 also becomes 3000.
constexpr int kHeartBossStep = 100;
constexpr int kHeartBossMax = 3000;

}  // namespace

void CharacterControll::Tap() {
    const LevelManager* level = gameController.Get();
    BossControll* boss = level ? level->Boss.Get() : nullptr;
    if (!boss) return;
    // While isBoxingState is set a tap is a plain punch; the force bar is read only after the boss
    // has left that state.
    if (boss->isBoxingState) {
        NormalPunch();
        return;
    }
    ::UiController* ui = GameManager::CurrentScreens();
    ::ForceBar* bar = ui ? ui->ForceBar.Get() : nullptr;
    float force = 0.0f;
    if (bar) {
        // Stopped first, so that the value read is the one the player's tap settled on.
        bar->StopMove();
        force = bar->GetForce();
    }
    GameEvents::Emit("force", {{"value", force}});
    // Force scales the z part alone. With x1.z 2, base.z 10 and force 0.5, z is 0.5 * 2 + 10 = 11,
    // while x and y are plain sums. The result waits on the boss until WinAfter passes it to Die,
    // so it has to be stored before the punch goes out.
    if (DataGame) {
        const engine::Vec3& x1 = DataGame->ForceX1Finish;
        const engine::Vec3& base = DataGame->BaseForceFinish;
        boss->ForceFinish = engine::Vec3(x1.x + base.x, x1.y + base.y, force * x1.z + base.z);
    }
    if (ui) ui->OpenUiForceBar(false);
    ComboPunch();
}

void CharacterControll::NormalPunch() {
    idPunch = engine::Random::Int(0, 4);
    engine::StartRoutine(*this, PunchFor(kPunches[idPunch]));
}

void CharacterControll::ComboPunch() { NormalPunch(); }

// Pulses the parameter: on, a 0.01 s wait, off, so one tap asks for one punch. The animator is
// fetched again after the wait because it may have gone in the meantime.
engine::Routine CharacterControll::PunchFor(int parameter) {
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(parameter, true);
    co_await engine::Wait(kPunchSeconds);
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(parameter, false);
}

void CharacterControll::HitedLeftHand() { Hited(kHit); }
void CharacterControll::HitedRightHand() { Hited(kHit1); }

// isHited goes up before either routine starts, which makes CharacterCollision drop further fists
// at once. SetWhenisHited starts the 0.4 s timer that lowers it and clears the punch parameters;
// TakeHit applies the damage and ends the hit pose.
void CharacterControll::Hited(int hitParameter) {
    if (SoundManager* sound = Sound()) {
        sound->PlayPunchBody();
        sound->PlayBodyImpact();
        sound->Vibrate(SoundManager::Rumble::BossHit);
    }
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(hitParameter, true);
    isHited = true;
    SetWhenisHited();
    engine::StartRoutine(*this, TakeHit(hitParameter));
}

engine::Routine CharacterControll::TakeHit(int hitParameter) {
    co_await engine::Wait(kDamageDelay);
    ::UiController* ui = GameManager::CurrentScreens();
    const ::HeartControll* hearts = ui ? ui->HeartControll.Get() : nullptr;
    if (ui && DataGame) {
        ui->TruHeartPlayer(static_cast<float>(DataGame->DamageBoss), static_cast<float>(DataGame->HeartPlayer));
        GameEvents::Emit("player_hit", {{"hearts", hearts ? hearts->PlayerLeft() : 0}});
        // The hero loses only if its own bar is empty and the boss's is not; with both at 0 the
        // knock-out is skipped. Die sees isBoxing and takes the duel's ending.
        if (hearts && hearts->HeartFillPlayer == 0.0f && hearts->HeartFillBoss != 0.0f) {
            Die();
            ui->TapBtn(false);
            const LevelManager* level = gameController.Get();
            if (BossControll* boss = level ? level->Boss.Get() : nullptr) boss->Win();
        }
    }
    // Outside the damage check, so the hit parameter is cleared even without screens or tuning.
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(hitParameter, false);
}

void CharacterControll::SetWhenisHited() {
    engine::StartRoutine(*this, HitedFor());
    if (engine::Animator* animator = Animator.Get())
        for (const int parameter : kPunches) animator->SetBool(parameter, false);
}

engine::Routine CharacterControll::HitedFor() {
    co_await engine::Wait(kHitedSeconds);
    isHited = false;
}

void CharacterControll::SetWhenComboBoxing() {
    if (SoundManager* sound = Sound()) sound->PlayBoxing_finish_him();
    ::UiController* ui = GameManager::CurrentScreens();
    if (ui) ui->OpenUiForceBar(true);
    engine::StartRoutine(*this, FinishingSetUp());
    if (::TapControll* tap = ui ? ui->TapControll.Get() : nullptr) tap->Text = TapControll::kFinishCaption;
    if (ui) ui->ShowHeart(false);
}

// The tap button is off for the 0.4 s set-up, which keeps a stray tap from spending the finishing
// punch; isBonusTime is set before the button returns.
engine::Routine CharacterControll::FinishingSetUp() {
    if (::UiController* ui = GameManager::CurrentScreens()) {
        ui->TapBtn(false);
        ui->OpenUiForceBar(true);
    }
    if (CameraController* camera = GameManager::CurrentCamera()) camera->SetWhenFinsh();
    co_await engine::Wait(kFinishingSetUpSeconds);
    isBonusTime = true;
    if (::UiController* ui = GameManager::CurrentScreens()) {
        ui->TapBtn(true);
        if (::TapControll* tap = ui->TapControll.Get()) tap->EnableTap(true);
    }
}

void CharacterControll::WinBoxing() { engine::StartRoutine(*this, WinAfter()); }

// The blow and the win pose come first and the result 3 s later, leaving time for the boss's
// flight. The level, game and sound are fetched anew after the wait, as they may be gone by then.
engine::Routine CharacterControll::WinAfter() {
    if (::UiController* ui = GameManager::CurrentScreens()) {
        if (::HeartControll* hearts = ui->HeartControll.Get()) hearts->ShowForceBar(false);
        ui->TapBtn(false);
    }
    if (const LevelManager* level = gameController.Get())
        if (BossControll* boss = level->Boss.Get()) boss->Die(boss->ForceFinish);
    if (SoundManager* sound = Sound()) sound->Vibrate(SoundManager::Rumble::FinishingBlow);
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kWin, true);
    co_await engine::Wait(kWinSeconds);
    if (SoundManager* sound = Sound()) sound->PlaySoundWinHero();
    // Set before EndCurrentLevel, so whatever that call runs already finds the win recorded.
    if (LevelManager* level = gameController.Get()) level->Result = LevelResult::Win;
    if (GameManager* game = GameManager::Instance()) game->EndCurrentLevel(LevelResult::Win);
    // The next boss is tougher.
    if (DataGame) DataGame->HeartBoss = std::min(DataGame->HeartBoss + kHeartBossStep, kHeartBossMax);
    if (CameraController* camera = GameManager::CurrentCamera()) camera->isTarget = false;
}
