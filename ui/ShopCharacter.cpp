/*
 * Runs the character shop: opening fills the content tabs from the catalogue, opens the first tab,
 * and dresses the preview hero and pet; closing makes the level's hero load its skin and pet
 * again. A render texture made in Awake carries the preview camera's view to the picture on the
 * panel. Pet previews are cached by id, and InitPet and ChangePet share that cache, while
 * currentPet tells the repeating action routine which pet to animate. The gold caption follows a
 * subscription that has to be dropped before the shop goes away.
 */
#include "ui/ShopCharacter.h"

#include "data/GameContent.h"
#include "data/PlayerDataManager.h"
#include "data/catalogues/Catalogues.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Wait.h"
#include "engine/ui/RectTransform.h"
#include "framework/CharacterAnimatorHashedKey.h"
#include "framework/TypePet.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "hero/SkinCharacterController.h"
#include "ui/ElementTabBottom.h"
#include "ui/TabEquipmentCharacter.h"
#include "ui/TabTopShopCharacter.h"
#include "ui/UiHelper.h"

namespace {
// The preview's picture, in pixels: about what the panel shows at 1280 × 720.
constexpr int kPreviewWidth = 384;
constexpr int kPreviewHeight = 512;

// An unscoped enum, so these values index listContents directly. The handles there must be stored
// in this order, or a tab is filled with another kind's records.
enum Tab : std::size_t { kSkinTab = 0, kPetTab = 1, kHatTab = 2, kSkillTab = 3 };

const int kActionKey = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action);
}  // namespace

ShopCharacter::ShopCharacter() {
    isDisableWhenClosed = true;
    isAutoSetSortingLayer = true;
}

void ShopCharacter::Awake() {
    UICanvas::Awake();
    UiHelper::Hook(btnClose, [this] { OnBackPressed(); });
    playerData_ = UiHelper::Data();
    // The callback captures this, so the id is kept for OnDestroy to unsubscribe with. Changes to
    // other item types leave the caption alone.
    if (PlayerDataManager* data = playerData_.Get())
        subscription_ = data->actionUITop.Subscribe([this](TypeItem type) {
            if (type == TypeItem::Coin) ShowGold();
        });
    // A catalogue already set on the shop wins; the game's own is only the fallback.
    if (!dataShopSkin)
        if (const Catalogues* catalogues = GameContent::catalogues()) dataShopSkin = catalogues->dataShopSkin;
    // One picture shared by both ends: the camera draws into it and the panel's image reads from
    // it. Giving either a different texture would cut the preview off.
    auto picture = std::make_shared<engine::RenderTexture>("shop_preview", kPreviewWidth, kPreviewHeight);
    if (engine::Camera* camera = previewCamera.Get()) camera->targetTexture = picture;
    if (engine::RawImage* image = imgPreview.Get()) image->texture = picture;
}

// The second argument is ignored, and the base is given false whatever the caller passes.
void ShopCharacter::Show(bool isShown, bool) {
    UICanvas::Show(isShown, false);
    // IsShow() is read after the base call, so the stage and the branch below follow the state the
    // base settled on, not the one asked for.
    if (engine::GameObject* stage = previewStage.Get()) stage->SetActive(IsShow());
    if (IsShow()) {
        Init();
        return;
    }
    // Only the closing path gets here. The notice is put away first, so it is not still up at the
    // next opening.
    DisableNotiNotEnoughtGold();
    GameManager* game = GameManager::Instance();
    LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    // The game, the level or the hero may be absent; the shop then closes without dressing anyone.
    if (CharacterControll* hero = level ? level->Player.Get() : nullptr) {
        hero->InitSkin();
        hero->InitPet();
    }
}

void ShopCharacter::OnBackPressed() {
    Show(false, true);
    UiHelper::PlayButtonSound();
}

void ShopCharacter::Init() {
    if (dataShopSkin) {
        // The size checks let a shop with fewer content tabs work. Passing true sends each tab
        // back to its first page, unlike the reloads, which pass false.
        if (kSkinTab < listContents.size())
            if (TabEquipmentCharacter* skins = listContents[kSkinTab].Get()) skins->Init(dataShopSkin->listDataShopSkins, true);
        if (kPetTab < listContents.size())
            if (TabEquipmentCharacter* pets = listContents[kPetTab].Get()) pets->Init(dataShopSkin->listDataShopPets, true);
        // Hats and skills change no model, but the player sees what was won or bought and
        // unlocks and equips them here as the other kinds.
        if (kHatTab < listContents.size())
            if (TabEquipmentCharacter* hats = listContents[kHatTab].Get()) hats->Init(dataShopSkin->listDataShopHats, true);
        if (kSkillTab < listContents.size())
            if (TabEquipmentCharacter* skills = listContents[kSkillTab].Get())
                skills->Init(dataShopSkin->listDataShopSkills, true);
    }
    // The top tabs receive the shop before ActiveContentTab below switches them on and off.
    for (const engine::Handle<TabTopShopCharacter>& tab : listTabsTop)
        if (TabTopShopCharacter* t = tab.Get()) t->Init(*this);
    ActiveContentTab(0);
    if (::SkinCharacterController* preview = skinCharacterController.Get()) {
        preview->InitSkin();
        if (engine::Animator* animator = preview->animatorShop.Get()) {
            animator->SetInteger("Idle", engine::Random::Index(3));
            animator->SetBool("isIdle", true);
        }
    }
    InitPet();
    ShowGold();
}

