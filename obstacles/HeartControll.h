#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

// The duel's two health bars (hero and boss) and the force bar shown for the finishing blow.
// The fills are the widget state the screens draw: 0 … 1 of each bar.
class HeartControll : public engine::Component {
public:
    // --- Settings (the screen's widgets) ---
    engine::Handle<engine::GameObject> HeartPlayer;
    engine::Handle<engine::GameObject> HeartBoss;
    // The force bar object of the finishing blow.
    engine::Handle<engine::GameObject> ForceBar;
    // The punch-scaled parent of the force fill.
    engine::Handle<engine::GameObject> FillBarParent;
    // The bars' fill images, drawn at HeartFillPlayer and HeartFillBoss (none: only kept).
    engine::Handle<engine::Image> imgFillPlayer;
    engine::Handle<engine::Image> imgFillBoss;

    // --- Widget state ---
    float HeartFillPlayer = 1.0f;
    float HeartFillBoss = 1.0f;
    float FillBar = 0.0f;

    // Shows both bars full, or hides both.
    void Show(bool isShow);
    // A side lost `lost` of its `max` health. The fill is worked out from the whole amount lost
    // so far, never by adding up fractions: it reaches exactly 0 on the hit where the lost
    // health reaches max, and stays there.
    void TrumauPlayer(float lost, float max);
    void TrumauBoss(float lost, float max);
    void ShowForceBar(bool show);
    // Adds to the force fill and gives its parent a punch-scale.
    void FillForce(float amount);

    // Health left of each side's max, from what was lost since the bars were last shown.
    int PlayerLeft() const { return Left(lostPlayer_, maxPlayer_); }
    int BossLeft() const { return Left(lostBoss_, maxBoss_); }

private:
    static int Left(double lost, double max);
    // The fill images show the fills.
    void ShowFills();
    static float Fill(double& lostSoFar, double& maxSeen, float lost, float max);

    double lostPlayer_ = 0.0;
    double lostBoss_ = 0.0;
    double maxPlayer_ = 0.0;
    double maxBoss_ = 0.0;
};
