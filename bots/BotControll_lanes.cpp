// Where a bot crosses lanes differently from the hero: its agent, the top of a high wall, the
// next stage's decisions, and the win after the last stage.
#include "bots/BotControll.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/tween/Tweens.h"
#include "framework/LevelResult.h"
#include "game/LevelManager.h"
#include "obstacles/EachTrapControll.h"

namespace {
constexpr float kPieceMoveSeconds = 0.2f;
}  // namespace

void BotControll::SetWhen_SpecialTrap(bool isTrue) {
    Racer::SetWhen_SpecialTrap(isTrue);
    engine::NavAgent* agent = NavAgent.Get();
    if (!agent) return;
    if (isTrue) {
        agent->SetEnabled(false);
        return;
    }
    agent->SetEnabled(true);
    agent->Warp(transform().position());
}

void BotControll::OnClimbEnd(::EachTrapControll& piece) { ReachWallTop(piece); }

void BotControll::OnWallEndWithoutClimb(::EachTrapControll& piece) { ReachWallTop(piece); }

// The bot stands, is moved onto the piece's marker, and then looks at the race.
void BotControll::ReachWallTop(::EachTrapControll& piece) {
    ChageState(::BotState::Idle);
    if (!piece.Point_Move) {
        Check_High_Wall();
        return;
    }
    engine::Transform& self = transform();
    const engine::Vec3 to(self.position().x, piece.Point_Move->position().y, piece.Point_Move->position().z);
    // The tween ends with this bot's object, so the bot is there when it completes.
    engine::Tweens::Move(self, to, kPieceMoveSeconds).OnComplete([this] { Check_High_Wall(); });
}

void BotControll::Check_High_Wall() {
    const LevelManager* level = gameController.Get();
    // Once the race is decided a bot at the top of a wall stays where it is; another win
    // would end the level a second time.
    if (!level || level->Result != LevelResult::NotDecided) return;
    if (engine::NavAgent* agent = NavAgent.Get()) agent->Warp(transform().position());
}

void BotControll::StageAdvance() {
    HasIcon_inMap = 0;
    EnterNextStage();
    CopyStageLimits();
    SetWhen_SpecialTrap(false);
    if (HasIcon < Max_Icon_In_Player) ChageState(::BotState::FindIcon);
    else Check_Find_Player();
}

void BotControll::LastStageOutcome() {
    LeaveLastStage();
    win();
}