// Closes all the content tabs and then opens one, so two can't be open together. An index outside
// listContents leaves them all closed. The sign is tested on the int, because -1 cast to size_t is
// a huge number.
void ShopCharacter::ActiveContentTab(int idTab) {
    for (std::size_t i = 0; i < listContents.size(); ++i) {
        if (TabEquipmentCharacter* tab = listContents[i].Get()) tab->gameObject().SetActive(false);
        if (i < listTabsTop.size())
            if (TabTopShopCharacter* top = listTabsTop[i].Get()) top->DisableTab();
    }
    const auto at = static_cast<std::size_t>(idTab);
    if (idTab < 0 || at >= listContents.size()) return;
    if (TabEquipmentCharacter* tab = listContents[at].Get()) {
        tab->gameObject().SetActive(true);
        // Reset comes after the tab is made active and also sets the page dots, which the tabs
        // share.
        tab->Reset();
    }
    if (at < listTabsTop.size())
        if (TabTopShopCharacter* top = listTabsTop[at].Get()) top->ActiveTab();
}

void ShopCharacter::ReloadTab(std::size_t tab, const std::vector<DataShop>& list) {
    if (tab < listContents.size())
        if (TabEquipmentCharacter* content = listContents[tab].Get()) content->Init(list, false);
}

void ShopCharacter::ReloadLayoutShopSkin() {
    if (dataShopSkin) ReloadTab(kSkinTab, dataShopSkin->listDataShopSkins);
}
void ShopCharacter::ReloadLayoutShopPet() {
    if (dataShopSkin) ReloadTab(kPetTab, dataShopSkin->listDataShopPets);
}
void ShopCharacter::ReloadLayoutShopHat() {
    if (dataShopSkin) ReloadTab(kHatTab, dataShopSkin->listDataShopHats);
}
void ShopCharacter::ReloadLayoutShopSkill() {
    if (dataShopSkin) ReloadTab(kSkillTab, dataShopSkin->listDataShopSkills);
}

// Copies the template "Pets/" plus the type's name under transPets and caches it by id. Returns
// null, with a warning, for an undefined id, a missing parent or a missing template. It neither
// sets currentPet nor hides other pets; that is up to the caller.
engine::GameObject* ShopCharacter::MakePet(int id) {
    const auto pet = static_cast<TypePet>(id);
    engine::GameObject* parent = transPets.Get();
    if (!IsDefined(pet) || !parent) {
        engine::Log::Warning("ShopCharacter: no pet preview for pet " + std::to_string(id));
        return nullptr;
    }
    const std::string path = "Pets/" + std::string(ToString(pet));
    const engine::GameObject* original = GameContent::FindTemplate(path);
    if (!original) {
        engine::Log::Warning("ShopCharacter: no template " + path);
        return nullptr;
    }
    engine::GameObject& copy = engine::Engine::Get().Instantiate(*original, &parent->transform());
    // Assigning through the index also replaces an entry whose object no longer exists.
    dictObjPets[id] = engine::Handle<engine::GameObject>(copy);
    return &copy;
}

void ShopCharacter::InitPet() {
    const PlayerDataManager* data = UiHelper::Data();
    const int id = data ? data->GetIdEquipSkin(TypeEquipment::PET) : -1;
    // Hiding comes before the test for -1, so no old preview stays up when nothing is equipped.
    for (auto& [petId, pet] : dictObjPets)
        if (engine::GameObject* p = pet.Get()) p->SetActive(false);
    if (id == -1) return;
    if (auto found = dictObjPets.find(id); found != dictObjPets.end() && found->second) {
        found->second->SetActive(true);
        currentPet = found->second;
        MakePetDoActionRepeating();
        return;
    }
    // Made now; it acts once it is chosen again.
    if (engine::GameObject* pet = MakePet(id)) pet->SetActive(true);
}

