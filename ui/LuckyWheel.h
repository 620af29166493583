#pragma once
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/WallClock.h"
#include "ui/UICanvasPopup.h"

class DataLuckyWheel;
class ItemFreeReward;
class RewardLuckyWheel;

// The lucky wheel: a free spin that comes back seven hours after it was used, a few spins a
// day for a rewarded video, eight prizes drawn uniformly, and a track of milestone items along
// the spins made.
class LuckyWheel : public UICanvasPopup {
public:
    static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
    static constexpr int NUMBER_ROTATE_AROUND = 5;
    static constexpr float TIME_ROTATE = 3.0f;
    // Wall-clock seconds from a free spin to the next.
    static constexpr int kFreeSpinWaitSeconds = 25200;

    engine::Handle<engine::Transform> wheel;
    engine::Handle<engine::Button> btnFreeSpin;
    engine::Handle<engine::Button> btnVideoSpin;
    int slotWheel = 0;
    engine::Vec3 angleTarget{0.0f};
    std::vector<engine::Handle<RewardLuckyWheel>> listItemRewards;
    std::vector<engine::Handle<ItemFreeReward>> listItemFreeSpin;
    engine::Handle<engine::Text> txtNumberDaily;
    engine::Handle<engine::RectTransform> rectPointNumberWatchVideoSpin;
    engine::Handle<engine::Text> txtNumberWatchVideo;
    engine::Handle<engine::Image> imgBarProcessWatchVideo;
    engine::Handle<engine::GameObject> objClockFreeSpin;
    engine::Handle<engine::Text> txtClockFreeSpin;
    float WidthBar = 700.0f;
    // Seconds left until the free spin.
    float totalTimeReset = 0.0f;
    bool isCoutdown = false;
    // Frame time gathered towards the next one-second tick.
    float _time = 0.0f;

    // The base Show; shown, the stored state afresh (Init).
    void Show(bool isShown, bool isHideMain) override;
    void OnBackPressed() override;
    // Pieces, milestones, the free spin's wait, the day's video spins, from the stored state.
    void Init();
    void SetupFreeRewards();
    void SetupTimeWaitFreeSpin();
    void SetLayoutBtnVideoSpin();
    // Draws the prize and turns the wheel onto it; the spin counts at once.
    void StartRotateWheel(bool isFree);
    // Pays the prize the wheel stopped on.
    void OnCompleteRotate();
    void OnClickBtnFreeSpin();
    // "video_reward_lucky_wheel", with retries.
    void OnClickBtnVideoSpin();
    void ActionWatchVideo();
    void OnRewardVideo(int x);
    // The angles that stand prize `indexPrize` under the pointer after five turns (not used
    // by the spin).
    static engine::Vec3 CalculateAngle(int indexPrize);

protected:
    // Creation: hooks the spin buttons.
    void Awake() override;

private:
    // Update: the free spin's countdown, ticking once a second.
    void Update() override;
    const DataLuckyWheel* Catalogue() const;
    bool IsSpinning() const;
    void ShowClock(bool isShown);
    void WriteClock();
    // Free button usable, clock hidden: the wait is over.
    void EndCountdown();

    engine::RoutineHandle watchVideo_;
    // When the free spin comes back, while the countdown runs.
    std::optional<WallClock::TimePoint> freeSpinDue_;
    bool spinIsFree_ = false;
};
