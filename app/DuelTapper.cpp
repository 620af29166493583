#include "app/DuelTapper.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "obstacles/ForceBar.h"
#include "obstacles/TapControll.h"
#include "ui/UiController.h"

// A person, however quick, taps no faster than the quickest tapper the game allows for.
static_assert(DuelTapper::kTapGap >= TapControll::kQuickTapSeconds);

bool DuelTapper::WantsTap(const UiController& screens, float deltaTime) {
    const TapControll* button = screens.TapControll.Get();
    if (!button || !button->Clickable()) {
        sinceTap_ = 0.0f;
        return false;
    }
    sinceTap_ += deltaTime;
    if (sinceTap_ < kTapGap) return false;
    // The force bar on screen means the boss is down and the next tap is the finishing one.
    if (const ForceBar* bar = screens.ForceBar.Get(); bar && bar->gameObject().activeInHierarchy()) {
        const engine::Transform* hand = bar->hand.Get();
        const float reach = std::abs(bar->MaxPosition);
        if (hand && reach > 0.0f && std::abs(hand->localPosition().x) > kFinishBand * reach) return false;
    }
    sinceTap_ = 0.0f;
    return true;
}