void ShopCharacter::ChangePet(int id) {
    for (auto& [petId, pet] : dictObjPets)
        if (engine::GameObject* p = pet.Get()) p->SetActive(false);
    // Finding the id is not enough: the handle must still point to a living object, otherwise the
    // pet is made again.
    if (auto found = dictObjPets.find(id); found != dictObjPets.end() && found->second) {
        currentPet = found->second;
        found->second->SetActive(true);
    } else if (engine::GameObject* pet = MakePet(id)) {
        pet->SetActive(true);
        pet->transform().SetLocalScale(engine::Vec3(1.0f));
        currentPet = engine::Handle<engine::GameObject>(*pet);
    }
    MakePetDoActionRepeating();
}

// The old routine is stopped first, so only one runs and the first wait starts over. A pet chosen
// at 0 s acts at 10, 15 and 20 s; if another is chosen at 12 s, the next action comes at 22 s.
// While the shop is inactive no routine is started and the handle is left empty.
void ShopCharacter::MakePetDoActionRepeating() {
    engine::StopRoutine(petActions_);
    petActions_ = gameObject().activeInHierarchy() ? engine::StartRoutine(*this, PetActions()) : engine::RoutineHandle{};
}

// Has no end of its own and runs until it is stopped. Each action looks up currentPet afresh.
engine::Routine ShopCharacter::PetActions() {
    co_await engine::Wait(kPetActionFirstSeconds);
    while (true) {
        MakePetDoAction();
        co_await engine::Wait(kPetActionEverySeconds);
    }
}

void ShopCharacter::MakePetDoAction() {
    engine::GameObject* pet = currentPet.Get();
    if (engine::Animator* animator = pet ? pet->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger(kActionKey);
}

// Hides all the dots and then shows the first countTab, so dots left from a tab with more pages
// vanish. With 5 dots, countTab 3 and currentTab 1, dots 0 to 2 show and dot 1 is marked. A
// countTab above the number of dots is cut to it.
void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
    for (const engine::Handle<ElementTabBottom>& dot : listObjTabBottom) UiHelper::SetShown(dot.Get(), false);
    for (int i = 0; i < countTab && i < static_cast<int>(listObjTabBottom.size()); ++i) {
        ElementTabBottom* dot = listObjTabBottom[static_cast<std::size_t>(i)].Get();
        UiHelper::SetShown(dot, true);
        if (dot) dot->Setup(false);
    }
    if (currentTab >= 0 && currentTab < static_cast<int>(listObjTabBottom.size()))
        if (ElementTabBottom* dot = listObjTabBottom[static_cast<std::size_t>(currentTab)].Get()) dot->Setup(true);
}

// A single notice object is moved from cell to cell. Its offsets are zeroed after the move, so it
// doesn't keep its place from the previous cell.
void ShopCharacter::SetParentNotiNotEnoughtGold(engine::Transform& t) {
    engine::GameObject* notice = objNotEnoughtGold.Get();
    if (!notice) return;
    notice->transform().SetParent(&t, false);
    notice->transform().SetLocalPosition(engine::Vec3(0.0f));
    if (auto* rect = notice->GetComponent<engine::RectTransform>()) rect->anchoredPosition = engine::Vec2(0.0f);
}

void ShopCharacter::ActiveNotiNotEnoughtGold(engine::Transform& t) {
    SetParentNotiNotEnoughtGold(t);
    engine::GameObject* notice = objNotEnoughtGold.Get();
    if (!notice) return;
    notice->SetActive(true);
    // The notice hides itself after a moment.
    engine::StopRoutine(noticeTimer_);
    // The earlier timer has just been stopped, so it can't cut the new notice short: shown at 0 s
    // and again at 1 s, it hides at 2.5 s.
    noticeTimer_ = engine::StartRoutine(*this, HideNoticeLater());
}

engine::Routine ShopCharacter::HideNoticeLater() {
    co_await engine::WaitRealtime(kNoticeSeconds);
    DisableNotiNotEnoughtGold();
}

// Leaves a running timer alone: when it fires it hides the notice again, which changes nothing,
// and the next notice replaces it.
void ShopCharacter::DisableNotiNotEnoughtGold() {
    if (engine::GameObject* notice = objNotEnoughtGold.Get()) notice->SetActive(false);
}

void ShopCharacter::ShowGold() {
    const PlayerDataManager* data = playerData_.Get();
    if (engine::Text* caption = txtGold.Get(); caption && data) caption->text = std::to_string(data->GetGold());
}

void ShopCharacter::OnDestroy() {
    if (PlayerDataManager* data = playerData_.Get()) data->actionUITop.Unsubscribe(subscription_);
}

::SkinCharacterController* ShopCharacter::SkinCharacterController() const { return skinCharacterController.Get(); }
