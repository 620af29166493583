#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/MulticastAction.h"
#include "framework/TypeItem.h"

class PlayerDataManager;

// The top bar of the HUD: the gold counter (counting up to each new balance), the key panel
// (dropping into view when a key comes, then retracting) and the level caption, which the game
// controller shows and hides.
class UiTop : public engine::Component {
public:
    // The panel's anchored y while shown and while tucked away above the screen.
    static constexpr float kKeyPanelShownY = -50.0f;
    static constexpr float kKeyPanelHiddenY = 135.0f;

    engine::Handle<engine::Text> txtGold;
    engine::Handle<engine::Button> btnSetting;
    engine::Handle<engine::RectTransform> transCoin;
    std::vector<engine::Handle<engine::Image>> listImgKeys;
    engine::Handle<engine::RectTransform> objKey;
    engine::Handle<engine::GameObject> Level_Text;
    // The gold the counter shows now.
    int tmpCoin = 0;

    // 0: the counter shows the stored gold at once; other types do nothing.
    void UpdateUiGold(int type);
    // The currency-changed event: keys → the key panel with its drop; gold → the count-up.
    void UpdateUIHaveAnim(TypeItem type);
    // Full keys for the first min(keys, 3) images; with isAni the panel drops and retracts.
    void UpdateLayoutKey(bool isAni);
    // Counts the shown gold from tmpCoin to coin over 0.3 s, ending on the stored gold.
    void SetTextCoin(int coin);
    void PlayAnimationScale(engine::Transform& t);
    // Ours: opens the settings screen (the race pauses while it is open).
    void OnClickBtnSetting();

private:
    // Start: every screen and the player data exist; hooks the button and the currency event.
    void Start() override;
    void OnDestroy() override;
    void ShowGold(int gold);

    engine::Tween tweenCoin;
    engine::Handle<PlayerDataManager> playerData_;
    MulticastAction<TypeItem>::Id subscription_{};
};
