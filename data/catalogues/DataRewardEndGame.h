#pragma once
#include <vector>

#include "data/catalogues/RewardEndGame.h"

// The end-of-level reward track, in track order; the player record stores the position.
struct DataRewardEndGame {
    std::vector<RewardEndGame> Datas;
};
