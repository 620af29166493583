#include "ui/UiWin.h"

void UiWin::Init(int gold) {
    _gold = gold;
    ratioBonus = 1;
    Defaul_Gold = 100;
}
