// The character shop on the shipped content, driven by taps on its widgets: buying with gold
// (never with too little), unlocking with videos, equipping and removing, the pet preview's
// periodic action, and what the racer wears after the shop closes and after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/GameContent.h"
#include "data/PlayerDataManager.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataShopSkin.h"
#include "data/catalogues/DataTexture.h"
#include "data/catalogues/DataTextureSkin.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "hero/PetController.h"
#include "hero/SkinCharacterController.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestSupport.h"
#include "ui/ElementTabBottom.h"
#include "ui/ItemHat.h"
#include "ui/ItemPet.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/ItemSkill.h"
#include "ui/ItemSkin.h"
#include "ui/ShopCharacter.h"
#include "ui/UiSprites.h"
#include "ui/TabContentPet.h"
#include "ui/TabContentSkill.h"
#include "ui/TabContentSkin.h"
#include "ui/TabHat.h"
#include "ui/TabTopShopCharacter.h"
#include "ui/UiController.h"
#include "ui/WaitingCanvas.h"

namespace {

using Button = TypeButtonBehavior;

// Fixture that runs a whole ShippedGame per test. The helpers reach the game through
// GameManager::Instance() each time they are called, so they follow a Start() made in the middle
// of a test. References a test took before such a Start(), such as a cell or the shop, belong to
// the destroyed game and must be fetched again.
class ShopCharacterTest : public ::testing::Test {
public:
    void SetUp() override { Start(); }
    void TearDown() override {
        // The game goes first, so the ad network it was started with is still installed while the
        // game is being destroyed.
        game.reset();
        platform::AdNetwork::Install(nullptr);
    }
    // A game on `dataDir` (a throw-away folder when empty), in its lobby.
    void Start(const std::filesystem::path& dataDir = {}) {
        // Resetting here, rather than leaving it to the assignment below, ends the old game before
        // its ad network is replaced. The assignment alone would build the second game while the
        // first still lived. For a restart on the same folder it also means the first run is over
        // before the second begins.
        game.reset();
        // The network has to be in place before the game is built. A test that wants other ad
        // settings changes ads first and then calls Start() again, since SetUp() has already
        // started a game with the defaults.
        platform::AdNetwork::Install(std::make_unique<platform::HouseAdNetwork>(ads));
        game = std::make_unique<testing_support::ShippedGame>(testing_support::ShippedGame::Hero::Idle, dataDir);
        // An ASSERT macro returns from the function it stands in, so Start() and OpenShop() must
        // stay void. A failure here within SetUp() makes gtest skip the test body.
        ASSERT_TRUE(game->ok()) << game->why();
        engine::InputSystem::Get().SetSource(nullptr);
        ASSERT_TRUE(game->StepUntil(GameState::LOBBY));
        game->Step(2);
    }

