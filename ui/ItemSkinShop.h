#pragma once
#include <string>
#include <vector>

#include "data/catalogues/DataShop.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TypeEquipment.h"
#include "ui/TypeButtonBehavior.h"

class PlayerDataManager;
class ShopCharacter;

// Base of the character shop's cells: one catalogue record, its picture (a tap tries the
// item on the preview) and five action buttons, of which the item's state shows some:
// unlocked and equipped: remove; unlocked: use; otherwise one button per way to unlock it
// (the wheel, gold, videos). Unlocking equips. Subclasses say what each step does to their
// kind of item.
class ItemSkinShop : public engine::Component {
public:
    engine::Handle<engine::Image> icon;
    // Indexed by TypeButtonBehavior.
    std::vector<engine::Handle<engine::Button>> listBtnBehavior;
    engine::Handle<engine::Button> btnView;
    engine::Handle<engine::Text> txtVideo;
    engine::Handle<engine::Text> txtCoin;
    // The cell's background; when unset, the cell's own image.
    engine::Handle<engine::Image> imgBg;
    // Ours: the item's name under its picture.
    engine::Handle<engine::Text> txtName;
    DataShop dataShop;
    engine::Handle<ShopCharacter> shopCharacter;

    virtual void Init(const DataShop& data);
    virtual void OnClickBtnView();
    virtual void OnClickBtnBehaviour(int idBehaviour);
    // The reward of a watched video (the argument is not used): one more video counted, and
    // the item unlocked once enough were watched.
    void OnRewardedVideo(int);
    // Starts the retrying rewarded-video request for this item, owned by this cell.
    void ActionWatchVideo();

    // The background sprite shown (the catalogue's normal or equipped cell).
    const std::string& BackgroundSprite() const { return bgSprite_; }
    bool IsShown(TypeButtonBehavior button) const;

protected:
    // Awake: the picture and the five buttons call their handlers; the shop is the
    // controller's. Init may come first (a tab not yet shown is filled all the same).
    void Awake() override;

    virtual TypeEquipment Kind() const = 0;
    virtual const char* VideoPlacement() const = 0;
    // Skill cells keep their background as it is.
    virtual bool ShowsItemBackground() const { return true; }
    // After an unlock with gold or a video.
    virtual void Refresh() = 0;
    virtual void Remove() = 0;
    virtual void Use() = 0;

    int Id() const { return dataShop.idSkin; }
    // The shop preview's ChangeSkin(type, id).
    void Preview(TypeEquipment type, int id) const;
    static PlayerDataManager* Data();

private:
    void SetBackground(std::size_t sprite);
    void ShowButton(TypeButtonBehavior button);
    // The shown action buttons side by side, centred in the cell.
    void LayOutButtons();
    void UnlockByCoin();

    std::string bgSprite_;
};
