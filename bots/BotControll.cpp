#include "bots/BotControll.h"

#include <charconv>

#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapEndControll.h"

namespace {
constexpr int kRun = engine::Animator::StringToHash("Run");
constexpr int kWin = engine::Animator::StringToHash("Win");
constexpr int kIdLose = engine::Animator::StringToHash("IdLose");
constexpr int kLose = engine::Animator::StringToHash("Lose");
constexpr float kWinnerScale = 1.7f;
constexpr float kTurnSeconds = 0.1f;
const engine::Vec3 kFaceCamera(0.0f, 180.0f, 0.0f);
}  // namespace

void BotControll::Start() {
    GameManager* game = GameManager::Instance();
    if (!gameController) gameController = game ? game->CurrentLevelManager() : nullptr;
    const LevelManager* level = gameController.Get();
    // Bots are numbered in slot order, the hero's slot skipped.
    const int index = level && STT > level->STT_Player ? STT - 1 : STT;
    constexpr std::string_view kPrefix = "bot";
    kPrefix.copy(name_.data(), kPrefix.size());
    const auto end = std::to_chars(name_.data() + kPrefix.size(), name_.data() + name_.size(), index).ptr;
    nameLength_ = static_cast<std::size_t>(end - name_.data());
}

std::string_view BotControll::RacerName() const { return {name_.data(), nameLength_}; }

void BotControll::Ingame() {
    CanMove = true;
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kRun, true);
}

void BotControll::Set_Win() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundLose();
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kWin, true);
    GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    if (const MapEndControll* end = level ? level->MapEndControll.Get() : nullptr)
        transform().SetPosition(end->Position_Win);
    transform().SetLocalScale(engine::Vec3(kWinnerScale));
    transform().SetEulerAngles(kFaceCamera);
    engine::Tweens::Rotate(transform(), kFaceCamera, kTurnSeconds);
}

void BotControll::RandomLose() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetInteger(kIdLose, engine::Random::Int(0, 2));
        animator->SetBool(kLose, true);
    }
}