    GameManager& Game() { return *GameManager::Instance(); }
    PlayerDataManager& Data() { return *Game().PlayerDataManager(); }
    ShopCharacter& Shop() { return *Game().UiController()->ShopCharater; }
    // Steps one frame whether or not the tap landed, so the checks that follow see the state after
    // that frame. Tests that count time have this extra frame in their sum. The result tells
    // whether the tap landed; wrap it in ASSERT_TRUE so that a wrong path does not pass unnoticed.
    bool Click(std::string_view path) {
        const bool clicked = engine::UiSystem::Get().Click(path);
        game->Step();
        return clicked;
    }
    // Stands for "on screen" in these tests: a closed shop is expected not to be found by its
    // path, although the ShopCharacter object behind Shop() lives on and is opened again.
    bool Shown(std::string_view path) { return engine::UiSystem::Get().FindWidget(path) != nullptr; }
    void OpenShop() { ASSERT_TRUE(Click("UiMainLobby/btnSkin")); }
    // Cell i of the skin, pet or skill tab, with its catalogue record.
    ItemSkin& SkinCell(int i) { return *Tab<TabContentSkin>(0).listItems.at(static_cast<std::size_t>(i)); }
    ItemPet& PetCell(int i) { return *Tab<TabContentPet>(1).listItems.at(static_cast<std::size_t>(i)); }
    ItemSkill& SkillCell(int i) { return *Tab<TabContentSkill>(3).listItems.at(static_cast<std::size_t>(i)); }
    ItemHat& HatCell(int i) { return *Tab<TabHat>(2).listItemHats.at(static_cast<std::size_t>(i)); }
    // Uses activeInHierarchy, so a tab counts as shown only while the objects above it are active
    // too.
    bool TabShown(std::size_t i) { return Shop().listContents.at(i)->gameObject().activeInHierarchy(); }
    const DataShopSkin& Catalogue() { return *GameContent::catalogues()->dataShopSkin; }
    const DataShop& SkinRecord(int i) { return Catalogue().listDataShopSkins.at(static_cast<std::size_t>(i)); }
    int PreviewSkin() { return static_cast<int>(Shop().SkinCharacterController()->Skin()); }
    // Gives the index of the active model, which the tests compare directly with a skin id. The
    // result is -1 if no model is active, and the highest index if several are. A current level
    // with a player must exist.
    int HeroModelShown() {
        CharacterControll* hero = Game().CurrentLevelManager()->Player.Get();
        int shown = -1;
        for (std::size_t i = 0; i < hero->Heros.size(); ++i)
            if (hero->Heros[i]->activeSelf()) shown = static_cast<int>(i);
        return shown;
    }
    // Gives an empty string when no pet has been chosen or the pet has no Animator, so a
    // comparison with a state name fails as an ordinary expectation.
    std::string PetState() {
        engine::GameObject* pet = Shop().currentPet.Get();
        const engine::Animator* animator = pet ? pet->GetComponent<engine::Animator>() : nullptr;
        return animator ? std::string(animator->currentStateName()) : "";
    }

    platform::HouseAdNetwork::Settings ads;
    std::unique_ptr<testing_support::ShippedGame> game;

private:
    template <class T>
    T& Tab(std::size_t i) {
        // The caller must pair the type with its place in listContents: 0 is TabContentSkin, 1
        // TabContentPet, 2 TabHat and 3 TabContentSkill. With any other pairing the cast gives
        // null. An index past the end throws from at().
        return *dynamic_cast<T*>(Shop().listContents.at(i).Get());
    }
};

TEST_F(ShopCharacterTest, TooLittleGoldBuysNothingAndShowsTheNoticeUnderTheTappedCell) {
    const DataShop& record = SkinRecord(0);
    ASSERT_TRUE(HasFlag(record.typeUnlock, TypeUnlockSkin::COIN));
    // One coin below the price is the closest amount that must still be refused; the second half
    // of the test sets the exact price, the closest that must be accepted.
    Data().SetGold(record.numberCoinUnlock - 1);
    OpenShop();
    // Read after the shop has opened, because opening can itself store a default skin when none is
    // equipped. The comparison below then covers the tap alone.
    const int equipped = Data().GetIdEquipSkin(TypeEquipment::SKIN);
    ASSERT_TRUE(Click("ItemSkin0/btnUnlockCoin"));
    EXPECT_EQ(Data().GetGold(), record.numberCoinUnlock - 1);
    EXPECT_FALSE(Data().GetUnlockSkin(TypeEquipment::SKIN, record.idSkin));
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKIN), equipped);
    EXPECT_TRUE(SkinCell(0).IsShown(Button::UNLOCK_BY_COIN));
    engine::GameObject& notice = *Shop().objNotEnoughtGold;
    EXPECT_TRUE(notice.activeInHierarchy());
    // The notice is a single object that is moved under whichever cell was tapped, so its parent
    // tells where it appears.
    EXPECT_EQ(notice.transform().parent(), &SkinCell(0).transform());
    // The game runs at 60 steps a second; the five extra steps keep the check clear of the very
    // frame on which the notice runs out.
    game->Step(static_cast<int>(ShopCharacter::kNoticeSeconds * 60) + 5);
    EXPECT_FALSE(notice.activeInHierarchy()) << "the notice goes by itself";

    // Exactly the price is enough.
    Data().SetGold(record.numberCoinUnlock);
    ASSERT_TRUE(Click("ItemSkin0/btnUnlockCoin"));
    EXPECT_EQ(Data().GetGold(), 0);
    EXPECT_TRUE(Data().GetUnlockSkin(TypeEquipment::SKIN, record.idSkin));
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKIN), record.idSkin);
    EXPECT_EQ(PreviewSkin(), record.idSkin);
    EXPECT_TRUE(SkinCell(0).IsShown(Button::REMOVE));
    EXPECT_FALSE(SkinCell(0).IsShown(Button::UNLOCK_BY_COIN));
    EXPECT_EQ(SkinCell(0).BackgroundSprite(), "bg_item_shop_equipped");
    EXPECT_FALSE(notice.activeInHierarchy());
}

