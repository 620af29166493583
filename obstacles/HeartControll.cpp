/*
 * Turns hits into bar fills. Each hit is added to its side's running total, the fill is recomputed
 * from that total, and both images are redrawn. Show(true) clears the totals, so it has to come
 * before the first hit of a duel.
 */
#include "obstacles/HeartControll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {
const engine::Vec3 kFillPunch(0.1f, 0.3f, 0.0f);
constexpr float kFillPunchSeconds = 0.2f;
}  // namespace

void HeartControll::Show(bool isShow) {
    for (const auto& bar : {HeartPlayer, HeartBoss})
        if (engine::GameObject* object = bar.Get()) object->SetActive(isShow);
    // Hiding keeps the totals, so PlayerLeft and BossLeft still answer once the bars are gone.
    if (!isShow) return;
    HeartFillPlayer = HeartFillBoss = 1.0f;
    lostPlayer_ = lostBoss_ = 0.0;
    maxPlayer_ = maxBoss_ = 0.0;
    ShowFills();
}

void HeartControll::ShowFills() {
    if (engine::Image* fill = imgFillPlayer.Get()) fill->SetFillAmount(HeartFillPlayer);
    if (engine::Image* fill = imgFillBoss.Get()) fill->SetFillAmount(HeartFillBoss);
}

float HeartControll::Fill(double& lostSoFar, double& maxSeen, float lost, float max) {
    lostSoFar += lost;
    maxSeen = max;
    // Also keeps the division below away from a zero max.
    if (max <= 0.0f) return 0.0f;
    // With a max of 100, hits of 30 and 50 give 0.7 and then 0.2; another 40 gives -0.2, which is
    // clamped to 0.
    return engine::Clamp01(static_cast<float>((max - lostSoFar) / max));
}

void HeartControll::TrumauPlayer(float lost, float max) {
    HeartFillPlayer = Fill(lostPlayer_, maxPlayer_, lost, max);
    ShowFills();
}

void HeartControll::TrumauBoss(float lost, float max) {
    HeartFillBoss = Fill(lostBoss_, maxBoss_, lost, max);
    ShowFills();
}

int HeartControll::Left(double lost, double max) {
    // Losing more than max counts as 0 left. Fractions round to the nearest whole: 10 less 7.4
    // gives 3.
    return static_cast<int>(std::llround(std::max(0.0, max - lost)));
}

void HeartControll::ShowForceBar(bool show) {
    if (engine::GameObject* bar = ForceBar.Get()) bar->SetActive(show);
}

void HeartControll::FillForce(float amount) {
    FillBar = engine::Clamp01(FillBar + amount);
    if (engine::GameObject* parent = FillBarParent.Get())
        engine::Tweens::PunchScale(parent->transform(), kFillPunch, kFillPunchSeconds);
}
