#pragma once
#include <string>

#include "ui/UICanvas.h"

// The win screen, opened by the end of a won level.
class UiWin : public UICanvas {
public:
    // The bonus passed to Init (the finale bonus).
    int _gold = 0;
    int Defaul_Gold = 0;
    int ratioBonus = 0;
    // The finale bonus, written during the finale; it keeps its last value between levels.
    int Main_Gold = 0;
    // The bonus caption the finale writes. The caption widget joins with the screens' widgets.
    std::string textCoin_Bonus;

    // Called right after the screen is shown: takes the bonus and resets the payout values.
    void Init(int gold);
};