// Hats and skills won on the wheel, given or bought have tabs of their own: the top tab opens
// its content tab with a cell per record and its picture, and an owned item is equipped there.
TEST_F(ShopCharacterTest, HatAndSkillTabsShowWhatIsOwnedAndEquipIt) {
    const DataShop& hat = Catalogue().listDataShopHats.at(1);
    // No SetIdEquipSkin() follows: unlocking an item also equips it, which is why the cell is
    // expected to show REMOVE further down. It is done before the shop opens, so the cells are
    // filled with the hat already owned.
    Data().SetUnlockSkin(TypeEquipment::HAT, hat.idSkin);  // as the wheel gives it
    OpenShop();
    const DataTexture& textures = *GameContent::catalogues()->dataTexture;
    struct Case {
        const char* tab;
        std::size_t index;
    } cases[] = {{"TabHats", 2}, {"TabSkills", 3}, {"TabPets", 1}, {"TabSkins", 0}};
    // The shop opens on the skins, so that tab comes last and its tap is a real change like the
    // others. For each tap every content tab is checked, so one left open behind the new one fails
    // as well.
    for (const Case& c : cases) {
        ASSERT_TRUE(Click(c.tab)) << c.tab;
        for (std::size_t i = 0; i < Shop().listContents.size(); ++i) EXPECT_EQ(TabShown(i), i == c.index) << c.tab;
    }

    // The loop above ended on the skins, so the hats must be opened again before their cells can
    // be tapped.
    ASSERT_TRUE(Click("TabHats"));
    EXPECT_EQ(UiSprites::NameOf(*HatCell(1).icon), *textures.GetIconHat(hat.idSkin));
    EXPECT_TRUE(HatCell(1).IsShown(Button::REMOVE)) << "won, so worn";
    EXPECT_FALSE(HatCell(0).IsShown(Button::REMOVE));
    ASSERT_TRUE(Click("ItemHat1/btnRemove"));
    // For a hat -1 means none is worn. Skills differ: removing one puts skill 0 back.
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::HAT), -1);
    EXPECT_TRUE(HatCell(1).IsShown(Button::USE)) << "owned, not worn";
    ASSERT_TRUE(Click("ItemHat1/btnUse"));
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::HAT), hat.idSkin);

    // The default skill is worn from the start; a bought one takes its place.
    ASSERT_TRUE(Click("TabSkills"));
    EXPECT_TRUE(SkillCell(0).IsShown(Button::REMOVE));
    const DataShop& skill = Catalogue().listDataShopSkills.at(1);
    EXPECT_EQ(UiSprites::NameOf(*SkillCell(1).icon), *textures.GetIconSkill(skill.idSkin));
    Data().SetGold(skill.numberCoinUnlock);
    ASSERT_TRUE(Click("ItemSkill1/btnUnlockCoin"));
    EXPECT_TRUE(Data().GetUnlockSkin(TypeEquipment::SKILL, skill.idSkin));
    EXPECT_EQ(Data().GetGold(), 0);
}

