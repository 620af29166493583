#pragma once
#include <map>
#include <memory>
#include <vector>

#include "data/catalogues/DataShopSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/MulticastAction.h"
#include "framework/TypeItem.h"
#include "ui/UICanvas.h"

class ElementTabBottom;
class PlayerDataManager;
class SkinCharacterController;
class TabEquipmentCharacter;
class TabTopShopCharacter;
namespace engine {
class Transform;
}

// The character shop: a live preview of the hero and the chosen pet, top tabs, one paged
// content tab per item kind with a cell per catalogue record, and page dots. Every opening
// rebuilds the skin and pet tabs from the catalogue and the stored player state; closing
// dresses the level's hero in what is now equipped.
class ShopCharacter : public UICanvas {
public:
    // Pet previews act after this long, then again every kPetActionEverySeconds.
    static constexpr float kPetActionFirstSeconds = 10.0f;
    static constexpr float kPetActionEverySeconds = 5.0f;
    // Ours: how long the not-enough-gold notice stays.
    static constexpr float kNoticeSeconds = 1.5f;

    ShopCharacter();

    // Skin, pet, hat, skill (the skin tab first, the pet tab second, the skill tab fourth).
    std::vector<engine::Handle<TabEquipmentCharacter>> listContents;
    // The top tab of content tab i at index i.
    std::vector<engine::Handle<TabTopShopCharacter>> listTabsTop;
    std::shared_ptr<const DataShopSkin> dataShopSkin;
    engine::Handle<::SkinCharacterController> skinCharacterController;
    engine::Handle<engine::GameObject> transPets;
    // Pet id → its preview, made on first use and kept for the run.
    std::map<int, engine::Handle<engine::GameObject>> dictObjPets;
    engine::Handle<engine::GameObject> currentPet;
    std::vector<engine::Handle<ElementTabBottom>> listObjTabBottom;
    engine::Handle<engine::GameObject> objNotEnoughtGold;
    // Ours: the close button, the gold held, and the preview's stage: its camera draws the
    // model and pet into imgPreview while the shop is shown.
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Text> txtGold;
    engine::Handle<engine::GameObject> previewStage;
    engine::Handle<engine::Camera> previewCamera;
    engine::Handle<engine::RawImage> imgPreview;

    // The base Show (always with isHideMain false); shown: Init; hidden: the level's hero
    // wears the equipped skin and pet.
    void Show(bool isShown, bool isHideMain) override;
    // Closes the shop, then the button sound.
    void OnBackPressed() override;
    void Init();
    void ActiveContentTab(int idTab);
    // Each redraws one tab's cells, staying on its page.
    void ReloadLayoutShopSkin();
    void ReloadLayoutShopPet();
    void ReloadLayoutShopHat();
    void ReloadLayoutShopSkill();
    // Shows the pet `id` (made on first use) and restarts its periodic action.
    void ChangePet(int id);
    // Shows the equipped pet, if any.
    void InitPet();
    void MakePetDoActionRepeating();
    void MakePetDoAction();
    // The first countTab dots shown, dot currentTab as the page shown.
    void SetupTabBottom(int currentTab, int countTab);
    // Shows the notice on the cell `t`.
    void ActiveNotiNotEnoughtGold(engine::Transform& t);
    void SetParentNotiNotEnoughtGold(engine::Transform& t);
    void DisableNotiNotEnoughtGold();
    ::SkinCharacterController* SkinCharacterController() const;

protected:
    // Awake: hooks the close button; the gold caption follows the balance; makes the
    // preview's picture.
    void Awake() override;

private:
    void OnDestroy() override;
    void ReloadTab(std::size_t tab, const std::vector<DataShop>& list);
    engine::GameObject* MakePet(int id);
    engine::Routine PetActions();
    engine::Routine HideNoticeLater();
    void ShowGold();

    engine::RoutineHandle petActions_;
    engine::RoutineHandle noticeTimer_;
    engine::Handle<PlayerDataManager> playerData_;
    MulticastAction<TypeItem>::Id subscription_ = 0;
};
