/*
 * Starts a run at a chosen level by replacing the game's level record and replaying the tuning
 * steps of the levels before it.
 */
#include "app/LevelStart.h"

#include "data/DataLevel.h"
#include "data/PlayerDataManager.h"
#include "game/GameManager.h"

bool LevelStart::Apply(GameManager& game, DataGame& tuning, int level, std::string& error) {
    // With 12 scenes and a start index of 2, levels 1 to 10 pass.
    const int normalLevels = game.SceneListCount() - game.levelStartIndex;
    if (level < 1 || level > normalLevels) {
        error = "--level " + std::to_string(level) + ": the game has normal levels 1 to " + std::to_string(normalLevels);
        return false;
    }
    DataLevel record;
    record.SetLevel(level);
    record.SetDisplayLevel(level);
    game.DataLevel() = record;
    if (PlayerDataManager* data = game.PlayerDataManager()) data->SetDataLevel(record);
    // Level 4 applies steps 1, 2 and 3; level 1 applies none.
    for (int d = 1; d < level; ++d) GameManager::ApplyLevelDifficulty(tuning, d);
    return true;
}