// Cells drawn from records of every shape: the buttons each way to unlock shows, the video
// count, and an unlocked item's use or remove.
TEST_F(ShopCharacterTest, ACellShowsOneButtonPerWayToUnlockAndUseOrRemoveOnceOwned) {
    OpenShop();
    ItemSkin& cell = SkinCell(0);
    // Writes the five buttons as digits in the order spin, coin, video, remove, use. A record with
    // COIN and VIDEO gives "01100", and an owned item that is equipped gives "00010". Comparing
    // the whole string also catches a button that should have been hidden.
    const auto shown = [&cell] {
        std::string s;
        for (Button b : {Button::SPIN, Button::UNLOCK_BY_COIN, Button::UNLOCK_BY_VIDEO, Button::REMOVE, Button::USE})
            s += cell.IsShown(b) ? "1" : "0";
        return s;
    };
    // Items 11 … 13 of a kind no catalogue sells, so no stored state touches them.
    DataShop record;
    record.idSkin = 11;
    record.numberVideoUnlock = 4;
    record.numberCoinUnlock = 700;
    record.typeUnlock = TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO;
    cell.Init(record);
    EXPECT_EQ(shown(), "01100");
    EXPECT_EQ(cell.txtVideo->text, "0/4");
    EXPECT_EQ(cell.txtCoin->text, "700");
    EXPECT_EQ(cell.BackgroundSprite(), "bg_item_shop");
    record.typeUnlock = TypeUnlockSkin::SPIN | TypeUnlockSkin::COIN;
    cell.Init(record);
    EXPECT_EQ(shown(), "11000");
    // An item with no way to unlock it, and not owned, shows no button at all.
    record.typeUnlock = TypeUnlockSkin::NONE;
    cell.Init(record);
    EXPECT_EQ(shown(), "00000");
    Data().SetNumberWatchVideoSkin(TypeEquipment::SKIN, 11, 0);
    // Unlocking equips item 11 too, so the next Init() draws REMOVE and the equipped background.
    Data().SetUnlockSkin(TypeEquipment::SKIN, 11);
    cell.Init(record);
    EXPECT_EQ(shown(), "00010");
    EXPECT_EQ(cell.BackgroundSprite(), "bg_item_shop_equipped");
    // Equipping another id leaves item 11 owned but not worn. Init() is called again because the
    // store was changed directly and not through the cell.
    Data().SetIdEquipSkin(TypeEquipment::SKIN, 0);
    cell.Init(record);
    EXPECT_EQ(shown(), "00001");
}

// The cells draw the catalogue's pictures: each item's icon at its size over the normal cell,
// and the equipped cell's background moves with the equip.
TEST_F(ShopCharacterTest, ACellDrawsItsItemsIconAndTheEquippedBackgroundFollowsTheEquip) {
    Data().SetUnlockSkin(TypeEquipment::SKIN, SkinRecord(0).idSkin);
    Data().SetIdEquipSkin(TypeEquipment::SKIN, SkinRecord(0).idSkin);
    OpenShop();
    const DataTexture& textures = *GameContent::catalogues()->dataTexture;
    ItemSkin& worn = SkinCell(0);
    ItemSkin& other = SkinCell(1);
    const int id = SkinRecord(1).idSkin;
    ASSERT_NE(other.icon->sprite, nullptr);
    EXPECT_EQ(UiSprites::NameOf(*other.icon), *textures.GetIconSkin(id));
    EXPECT_EQ(other.icon->color, engine::Color(1.0f)) << "drawn as it is, not tinted";
    EXPECT_EQ(other.icon->GetComponent<engine::RectTransform>()->sizeDelta,
              engine::Vec2(other.icon->sprite->rect().width, other.icon->sprite->rect().height));
    EXPECT_EQ(UiSprites::NameOf(*worn.imgBg), "bg_item_shop_equipped");
    EXPECT_EQ(UiSprites::NameOf(*other.imgBg), "bg_item_shop");

    Data().SetUnlockSkin(TypeEquipment::SKIN, id);
    other.Init(SkinRecord(1));
    // The test redraws only the cell it acts on. The background of the cell worn before is never
    // refreshed by hand, so its change back to the normal picture must come from the handling of
    // USE.
    other.OnClickBtnBehaviour(static_cast<int>(Button::USE));
    game->Step();
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKIN), id);
    EXPECT_EQ(UiSprites::NameOf(*other.imgBg), "bg_item_shop_equipped");
    EXPECT_EQ(UiSprites::NameOf(*worn.imgBg), "bg_item_shop");
    EXPECT_EQ(UiSprites::NameOf(*PetCell(0).icon), *textures.GetIconPet(Catalogue().listDataShopPets.at(0).idSkin));
}

