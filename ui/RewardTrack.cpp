/*
 * Advances the end-of-level reward by one win and animates the progress. Advance reads the index
 * and progress from the player data, stores the new progress and returns a Step saying what the
 * caller must do next, such as offering the reward or the rating. It does not move to the next
 * entry itself; PopupRewardEndGame does that later. CountPercent runs the number beside the bars.
 */
#include "ui/RewardTrack.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "data/catalogues/DataRewardEndGame.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/GameManager.h"
#include "services/TamberRemoteConfig.h"
#include "ui/RewardIcon.h"
#include "ui/UiHelper.h"

namespace {
constexpr float kProgressSeconds = 1.0f;

void FillFromZero(engine::Image* image, float to) {
    if (!image) return;
    // A fill still running from an earlier showing would go on writing to the same image.
    engine::Tweens::Kill(image->gameObject());
    image->SetFillAmount(0.0f);
    engine::UiTweens::Fill(*image, to, kProgressSeconds).SetLink(image->gameObject());
}
}  // namespace

std::optional<RewardTrack::Step> RewardTrack::Advance(const DataRewardEndGame* rewards, PlayerDataManager& data,
                                                      const View& view) {
    UiHelper::SetShown(view.txtCoinReward, false);
    // The catalogue always holds an entry; without one there is no track to move.
    if (!rewards || rewards->Datas.empty()) return std::nullopt;
    int index = data.GetCurrentIndexRewardEndGame();
    // The index is advanced elsewhere without a limit: with 5 entries, a stored 5 restarts the
    // track at 0.
    if (index < 0 || index >= static_cast<int>(rewards->Datas.size())) {
        data.SetCurrentIndexRewardEndGame(0);
        index = 0;
    }
    Step step;
    step.reward = rewards->Datas[static_cast<std::size_t>(index)];
    const RewardEndGame& reward = step.reward;
    RewardIcon::Show(reward, data, view.iconReward, view.txtReward, view.txtCoinReward);
    // Copied after RewardIcon::Show has chosen the sprite, so the background matches the icon that
    // fills over it.
    if (view.iconRewardBg && view.iconReward) view.iconRewardBg->sprite = view.iconReward->sprite;
    for (engine::Image* icon : {view.iconRewardBg, view.iconReward})
        if (icon) icon->SetNativeSize();

    // Kept in a local, because the stored progress may be reset below while the fill still needs
    // this count. With a goal of 3 and 1 stored, it becomes 2.
    const int number = data.GetProcessReceiveRewardEndGame() + 1;
    data.SetProcessReceiveRewardEndGame(number);
    if (number < reward.NumberWin) {
        GameManager* game = GameManager::Instance();
        const int displayLevel = game ? game->DataLevel().DisplayLevel() : 1;
        // Considered only on a win that leaves the reward unfinished, so the two offers do not
        // come together. The stored flag is set at once, whether or not the caller opens the
        // popup.
        if (engine::Prefs::GetInt("showRate", 0) == 0 &&
            displayLevel >= TamberRemoteConfig::GetIntConfig("config_show_rate_game", 1000)) {
            step.rateDue = true;
            engine::Prefs::SetInt("showRate", 1);
        }
    } else {
        data.SetProcessReceiveRewardEndGame(0);
        step.completed = true;
    }

    // A goal of 0 wins counts as reached.
    const float p = reward.NumberWin > 0 ? static_cast<float>(number) / static_cast<float>(reward.NumberWin) : 1.0f;
    FillFromZero(view.imgProcessReward, p);
    // 2 wins of 3 give 66, not 67; a reached goal gives 100.
    step.percent = static_cast<int>(p * 100.0f);
    FillFromZero(view.iconReward, p);
    return step;
}

void RewardTrack::CountPercent(engine::Tween& tween, int& shown, const int& final, int target,
                               engine::Handle<engine::Text> text, engine::GameObject& link) {
    // An existing tween is redirected from the value now on screen, so the number does not jump
    // back.
    if (tween.IsActive()) {
        tween.ChangeValues(static_cast<float>(shown), static_cast<float>(target));
        return;
    }
    // `shown` and `final` are held by reference and must outlive the tween. `final` is read only
    // on completion, so a value changed meanwhile is the one it ends on. Auto-kill is off so that
    // the finished tween remains for the branch above.
    tween = engine::Tweens::Number(shown, target, kProgressSeconds,
                                   [&shown, text](int value) {
                                       shown = value;
                                       if (engine::Text* t = text.Get()) t->text = std::to_string(value) + "%";
                                   })
                .SetAutoKill(false)
                .SetLink(link)
                .OnComplete([&shown, &final, text] {
                    shown = final;
                    if (engine::Text* t = text.Get()) t->text = std::to_string(final) + "%";
                });
}
