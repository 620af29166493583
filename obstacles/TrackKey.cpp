#include "obstacles/TrackKey.h"

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "engine/core/Transform.h"
#include "framework/SimplePool.h"
#include "game/GameManager.h"

namespace {
bool LevelKeyTaken() {
    const GameManager* game = GameManager::Instance();
    return game && game->DataLevel().IsKeyCollected();
}
}  // namespace

void TrackKey::Start() {
    if (LevelKeyTaken()) {
        gameObject().SetActive(false);
        return;
    }
    // The copy is made now, while the level loads, rather than in the racing frame of the take.
    if (const engine::GameObject* fx = fxTaken.Get(); fx && SimplePool::GetStackCount(*fx) == 0) SimplePool::Preload(*fx, 1);
}

bool TrackKey::IsWaiting() const { return gameObject().activeInHierarchy() && !LevelKeyTaken(); }

void TrackKey::TakenBy(CharacterControll& /*hero*/) {
    GameManager* game = GameManager::Instance();
    if (!game || !gameObject().activeInHierarchy()) return;
    ::DataLevel& record = game->DataLevel();
    if (!record.IsKeyCollected()) {
        record.SetIsKeyCollected(true);
        if (::PlayerDataManager* data = game->PlayerDataManager()) data->SetDataLevel(record);
        // One key: the top bar hears of it and shows the key row.
        if (::Profile* profile = game->Profile()) profile->AddKey(1, "track_key");
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCoin();
        if (const engine::GameObject* fx = fxTaken.Get())
            SimplePool::Spawn(*fx, transform().position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    gameObject().SetActive(false);
}