// The racer's forms and the shop preview's models draw their torsos with the form's body texture.
TEST_F(ShopCharacterTest, EveryFormWearsItsBodyTexture) {
    OpenShop();
    const DataTextureSkin& looks = *GameContent::catalogues()->dataTextureSkin;
    // Joins the main texture names of a model's mesh parts, each followed by a space. One textured
    // part gives exactly the texture's name and a space; a second would lengthen the string and
    // fail the comparison. The true argument takes in inactive objects, needed because forms not
    // being worn are hidden.
    const auto worn = [](const engine::GameObject& model) {
        std::vector<engine::MeshRenderer*> parts;
        model.GetComponentsInChildren(parts, true);
        std::string names;
        for (const engine::MeshRenderer* part : parts)
            if (const auto texture = part->ResolveTexture(engine::Material::kMainTexId)) names += texture->name() + " ";
        return names;
    };
    const CharacterControll* hero = Game().CurrentLevelManager()->Player.Get();
    ASSERT_NE(hero, nullptr);
    const auto& preview = Shop().SkinCharacterController()->Hero;
    // The skin's number is used below as the index into both model lists. Since the keys are
    // distinct, equal sizes mean that no model is left without a texture to check.
    ASSERT_EQ(hero->Heros.size(), looks.dictTextureSkin.size());
    ASSERT_EQ(preview.size(), looks.dictTextureSkin.size());
    for (const auto& [skin, texture] : looks.dictTextureSkin) {
        SCOPED_TRACE(texture);
        const auto k = static_cast<std::size_t>(skin);
        EXPECT_EQ(worn(*hero->Heros.at(k)), texture + " ") << "one part, the torso, textured";
        EXPECT_EQ(worn(*preview.at(k)), texture + " ");
    }
}

TEST_F(ShopCharacterTest, EachVideoCountsAndTheLastNeededUnlocksAndEquips) {
    OpenShop();
    ItemSkin& cell = SkinCell(2);  // three videos
    const int id = SkinRecord(2).idSkin;
    // The loop below depends on this count, so a changed catalogue stops the test here with a
    // clear reason.
    ASSERT_EQ(SkinRecord(2).numberVideoUnlock, 3);
    // The lock is checked before each video, so the item must still be locked after two of three.
    // Calling OnRewardedVideo() directly leaves the ad network out; the video button has its own
    // test.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(Data().GetUnlockSkin(TypeEquipment::SKIN, id)) << n;
        cell.OnRewardedVideo(0);
        EXPECT_EQ(PreviewSkin(), id) << "the preview wears it after every video";
    }
    EXPECT_TRUE(Data().GetUnlockSkin(TypeEquipment::SKIN, id));
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKIN), id);
    EXPECT_EQ(Data().GetNumberWatchVideoSkin(TypeEquipment::SKIN, id), 3);
    EXPECT_TRUE(cell.IsShown(Button::REMOVE));

    // A record needing 0 or 1 videos unlocks on the first.
    for (int needed : {0, 1}) {
        DataShop record;
        // Gives ids 11 and 12, so the unlock made in the first round cannot satisfy the check in
        // the second.
        record.idSkin = 11 + needed;
        record.typeUnlock = TypeUnlockSkin::VIDEO;
        record.numberVideoUnlock = needed;
        cell.Init(record);
        cell.OnRewardedVideo(0);
        EXPECT_TRUE(Data().GetUnlockSkin(TypeEquipment::SKIN, record.idSkin)) << needed;
    }
}

TEST_F(ShopCharacterTest, TheVideoButtonCountsAWatchedVideo) {
    game->Step(60);  // fill arrives half a second after start-up
    OpenShop();
    const int id = SkinRecord(0).idSkin;
    ASSERT_TRUE(Click("ItemSkin0/btnUnlockVideo"));
    // 360 steps are six seconds, one more than the ad lasts, which leaves time for the reward to
    // be counted.
    game->Step(6 * 60);  // the house ad shows for five seconds
    EXPECT_EQ(Data().GetNumberWatchVideoSkin(TypeEquipment::SKIN, id), 1);
    EXPECT_EQ(SkinCell(0).txtVideo->text, "1/" + std::to_string(SkinRecord(0).numberVideoUnlock));
}

