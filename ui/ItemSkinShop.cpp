/*
 * Draws a shop cell from its catalogue record and the player's stored state, and turns taps on its
 * buttons into unlocking, equipping or removing. Init decides which buttons show;
 * OnClickBtnBehaviour sends a tap on one of them to the matching step. The gold and video unlocks
 * write to the player data first and then call the subclass's Refresh, so the redraw reads the new
 * state. The cell keeps no unlocked or equipped flag of its own, so it has to be drawn again after
 * each change.
 */
#include "ui/ItemSkinShop.h"

#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/DataTexture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "hero/SkinCharacterController.h"
#include "ui/ActionWatchVideo.h"
#include "ui/ShopCharacter.h"
#include "ui/UiSprites.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"

namespace {
constexpr int kButtons = 5;
// Canvas units between two action buttons shown side by side.
constexpr float kButtonGap = 6.0f;
}  // namespace

PlayerDataManager* ItemSkinShop::Data() { return UiHelper::Data(); }

void ItemSkinShop::Awake() {
    UiHelper::Hook(btnView, [this] { OnClickBtnView(); });
    // The position in the list is the TypeButtonBehavior value passed on, so the order of the
    // buttons in the list matters.
    for (std::size_t i = 0; i < listBtnBehavior.size(); ++i)
        UiHelper::Hook(listBtnBehavior[i], [this, i] { OnClickBtnBehaviour(static_cast<int>(i)); });
    if (UiController* ui = UiHelper::Controller()) shopCharacter = ui->ShopCharater;
}

bool ItemSkinShop::IsShown(TypeButtonBehavior button) const {
    const auto i = static_cast<std::size_t>(button);
    const engine::Button* b = i < listBtnBehavior.size() ? listBtnBehavior[i].Get() : nullptr;
    return b && b->gameObject().activeSelf();
}

void ItemSkinShop::ShowButton(TypeButtonBehavior button) {
    const auto i = static_cast<std::size_t>(button);
    if (i < listBtnBehavior.size()) UiHelper::SetShown(listBtnBehavior[i].Get(), true);
}

void ItemSkinShop::SetBackground(std::size_t sprite) {
    const DataTexture* textures = UiSprites::Textures();
    // Without the catalogue or with an index past its end, the cell keeps the background it had.
    if (!textures || sprite >= textures->ListSprBgItemShops.size()) return;
    bgSprite_ = textures->ListSprBgItemShops[sprite];
    // Cells of a tab not yet shown are drawn before they wake: the fallback is taken here.
    if (!imgBg) imgBg = engine::Handle<engine::Image>(gameObject().GetComponent<engine::Image>());
    if (engine::Image* bg = imgBg.Get()) UiSprites::Apply(*bg, bgSprite_);
}

void ItemSkinShop::Init(const DataShop& data) {
    // ItemSkill passes dataShop itself when it redraws, so this may be a self-assignment and must
    // stay harmless.
    dataShop = data;
    if (engine::Image* picture = icon.Get()) picture->SetNativeSize();
    // All hidden first, so that no button of the previous state stays when, say, USE gives way to
    // REMOVE.
    for (const engine::Handle<engine::Button>& b : listBtnBehavior) UiHelper::SetShown(b.Get(), false);
    if (engine::Text* coin = txtCoin.Get()) coin->text = std::to_string(data.numberCoinUnlock);

    // With no sprite found for the item, the picture keeps the one it has, at the native size set
    // above.
    if (const std::string* sprite = UiSprites::ItemIcon(Kind(), Id())) {
        if (engine::Image* picture = icon.Get()) {
            UiSprites::Apply(*picture, *sprite);
            picture->SetNativeSize();
        }
    }
    if (engine::Text* name = txtName.Get()) name->text = UiSprites::ItemName(Kind(), Id());
    if (ShowsItemBackground()) SetBackground(0);

    const PlayerDataManager* player = Data();
    if (!player) return;
    if (player->GetUnlockSkin(Kind(), Id())) {
        if (player->GetIdEquipSkin(Kind()) == Id()) {
            ShowButton(TypeButtonBehavior::REMOVE);
            if (ShowsItemBackground()) SetBackground(1);
        } else {
            ShowButton(TypeButtonBehavior::USE);
        }
    } else {
        // The unlock ways are flags and can be combined: COIN with VIDEO shows two buttons. An
        // item with none of the three shows no button.
        if (HasFlag(data.typeUnlock, TypeUnlockSkin::SPIN)) ShowButton(TypeButtonBehavior::SPIN);
        if (HasFlag(data.typeUnlock, TypeUnlockSkin::COIN)) ShowButton(TypeButtonBehavior::UNLOCK_BY_COIN);
        if (HasFlag(data.typeUnlock, TypeUnlockSkin::VIDEO)) {
            ShowButton(TypeButtonBehavior::UNLOCK_BY_VIDEO);
            if (engine::Text* videos = txtVideo.Get())
                videos->text = std::to_string(player->GetNumberWatchVideoSkin(Kind(), Id())) + "/" +
                               std::to_string(data.numberVideoUnlock);
        }
    }
    // Last, because the positions depend on which buttons were switched on above.
    LayOutButtons();
}

