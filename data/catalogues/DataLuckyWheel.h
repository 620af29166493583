#pragma once
#include <vector>

#include "data/catalogues/DataRewardLuckyWheel.h"
#include "data/catalogues/RewardEndGame.h"

// The lucky wheel's content: its slots, the daily video allowance and the free rewards
// along the spin counter.
class DataLuckyWheel {
public:
    // Video spins per day; also what the stored daily count reads before it is first written.
    int NumberSpinDaily = 0;
    // The slots in wheel order.
    std::vector<DataRewardLuckyWheel> ListDataRewrds;
    // The free rewards along the spin counter (NumberWin = spins needed).
    std::vector<RewardEndGame> ListDataReceiveFrees;

    // A slot index drawn uniformly from 0 to the number of slots − 1 (0 for an empty wheel).
    int GetIdLuckyWheel() const;
};
