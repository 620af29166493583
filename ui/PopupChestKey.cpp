#include "ui/PopupChestKey.h"

void PopupChestKey::Init(const RewardEndGame& offered) { reward = offered; }
