#include "obstacles/BossControll.h"

#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/LevelManager.h"

void BossControll::Init() {
    static constexpr const char* kPunchAndWin[] = {"PunchBoxing", "Punch1Boxing", "Punch2Boxing",
                                                   "Punch3Boxing", "Punch4Boxing", "Win"};
    isBoxing = false;
    LevelManager* level = GameController.Get();
    Player = level ? level->Player : engine::Handle<CharacterControll>();
    if (engine::Animator* a = animator.Get())
        for (const char* parameter : kPunchAndWin) a->SetBool(parameter, false);
    if (level && level->DataGame) TimeEachHit = level->DataGame->TimeBossHit;
    else engine::Log::Error("BossControll: no level tuning, so no punch interval");
    isHited = _hit = isBoxingState = false;
    TimeHit = 0.0f;
}
