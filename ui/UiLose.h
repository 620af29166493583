#pragma once
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

// The lose screen, opened by the end of a lost level: retry (with an interstitial), and in
// its design a revive for a rewarded video, which every loss hides.
class UiLose : public UICanvas {
public:
    static constexpr const char* kRetryCaption = "Try again!!!";

    engine::Handle<engine::Button> btnRetry;
    engine::Handle<engine::Text> text_btnRetry;
    // The revive button and its backdrop.
    engine::Handle<engine::Button> btnSkipLevel;
    engine::Button* btnRevive() const { return btnSkipLevel.Get(); }
    engine::Handle<engine::Image> imgSkipLevelBg;
    engine::Tween tween;

    void Show(bool isShown, bool isHideMain) override;
    // The racers' loss paths: no revive, the retry caption.
    void SetWhenLose();
    // Retry: closes the screen, asks for the "end_game_lose" interstitial and loads the same
    // level again.
    void OnClickBtnRetry();
    // "video_reward_revive", asked for once; ignored while the backdrop is full.
    void OnClickBtnRevive();
    void OnReward(int x);

protected:
    // Registers the buttons' handlers.
    void Awake() override;
    // A screen of the game's flow: below any popup.
    bool IsPopup() const override { return false; }

private:
    engine::Routine IEWaitRevive();
};
