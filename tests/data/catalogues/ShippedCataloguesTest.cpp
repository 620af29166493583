// The catalogues shipped in content/catalogues load and hold what the game's code expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/catalogues/Catalogues.h"
#include "framework/TypeHuman.h"
#include "framework/TypePet.h"
#include "framework/typeTrap.h"

namespace {

const std::filesystem::path kShippedFolder = std::filesystem::path(ICONRUSH_CONTENT_DIR) / "catalogues";

// Loads the catalogues once and shares them between all tests of the suite through a static
// member. The tests only read them, so they can run in any order. The optional is empty until
// loading succeeds.
class ShippedCatalogues : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CatalogueError error;
        auto loaded = Catalogues::Load(kShippedFolder, error);
        ASSERT_TRUE(loaded) << error.ToString();
        catalogues = std::move(loaded);
    }
    static void TearDownTestSuite() { catalogues.reset(); }
    // A fatal failure here keeps the test body from running, so no test dereferences an empty
    // optional after a failed load.
    void SetUp() override { ASSERT_TRUE(catalogues); }
    static inline std::optional<Catalogues> catalogues;
};

// Turns forms into the plain ints that the pass table stores. A set is used so that the order of
// forms within a lane does not matter.
std::set<int> Forms(std::initializer_list<TypeHuman> forms) {
    std::set<int> out;
    for (TypeHuman f : forms) out.insert(static_cast<int>(f));
    return out;
}

TEST_F(ShippedCatalogues, PassTableGivesEachLaneKindItsThreeForms) {
    const struct {
        typeTrap kind;
        std::set<int> forms;
    } table[] = {
        {typeTrap::Water, Forms({TypeHuman::Aqua_Man, TypeHuman::King_Shark, TypeHuman::Frozen_Man})},
        {typeTrap::Abyss, Forms({TypeHuman::Super_Man, TypeHuman::Iron_Man, TypeHuman::Doctor_Strange})},
        {typeTrap::Wall, Forms({TypeHuman::Hulk, TypeHuman::Rock_Man, TypeHuman::Thor})},
        {typeTrap::HighWall, Forms({TypeHuman::Spider_Man, TypeHuman::Bat_Man, TypeHuman::Back_Panther})},
    };
    const auto& pass = catalogues->dataGame->IdHero_Pass_IdTrap;
    // Has to stop the test when it fails, because the loop below indexes the table by the numeric
    // value of the lane kind.
    ASSERT_EQ(pass.size(), EnumTraits<typeTrap>::members.size());
    // A multiset keeps repeats, so a form listed under two kinds is counted twice instead of
    // vanishing.
    std::multiset<int> everyForm;
    for (const auto& row : table) {
        const auto& entry = pass[static_cast<std::size_t>(row.kind)];
        // The set comparison alone would accept a list that names one form twice, since a set
        // drops the repeat. The length check closes that gap.
        EXPECT_EQ(entry.size(), 3u) << ToString(row.kind);
        EXPECT_EQ(std::set<int>(entry.begin(), entry.end()), row.forms) << ToString(row.kind);
        everyForm.insert(entry.begin(), entry.end());
    }
    // Each of the twelve forms crosses exactly one kind; the plain Human crosses none.
    EXPECT_EQ(everyForm.size(), 12u);
    for (int form = 1; form <= 12; ++form) EXPECT_EQ(everyForm.count(form), 1u) << form;
    EXPECT_EQ(everyForm.count(0), 0u);
}

// The tag list is indexed by the value of the form, so the tag at TypeHuman::Hulk must be
// "Icon_Hulk". Reordering the enum without the catalogue, or the other way round, fails here.
TEST_F(ShippedCatalogues, IconTagsFollowTheFormOrderAndClashWithNoLevelTag) {
    const auto& tags = catalogues->dataGame->Tag_Hero_Follow_Enum;
    ASSERT_EQ(tags.size(), EnumTraits<TypeHuman>::members.size());
    for (const auto& member : EnumTraits<TypeHuman>::members)
        EXPECT_EQ(tags[static_cast<std::size_t>(member.value)], "Icon_" + std::string(member.name));
    // Written out by hand, so a tag newly used in levels is checked for clashes only after it is
    // added to this list.
    const std::set<std::string> levelTags = {"Untagged", "Player", "Bot", "EnterTrap", "ExitTrap", "TrapDetect",
                                             "SpeedUp", "SpeedDown", "Sword", "Banana", "Pond", "Wind",
                                             "Bridge", "Ground", "BossLeftHand", "BossRightHand", "Key"};
    for (const auto& tag : tags) EXPECT_FALSE(levelTags.contains(tag)) << tag;
}