void ItemSkinShop::LayOutButtons() {
    std::vector<engine::RectTransform*> shown;
    for (const engine::Handle<engine::Button>& b : listBtnBehavior)
        if (b && b->gameObject().activeSelf())
            if (auto* rect = b->GetComponent<engine::RectTransform>()) shown.push_back(rect);
    // Offsets run evenly around zero. Three buttons 100 wide give a middle of 1 and x of -106, 0
    // and 106; two give 0.5 and x of -53 and 53. Each offset uses the button's own width, so even
    // gaps need equal widths.
    const float middle = (static_cast<float>(shown.size()) - 1.0f) * 0.5f;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchoredPosition.x = (static_cast<float>(i) - middle) * (shown[i]->sizeDelta.x + kButtonGap);
}

void ItemSkinShop::Preview(TypeEquipment type, int id) const {
    const ShopCharacter* shop = shopCharacter.Get();
    if (::SkinCharacterController* preview = shop ? shop->SkinCharacterController() : nullptr)
        preview->ChangeSkin(type, id);
}

void ItemSkinShop::OnClickBtnView() { UiHelper::PlayButtonSound(); }

void ItemSkinShop::OnClickBtnBehaviour(int idBehaviour) {
    UiHelper::PlayButtonSound();
    // Checked before the cast, so that an index outside 0 to 4 does nothing beyond the sound.
    if (idBehaviour < 0 || idBehaviour >= kButtons) return;
    switch (static_cast<TypeButtonBehavior>(idBehaviour)) {
        case TypeButtonBehavior::SPIN:
            if (ShopCharacter* shop = shopCharacter.Get()) shop->OnBackPressed();
            if (UiController* ui = UiHelper::Controller()) ui->OpenLuckyWheel();
            break;
        case TypeButtonBehavior::UNLOCK_BY_COIN: UnlockByCoin(); break;
        case TypeButtonBehavior::UNLOCK_BY_VIDEO: ActionWatchVideo(); break;
        case TypeButtonBehavior::REMOVE: Remove(); break;
        case TypeButtonBehavior::USE: Use(); break;
    }
}

void ItemSkinShop::UnlockByCoin() {
    GameManager* game = GameManager::Instance();
    PlayerDataManager* player = Data();
    Profile* profile = game ? game->Profile() : nullptr;
    if (!player || !profile) return;
    // Gold equal to the price is enough: 500 gold buys an item of 500 and leaves 0. With less,
    // nothing is stored and the shop shows its notice at this cell.
    if (profile->GetGold() < dataShop.numberCoinUnlock) {
        if (ShopCharacter* shop = shopCharacter.Get()) shop->ActiveNotiNotEnoughtGold(transform());
        return;
    }
    player->SetUnlockSkin(Kind(), Id());
    profile->AddGold(-dataShop.numberCoinUnlock, "shop");
    Refresh();
}

void ItemSkinShop::ActionWatchVideo() {
    StartWatchVideo(*this, VideoPlacement(), [this](int x) { OnRewardedVideo(x); });
}

void ItemSkinShop::OnRewardedVideo(int) {
    PlayerDataManager* player = Data();
    if (!player) return;
    const int n = player->GetNumberWatchVideoSkin(Kind(), Id());
    // The video just watched is not in n yet: with 3 needed and 2 stored, 2 + 1 reaches 3 and
    // unlocks.
    if (n + 1 >= dataShop.numberVideoUnlock) player->SetUnlockSkin(Kind(), Id());
    // Stored before Refresh, so that a cell still locked shows the new count, such as 2/3.
    player->SetNumberWatchVideoSkin(Kind(), Id(), n + 1);
    Refresh();
}
