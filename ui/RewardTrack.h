#pragma once
#include <optional>

#include "data/catalogues/RewardEndGame.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class PlayerDataManager;
struct DataRewardEndGame;

// The end-of-level reward track's step, shown by the win screen and by the standalone
// progress panel (PopupShowRewards): each win moves the current reward one step on.
class RewardTrack {
public:
    // The widgets that show the track (any may be null).
    struct View {
        engine::Image* iconRewardBg = nullptr;
        engine::Image* iconReward = nullptr;
        engine::Text* txtReward = nullptr;
        engine::Text* txtCoinReward = nullptr;
        engine::Image* imgProcessReward = nullptr;
    };
    struct Step {
        RewardEndGame reward;
        // The win reached the reward's goal; the progress is back at 0.
        bool completed = false;
        // The rating popup is due (offered once: "showRate" is stored as 1 now).
        bool rateDue = false;
        // Progress in percent, truncated.
        int percent = 0;
    };

    // One win: an index past the end goes back to 0; the current reward is shown, its stored
    // progress grows by one and fills the bars from 0 over a second. Nullopt without a track.
    static std::optional<Step> Advance(const DataRewardEndGame* rewards, PlayerDataManager& data, const View& view);

    // Counts `shown` up (or down) to `target` over a second in `text` as "N%", ending on
    // `final`. The tween is made once and restarted from the shown value on later calls.
    static void CountPercent(engine::Tween& tween, int& shown, const int& final, int target,
                             engine::Handle<engine::Text> text, engine::GameObject& link);
};