TEST_F(ShopCharacterTest, BackWaitsForTheVideoThenClosesItsMessageThenTheShop) {
    ads.fill = false;
    Start();
    OpenShop();
    // A back press is handled during a frame, hence the step after it. The test makes three
    // presses: the first changes nothing while the video is awaited, the second closes the
    // message, the third closes the shop.
    const auto back = [this] {
        engine::InputSystem::Get().PressBack();
        game->Step();
    };
    ASSERT_TRUE(Click("ItemSkin0/btnUnlockVideo"));
    ASSERT_TRUE(WaitingCanvas::Instance()->isShow);
    back();
    EXPECT_TRUE(WaitingCanvas::Instance()->isShow);
    EXPECT_TRUE(Shown("ShopCharacter"));
    game->Step(180);  // the tries run out: "No Video!"
    ASSERT_TRUE(PopupDialogCanvas::Instance()->isShow);
    back();
    EXPECT_FALSE(PopupDialogCanvas::Instance()->isShow);
    EXPECT_TRUE(Shown("ShopCharacter"));
    // A video that never came must not count towards the unlock.
    EXPECT_EQ(Data().GetNumberWatchVideoSkin(TypeEquipment::SKIN, SkinRecord(0).idSkin), 0);
    back();
    EXPECT_FALSE(Shown("ShopCharacter"));
    EXPECT_TRUE(Shown("UiMainLobby/BtnPlay"));
}

TEST_F(ShopCharacterTest, RemovingASkinStoresNoneAndTheNextOpeningStoresTheDefault) {
    Data().SetUnlockSkin(TypeEquipment::SKIN, SkinRecord(0).idSkin);
    OpenShop();
    ASSERT_TRUE(Click("ItemSkin0/btnRemove"));
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKIN), -1);
    // With no skin stored the preview falls back to skin 0, while the store keeps -1 until the
    // shop is opened again.
    EXPECT_EQ(PreviewSkin(), 0);
    EXPECT_TRUE(SkinCell(0).IsShown(Button::USE));
    ASSERT_TRUE(Click("ShopCharacter/Panel/btnClose"));
    OpenShop();
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKIN), 0);
    // A skill removed goes back to the default skill 0, not to none.
    Data().SetUnlockSkin(TypeEquipment::SKILL, 1);
    SkillCell(1).Init(Catalogue().listDataShopSkills.at(1));
    // The handler is called directly because the skill tab is not open, so its buttons cannot be
    // tapped.
    SkillCell(1).OnClickBtnBehaviour(static_cast<int>(Button::REMOVE));
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKILL), 0);
}

TEST_F(ShopCharacterTest, ATriedOnSkinIsNotWornButAUsedOneIsAndSurvivesARestart) {
    const testing_support::TempDir saved;
    Start(saved.path());
    const int id = SkinRecord(1).idSkin;
    // The 50 coins above the price are what must remain, and they are looked for again after the
    // restart.
    Data().SetGold(SkinRecord(1).numberCoinUnlock + 50);
    OpenShop();
    ASSERT_TRUE(Click("ItemSkin3/btnView"));  // only tried on
    EXPECT_EQ(PreviewSkin(), SkinRecord(3).idSkin);
    ASSERT_TRUE(Click("ItemSkin1/btnUnlockCoin"));
    // Skin 3 is tried on once more after the purchase, so that preview and equipped skin differ
    // when the shop closes. The racer must then show skin 1, the stored one, and not the last one
    // previewed.
    ASSERT_TRUE(Click("ItemSkin3/btnView"));
    ASSERT_TRUE(Click("ShopCharacter/Panel/btnClose"));
    EXPECT_EQ(HeroModelShown(), id);

    // The first game is destroyed here and a new one starts on the same folder, so what the second
    // run knows of the purchase comes from the saved data.
    Start(saved.path());
    EXPECT_EQ(Data().GetGold(), 50);
    EXPECT_EQ(Data().GetIdEquipSkin(TypeEquipment::SKIN), id);
    EXPECT_EQ(HeroModelShown(), id) << "the racer of the next run wears it";
    OpenShop();
    EXPECT_TRUE(SkinCell(1).IsShown(Button::REMOVE));
}