// Most values are held to bounds rather than exact numbers, so they can be tuned freely inside
// them. The starting form of the bots and the number of punches for the first boss are fixed.
TEST_F(ShippedCatalogues, TuningKeepsTheRacePlayable) {
    const DataGame& g = *catalogues->dataGame;
    EXPECT_EQ(g.HumanAmount, 1) << "bots start in the plain form, like the hero";
    EXPECT_GT(g.Max_Scale, 1.0f);
    EXPECT_GT(g.Inscreate_Scale_Each_Icon, 0.0f);
    EXPECT_GT(g.SpeedUp, 1.0f);
    EXPECT_LT(g.SpeedDown, 1.0f);
    EXPECT_GT(g.SpeedDown, 0.0f);
    EXPECT_GT(g.SpeedRun, 0.0f);
    EXPECT_GT(g.SpeedClimb, 0.0f);
    // Level 1's boss (1000 health) goes down in ten counted punches.
    EXPECT_EQ(g.HeartBoss / g.DamagePlayer, 10);
    EXPECT_GT(g.DamageBoss, 0);
    EXPECT_GT(g.ForceX1Finish.z, 0.0f) << "the boss flies toward the end wall";
}

TEST_F(ShippedCatalogues, WheelHasEightPayingSlotsAndReachableMilestones) {
    const DataLuckyWheel& w = *catalogues->dataLuckyWheel;
    ASSERT_EQ(w.ListDataRewrds.size(), 8u);
    EXPECT_GT(w.NumberSpinDaily, 0);
    for (std::size_t i = 0; i < w.ListDataRewrds.size(); ++i) {
        const DataRewardLuckyWheel& slot = w.ListDataRewrds[i];
        // What makes a slot pay depends on its type. Gold needs a positive Amount, while a hat,
        // skin or pet needs a positive coin replacement. Any other gift type fails the test, so
        // adding a new kind of prize to the wheel means adding its rule here.
        switch (slot.Type) {
            case TypeGift::GOLD: EXPECT_GT(slot.Amount, 0) << i; break;
            case TypeGift::HAT:
            case TypeGift::SKIN:
            case TypeGift::PET: EXPECT_GT(slot.NumberCoinReplace, 0) << i; break;
            default: ADD_FAILURE() << "slot " << i << " pays nothing: " << ToString(slot.Type);
        }
    }
    // The progress bar under the wheel ends at 20 spins.
    int previous = 0;
    // Starting from 0, each milestone must lie above the one before and none beyond 20: 5, 10, 20
    // would pass, while 5, 5 or a last step of 25 would fail.
    for (const RewardEndGame& m : w.ListDataReceiveFrees) {
        EXPECT_GT(m.NumberWin, previous);
        EXPECT_LE(m.NumberWin, 20);
        previous = m.NumberWin;
    }
}

