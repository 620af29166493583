/*
 * Runs one loaded level from arrival to result. Start hands the level to the game controller,
 * measures the track, then spawns racers and initialises segments and boss, leaving the camera in
 * its lobby framing and steering off. StartLevel turns steering on and releases the racers.
 * Player, Bots and Result are shared by the later methods: PlayerWin and BotWin hand out poses,
 * while EndGame stores the result and passes it to the controller. Each handle is resolved and
 * checked before use, so an absent object skips its own step only.
 */
#include "game/LevelManager.h"

#include "data/catalogues/TemplateStorage.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "bots/BotControll.h"
#include "data/catalogues/DataGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"
#include "framework/GameEvents.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "engine/input/InputSystem.h"
#include "data/GameContent.h"
#include "game/MapControll.h"
#include "game/MapEndControll.h"
#include "hero/CharacterControll.h"
#include "obstacles/BossControll.h"
#include "services/TamberRemoteConfig.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

namespace {
constexpr float kDefaultTimeShowAds = 30.0f;
}  // namespace

void LevelManager::Start() {
    timeShowAds = TamberRemoteConfig::GetFloatConfig("config_time_show_ads", kDefaultTimeShowAds);
    Result = LevelResult::NotDecided;
    GameManager* game = GameManager::Instance();
    // The announcement comes before OnStart, so the controller's level setup has been called
    // before any racer, segment or boss is initialised.
    if (game) game->OnLevelFinishedLoading(*this);
    else engine::Log::Error("LevelManager: there is no GameManager to announce the level to");
    MeasureTrack();
    OnStart();
    if (SoundManager* sound = SoundManager::Instance()) sound->Init();
    UiController* ui = game ? game->UiController() : nullptr;
    UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr;
    // Shown last, once racers, segments and boss have been set up; a missing link in the chain
    // from controller to button just skips this.
    if (engine::GameObject* play = lobby ? lobby->btnHide.Get() : nullptr) play->SetActive(true);
}

void LevelManager::OnStart() {
    engine::InputSystem::Get().Find("Joystick").SetEnabled(false);
    First_Sqawn_Player();
    if (TemplateStorage* storage = TemplateStorage::Instance()) storage->PrepareEffects(number_player);
    for (const auto& map : MapControlls)
        if (MapControll* segment = map.Get()) segment->Init();
    if (BossControll* boss = Boss.Get()) {
        // The boss comes from a template, which cannot name the level it is placed in.
        boss->GameController = this;
        boss->Init();
    }
    if (CameraController* camera = GameManager::CurrentCamera()) camera->SetupCameraLobby(nullptr);
}

