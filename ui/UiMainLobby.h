#pragma once
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/WallClock.h"
#include "ui/UICanvas.h"

class MoreGamePanel;
class UiRemainTimeToPlay;

// The lobby, shown over a freshly loaded level until the player taps play: the level, the
// keys held, play, the wheel, the shops, no-ads, settings, and a gift box a rewarded video
// opens every ten minutes.
class UiMainLobby : public UICanvas {
public:
    // Wall-clock seconds between two gifts.
    static constexpr int kGiftEverySeconds = 600;

    // The play button.
    engine::Handle<engine::GameObject> btnHide;
    engine::GameObject* BtnPlay() const { return btnHide.Get(); }
    engine::Handle<engine::Button> btnLuckySpin;
    engine::Handle<engine::Button> btnSkin;
    engine::Handle<engine::Button> btnShop;
    engine::Handle<engine::Button> btnNoAds;
    engine::Button* BtnNoAds() const { return btnNoAds.Get(); }
    engine::Handle<engine::Button> btnSetting;
    engine::Handle<engine::Button> btnGift;
    std::vector<engine::Handle<engine::Image>> listImgKeys;
    engine::Handle<engine::Text> txtCurentLevel;
    engine::Handle<engine::GameObject> AnimationLeft;
    engine::Handle<engine::GameObject> AnimationRight;
    // Ours: the time to the next gift, shown while the box is closed.
    engine::Handle<::UiRemainTimeToPlay> giftTime;
    // Ours: the button that opens the cross-promotion panel, and the panel.
    engine::Handle<engine::Button> btnMoreGame;
    engine::Handle<::MoreGamePanel> moreGamePanel;
    // No gift was ever opened on this installation (set by IsShowGift).
    bool isFistOpen = false;

    // The base Show; hidden, the play button goes too; shown, the stored state afresh and the
    // gift box when one is due.
    void Show(bool isShown, bool isHideMain) override;
    // Keys, level caption, the no-ads button, from the stored state.
    void Init();
    void SetLayoutKey();
    // A gift is due (and, past the first, its ten minutes start again now).
    bool IsShowGift();
    // The play button: starts the race when a level is ready (ignored while one loads),
    // hides the lobby, plays the button sound.
    void OnClickBtnPlay();
    void OnClickBtnSpin();
    void OnClickShopSkin();
    void OnClickBtnShopIap();
    // The purchase of the ad removal happens in the purchase shop.
    void OnClickBtnNoAds();
    // Ours: opens the settings screen.
    void OnClickBtnSetting();
    // "video_reward_gift_box", with retries.
    void OnClickBtnGift();
    // Ours: opens the cross-promotion panel over the lobby.
    void OnClickBtnMoreGame();
    // The gift: an unowned skin or hat at the first gift, one in five after; else 200 … 999 gold.
    void OnRewardGift(int x);
    // An unowned skin (hat) the wheel does not hold, drawn at random; -1 when none.
    int GetIdSkin();
    int GetIdHat();
    void ShowAniHide() { Show(false, true); }
    void ActiveMainLobby() { Show(true, true); }
    void Hack();

protected:
    // Registers the buttons' handlers.
    void Awake() override;
    // A screen of the game's flow: below any popup.
    bool IsPopup() const override { return false; }

private:
    // Update: the gift countdown while the box is closed.
    void Update() override;
    bool GrantItemGift();
    // The countdown to the next gift, from the stored gift time.
    void ShowGiftCountdown(bool isShown);

    engine::RoutineHandle watchVideo_;
    // When the next gift is due, while the countdown shows (read from the player data as
    // the lobby opens, so a frame reads no storage).
    std::optional<WallClock::TimePoint> giftDue_;
};