TEST_F(ShippedCatalogues, ShopSellsTwelveSkinsSixPetsHatsAndSkills) {
    const DataShopSkin& shop = *catalogues->dataShopSkin;
    std::set<int> skins, pets;
    for (const DataShop& s : shop.listDataShopSkins) skins.insert(s.idSkin);
    for (const DataShop& p : shop.listDataShopPets) pets.insert(p.idSkin);
    // Skin 0 is left out on purpose of the expected set: it has an icon but is not sold. Pets, in
    // contrast, are sold from id 0.
    EXPECT_EQ(skins, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(pets, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(shop.listDataShopHats.empty());
    EXPECT_FALSE(shop.listDataShopSkills.empty());
    // Templates are found by the numeric value of the pet, so the list must have exactly one entry
    // per TypePet value, in enum order, named after the pet. The size is asserted first because
    // the loop indexes by that value.
    ASSERT_EQ(catalogues->storageContent->Pets.size(), EnumTraits<TypePet>::members.size());
    for (const auto& pet : EnumTraits<TypePet>::members)
        EXPECT_EQ(catalogues->storageContent->Pets[static_cast<std::size_t>(pet.value)], "Pets/" + std::string(pet.name));
}

TEST_F(ShippedCatalogues, EveryShopItemCanBeUnlockedTheWaysItShows) {
    const DataShopSkin& shop = *catalogues->dataShopSkin;
    const DataLuckyWheel& wheel = *catalogues->dataLuckyWheel;
    // Tells whether the wheel can give an item, either from a slot or as a milestone reward. Slots
    // describe their prize with TypeGift and IdType, so the kind has to be translated, while
    // milestones use TypeEquipment and Id directly. Skills have no translation among the slots and
    // can match only a milestone.
    auto onWheel = [&](TypeEquipment kind, int id) {
        for (const DataRewardLuckyWheel& slot : wheel.ListDataRewrds) {
            const bool same = (kind == TypeEquipment::HAT && slot.Type == TypeGift::HAT) ||
                              (kind == TypeEquipment::SKIN && slot.Type == TypeGift::SKIN) ||
                              (kind == TypeEquipment::PET && slot.Type == TypeGift::PET);
            if (same && slot.IdType == id) return true;
        }
        for (const RewardEndGame& m : wheel.ListDataReceiveFrees)
            if (m.Type == kind && m.Id == id) return true;
        return false;
    };
    // Pairs each list with its kind, because an id alone is ambiguous: hat 3 and skin 3 are
    // different items.
    const struct {
        const std::vector<DataShop>* list;
        TypeEquipment kind;
    } lists[] = {{&shop.listDataShopHats, TypeEquipment::HAT},
                 {&shop.listDataShopSkins, TypeEquipment::SKIN},
                 {&shop.listDataShopPets, TypeEquipment::PET},
                 {&shop.listDataShopSkills, TypeEquipment::SKILL}};
    for (const auto& l : lists) {
        for (const DataShop& item : *l.list) {
            const std::string what = std::string(ToString(l.kind)) + " " + std::to_string(item.idSkin);
            // Skill 0 is every player's default skill and needs no unlocking.
            if (l.kind == TypeEquipment::SKILL && item.idSkin == 0) continue;
            EXPECT_NE(item.typeUnlock, TypeUnlockSkin::NONE) << what;
            // The ways to unlock are flags and are checked independently. An item marked COIN and
            // SPIN needs both a price above 0 and a place on the wheel, and one marked VIDEO needs
            // a positive number of videos.
            if (HasFlag(item.typeUnlock, TypeUnlockSkin::COIN)) {
                EXPECT_GT(item.numberCoinUnlock, 0) << what;
            }
            if (HasFlag(item.typeUnlock, TypeUnlockSkin::VIDEO)) {
                EXPECT_GT(item.numberVideoUnlock, 0) << what;
            }
            if (HasFlag(item.typeUnlock, TypeUnlockSkin::SPIN)) {
                EXPECT_TRUE(onWheel(l.kind, item.idSkin)) << what;
            }
        }
    }
}

TEST_F(ShippedCatalogues, PacksCoverEveryPurchasablePack) {
    const auto& packs = catalogues->dataShopIap->dictInfoPackage;
    // Holds the gold of the last gold pack seen. The loop follows the order of the IdPack members,
    // so these must run from the smallest pack to the biggest: 1000 then 3000 passes, the reverse
    // fails. The packs without ads are skipped and leave the value as it is.
    int previousGold = 0;
    for (const auto& member : EnumTraits<IdPack>::members) {
        if (member.value == IdPack::NONE) {
            EXPECT_FALSE(packs.contains(member.value));
            continue;
        }
        ASSERT_TRUE(packs.contains(member.value)) << member.name;
        const InfoPackage& pack = packs.at(member.value);
        ASSERT_FALSE(pack.listRewardPack.empty()) << member.name;
        const bool noAds = member.value == IdPack::NO_ADS_PREMIUM || member.value == IdPack::NO_ADS_BASIC;
        const bool removesAds = std::any_of(pack.listRewardPack.begin(), pack.listRewardPack.end(),
                                            [](const DataElementGift& g) { return g.type == TypeGift::REMOVE_ADS; });
        // Works in both directions: the two NO_ADS packs must contain the gift that removes ads,
        // and no other pack may include it.
        EXPECT_EQ(removesAds, noAds) << member.name;
        if (!noAds) {
            // The pack button shows the first gift's amount; bigger packs give more gold.
            EXPECT_EQ(pack.listRewardPack[0].type, TypeGift::GOLD) << member.name;
            EXPECT_GT(pack.listRewardPack[0].amount, previousGold) << member.name;
            previousGold = pack.listRewardPack[0].amount;
        }
    }
}

TEST_F(ShippedCatalogues, RewardTrackAndRemindersAreFilled) {
    const auto& track = catalogues->dataRewardEndGame->Datas;
    ASSERT_FALSE(track.empty());
    for (const RewardEndGame& r : track) {
        EXPECT_GE(r.NumberWin, 1);
        EXPECT_GT(r.NumberCoinReplace, 0);
    }
    // A missing kind makes at() throw, which fails the test as well.
    for (TypeNoti kind : {TypeNoti::Spin, TypeNoti::Open_App}) {
        const auto& texts = catalogues->dataNotification->DictDataNoti.at(kind);
        EXPECT_FALSE(texts.ListTitles.empty());
        EXPECT_FALSE(texts.ListContents.empty());
    }
    // Keys are unique Skin values, so an equal count is enough to show that every skin has its
    // colour and its texture.
    EXPECT_EQ(catalogues->dataTextureSkin->dictColorSkin.size(), EnumTraits<Skin>::members.size());
    EXPECT_EQ(catalogues->dataTextureSkin->dictTextureSkin.size(), EnumTraits<Skin>::members.size());
}

// The sprite generator draws what sprites.json lists: every picture, texture and material a
// catalogue names must be there, once.
TEST_F(ShippedCatalogues, SpriteListNamesEveryPictureTheCataloguesUse) {
    std::ifstream in(kShippedFolder / "sprites.json");
    ASSERT_TRUE(in);
    const nlohmann::json manifest = nlohmann::json::parse(in);
    // Names are grouped by section, so a sprite and a texture may share a name, but a repeat
    // within one section is reported: insert returns false in second for a name already there.
    std::map<std::string, std::set<std::string>> listed;
    for (const char* section : {"sprites", "textures", "materials"}) {
        for (const auto& entry : manifest.at(section)) {
            const std::string name = entry.at("name").get<std::string>();
            EXPECT_TRUE(listed[section].insert(name).second) << "listed twice: " << name;
        }
    }
    const DataTexture& t = *catalogues->dataTexture;
    std::vector<std::string> sprites = {t.IconCoin, t.IconCoinLuckyWheel};
    for (const auto* list : {&t.ListIconHats, &t.ListIconSkins, &t.ListIconPets, &t.ListIconSkills,
                             &t.ListSprBgItemShops, &t.ListIconSprKey})
        sprites.insert(sprites.end(), list->begin(), list->end());
    // The check runs one way only: what a catalogue names must be listed, while a listed picture
    // that no catalogue uses does not fail.
    for (const std::string& s : sprites) EXPECT_TRUE(listed["sprites"].contains(s)) << s;
    for (const auto& [skin, texture] : catalogues->dataTextureSkin->dictTextureSkin)
        EXPECT_TRUE(listed["textures"].contains(texture)) << texture;
    std::vector<std::string> materials = catalogues->storageContent->skyboxes;
    materials.push_back(catalogues->storageContent->Shader_Fade);
    for (const auto* list : {&catalogues->dataTextureSkin->bodyOutlineMaterials,
                             &catalogues->dataTextureSkin->hatOutlineMaterials})
        materials.insert(materials.end(), list->begin(), list->end());
    for (const std::string& m : materials) EXPECT_TRUE(listed["materials"].contains(m)) << m;
}

// Every item is shown under a name of our own: each kind names all its items, no two alike,
// and none is a well-known comic-book character's.
TEST_F(ShippedCatalogues, EveryItemHasAShownNameOfOurOwn) {
    const DataTexture& t = *catalogues->dataTexture;
    // Pairs the shown names of each kind with its icons. Both lists must have the same length, so
    // adding an item means extending the two together.
    const std::pair<const std::vector<std::string>*, const std::vector<std::string>*> kinds[] = {
        {&t.ListNameHats, &t.ListIconHats}, {&t.ListNameSkins, &t.ListIconSkins},
        {&t.ListNamePets, &t.ListIconPets}, {&t.ListNameSkills, &t.ListIconSkills}};
    const char* borrowed[] = {"AQUA", "BAT", "PANTHER", "STRANGE", "HULK", "IRON MAN", "SHARK", "THOR", "SPIDER", "SUPER"};
    for (const auto& [names, icons] : kinds) {
        EXPECT_EQ(names->size(), icons->size());
        // Starts empty for each kind, so a hat and a pet may share a name while two hats may not.
        std::set<std::string> seen;
        for (const std::string& name : *names) {
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(seen.insert(name).second) << "two items called " << name;
            // The search is case-sensitive and also matches inside longer words: "BAT" rules out
            // "COMBAT" too.
            for (const char* word : borrowed) EXPECT_EQ(name.find(word), std::string::npos) << name;
        }
    }
}

}  // namespace