void LevelManager::First_Sqawn_Player() {
    if (!DataGame) {
        engine::Log::Error("LevelManager: no DataGame, so no racers");
        return;
    }
    engine::Engine& engine = engine::Engine::Get();
    const engine::GameObject* heroTemplate = GameContent::FindTemplate(DataGame->Player_Template);
    const engine::GameObject* botTemplate = GameContent::FindTemplate(DataGame->Bot_Template);
    // The loop index is the slot number. With number_player 4 and STT_Player 1, the hero takes
    // slot 1 and Bots receives slots 0, 2 and 3, so an index into Bots is not a slot. A missing
    // template leaves its slots empty without renumbering the others.
    for (int a = 0; a < number_player; ++a) {
        const bool isHero = a == STT_Player;
        const engine::GameObject* original = isHero ? heroTemplate : botTemplate;
        if (!original) {
            engine::Log::Error("LevelManager: no template for " + std::string(isHero ? "the hero" : "a bot"));
            continue;
        }
        // The racer belongs to the level scene (unloaded with it) but is no child of anything,
        // and it wakes where it stands.
        engine::GameObject* created = nullptr;
        {
            // The inner block limits the deferral to creation and placement; moving SetPosition
            // outside it would let the racer wake at the template's position.
            engine::Engine::DeferWake atSpawn(engine);
            created = &engine.Instantiate(*original, gameObject().scene());
            created->transform().SetPosition(GetPositonSqawn_Lv(1, a));
            created->transform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        engine::GameObject& racer = *created;
        if (isHero) {
            CharacterControll* hero = racer.GetComponent<CharacterControll>();
            Player = hero;
            if (hero) hero->STT = a;
        } else if (BotControll* bot = racer.GetComponent<BotControll>()) {
            Bots.emplace_back(bot);
            bot->STT = a;
        }
    }
}

float LevelManager::SlotX(float minX, float maxX, int stt) const {
    // Spreads the slots evenly with both ends occupied: from -6 to 6 with 4 racers the step is 4,
    // giving -6, -2, 2 and 6. The divisor requires at least two racers.
    return minX + (maxX - minX) / static_cast<float>(number_player - 1) * static_cast<float>(stt);
}

engine::Vec3 LevelManager::GetPositonSqawn_Lv(int lv, int STT) const {
    const float x = SlotX(min_X_Sqawn, max_X_Sqawn, STT);
    // Stages count from 1 while the vector counts from 0. An unknown stage still yields the slot's
    // x, at height and depth 0.
    if (lv < 1 || lv > static_cast<int>(position_Spawn.size())) {
        engine::Log::Error("LevelManager: no spawn line for stage " + std::to_string(lv));
        return {x, 0.0f, 0.0f};
    }
    const engine::Vec3& line = position_Spawn[static_cast<std::size_t>(lv - 1)];
    return {x, line.y, line.z};
}

engine::Vec3 LevelManager::Position_Lose(int stt) const {
    // The leading :: is needed because the member MapEndControll hides the class of the same name.
    const ::MapEndControll* end = MapEndControll.Get();
    if (!end) {
        engine::Log::Error("LevelManager: no MapEndControll");
        return engine::Vec3(0.0f);
    }
    // Only x varies by slot; height and depth come from the Min corner alone.
    return {SlotX(end->Position_Lose_Min.x, end->Position_Lose_Max.x, stt), end->Position_Lose_Min.y,
            end->Position_Lose_Min.z};
}

engine::Vec3 LevelManager::Position_Win(int stt) const {
    engine::Vec3 position = Position_Lose(stt);
    if (const ::MapEndControll* end = MapEndControll.Get()) position.z = end->Position_Win.z;
    return position;
}

void LevelManager::StartLevel() {
    engine::InputSystem::Get().Find("Joystick").SetEnabled(true);
    if (CameraController* camera = GameManager::CurrentCamera()) camera->SetupCameraInGame();
    isStart = true;
    for (const auto& handle : Bots)
        if (BotControll* bot = handle.Get()) bot->Ingame();
    isShowAds = true;
    if (CharacterControll* hero = Player.Get()) hero->Ingame();
    GameEvents::Emit("race_start", {{"racers", number_player}, {"stages", Lv_Max}, {"timeShowAds", timeShowAds}});
}

void LevelManager::Update() {
    if (!isShowAds) return;
    // Tested before adding, so the request comes one update after the threshold is reached. The
    // overshoot is dropped, and the count restarts whether or not an ad was shown.
    if (AmuontTimeShowAds >= timeShowAds) {
        if (GameManager* game = GameManager::Instance()) game->ShowInterAds("Show Ads in game");
        AmuontTimeShowAds = 0.0f;
    } else {
        AmuontTimeShowAds += engine::Time::deltaTime;
    }
}

// Poses only: Result stays as it is until EndGame is called.
void LevelManager::PlayerWin(CharacterControll&) {
    for (const auto& handle : Bots)
        if (BotControll* bot = handle.Get()) bot->RandomLose();
}

void LevelManager::BotWin(BotControll& bot) {
    bot.Set_Win();
    if (CameraController* camera = GameManager::CurrentCamera()) {
        camera->IsTargetPlayer = false;
        camera->target = &bot.transform();
    }
    const auto winner = std::find_if(Bots.begin(), Bots.end(), [&](const auto& h) { return h.Get() == &bot; });
    // The winner must leave the list before the loop below, which would otherwise give it a losing
    // pose too. The remaining bots keep their order.
    if (winner != Bots.end()) Bots.erase(winner);
    if (CharacterControll* hero = Player.Get()) hero->RandomLose();
    for (const auto& handle : Bots)
        if (BotControll* other = handle.Get()) other->RandomLose();
}

void LevelManager::EndGame(LevelResult result) {
    engine::InputSystem::Get().Find("Joystick").SetEnabled(false);
    Result = result;
    if (GameManager* game = GameManager::Instance()) game->DelayedEndgame(result);
}

// Clears the result alone; the racers, isStart and the ad timer keep their state.
void LevelManager::Revive() { Result = LevelResult::NotDecided; }

void LevelManager::BuildNavmesh() {
    if (engine::NavSurface* surface = NavSurface.Get()) surface->BuildNavMesh();
}