TEST_F(ShopCharacterTest, TheDotsCountTheShownTabsPagesAndMarkTheOneInView) {
    Data().SetUnlockSkin(TypeEquipment::PET, 0);
    OpenShop();
    // Writes one character per dot: "-" for a hidden one, "o" for the page in view and "." for
    // another page. Twelve skins at six a page need two of the four dots, giving "o.--".
    const auto dots = [this] {
        std::string s;
        for (const auto& dot : Shop().listObjTabBottom)
            s += !dot->gameObject().activeSelf() ? "-" : dot->IsActiveTab() ? "o" : ".";
        return s;
    };
    EXPECT_EQ(dots(), "o.--");  // twelve skins, six a page
    EXPECT_TRUE(Shop().listTabsTop.at(0)->IsActiveTab());
    // Pages count from 0, so this is the second one. No frame is stepped before the check: the
    // dots and currentIndex must follow within the call itself.
    Shop().listContents.at(0)->scrollViewController->SetPage(1, false);
    EXPECT_EQ(dots(), ".o--");
    EXPECT_EQ(Shop().listContents.at(0)->currentIndex, 1);
    ASSERT_TRUE(Click("TabPets"));
    EXPECT_EQ(dots(), "o---");  // six pets
    // Filled before the tab was first shown, the worn pet's cell is marked all the same.
    EXPECT_EQ(UiSprites::NameOf(*PetCell(0).imgBg), "bg_item_shop_equipped");
    EXPECT_FALSE(Shop().listTabsTop.at(0)->IsActiveTab());
    EXPECT_TRUE(Shop().listTabsTop.at(1)->IsActiveTab());
    // The skins were left on their second page, so "o.--" shows that reopening the tab went back
    // to the first.
    ASSERT_TRUE(Click("TabSkins"));
    EXPECT_EQ(dots(), "o.--") << "a tab opens on its first page";
}

TEST_F(ShopCharacterTest, AChosenPetActsAfterTenSecondsThenEveryFive) {
    OpenShop();
    ASSERT_TRUE(Click("TabPets"));
    EXPECT_TRUE(Shown("TabContentPet"));
    EXPECT_FALSE(Shown("TabContentSkin"));
    ASSERT_TRUE(Click("ItemPet2/btnView"));
    ASSERT_TRUE(Shop().dictObjPets.count(PetCell(2).dataShop.idSkin));
    EXPECT_TRUE(Shop().currentPet->activeInHierarchy());
    EXPECT_EQ(Shop().currentPet->transform().localScale(), engine::Vec3(1.0f));
    // The checks sit close around the expected moments: 588 steps reach 9.8 s, 24 more pass the
    // ten-second mark at 10.2 s, 120 more find the action over at 12.2 s, and 180 more pass the
    // next one, due at 15 s.
    const auto seconds = [this](float s) { game->Step(static_cast<int>(s * 60.0f)); };
    seconds(9.8f);
    EXPECT_EQ(PetState(), "Idle");
    seconds(0.4f);
    EXPECT_EQ(PetState(), "Action");
    seconds(2.0f);
    EXPECT_EQ(PetState(), "Idle");
    seconds(3.0f);  // 15.2 s
    EXPECT_EQ(PetState(), "Action");

    // Another pet hides the first.
    engine::GameObject& first = *Shop().currentPet;
    ASSERT_TRUE(Click("ItemPet0/btnView"));
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(Shop().dictObjPets.size(), 2u);
}

TEST_F(ShopCharacterTest, AnEquippedPetNeverPreviewedIsMadeAtOpeningWithoutThePeriodicAction) {
    Data().SetUnlockSkin(TypeEquipment::PET, 4);
    OpenShop();
    // Checked with count() first, because the [4] below would add an empty entry if the pet were
    // missing.
    ASSERT_TRUE(Shop().dictObjPets.count(4));
    EXPECT_TRUE(Shop().dictObjPets[4]->activeInHierarchy());
    // currentPet is set by choosing a pet in the tab. A pet made merely because it is equipped
    // leaves it empty, so there is none for the periodic action to run on.
    EXPECT_FALSE(Shop().currentPet);
    ASSERT_TRUE(Click("ShopCharacter/Panel/btnClose"));
    CharacterControll* hero = Game().CurrentLevelManager()->Player.Get();
    ASSERT_TRUE(hero->petController);
    EXPECT_EQ(hero->petController->id, 4) << "closing the shop gives the racer the equipped pet";
}

}  // namespace
