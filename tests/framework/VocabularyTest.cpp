/*
 * Pins the numbers, names and declaration order of the game's enumerations, together with the text
 * of the rewarded video placements. Most tests hand a literal table to ExpectMembers, which
 * compares it with EnumTraits, ToString and IsDefined; Skin and BotState are instead compared with
 * an enumeration they must mirror. ExpectNoName covers the opposite side, where a number that
 * belongs to no member must be refused with an exact message. Since names are also joined into
 * storage keys and resource paths, a renamed or renumbered member shows up here as a failure.
 */
#include "framework/Vocabulary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// One row of a table: the member, the number it must convert to and the text ToString must return.
// The number is written out so that moving a member in the declaration cannot silently change it.
template <class E>
struct Expected {
    E value;
    std::int32_t number;
    std::string_view name;
};

// Every listed member has its number and name, and the enumeration has no other members,
// in this order of declaration.
template <class E>
void ExpectMembers(const std::vector<Expected<E>>& expected) {
    // With the underlying type fixed at 32 bits, the casts to std::int32_t below lose nothing. A
    // change of storage type stops the build instead of failing at run time.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    // Many tests call this helper several times, so the trace adds the enumeration's name to a
    // failure; the inner trace adds the member.
    SCOPED_TRACE(std::string(EnumTraits<E>::typeName));
    // Must be fatal: the loop indexes members with the positions of the expected table, and a
    // shorter member list would be read past its end. It also catches a member added without a row
    // here.
    ASSERT_EQ(EnumTraits<E>::members.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(std::string(expected[i].name));
        EXPECT_EQ(static_cast<std::int32_t>(expected[i].value), expected[i].number);
        EXPECT_EQ(ToString(expected[i].value), expected[i].name);
        EXPECT_TRUE(IsDefined(expected[i].value));
        // Here i is the place in the declaration, not the number. For TypeEquipment, members[0] is
        // HAT although its number is 2.
        EXPECT_EQ(EnumTraits<E>::members[i].value, expected[i].value);
    }
}

TEST(Vocabulary, GameFlowEnumerations) {
    // The rows must stand in declaration order, because ExpectMembers compares them with the
    // member list position by position.
    ExpectMembers<GameState>({{GameState::LOBBY, 0, "LOBBY"},
                              {GameState::REVIVE, 1, "REVIVE"},
                              {GameState::IN_GAME, 2, "IN_GAME"},
                              {GameState::END_GAME, 3, "END_GAME"}});
    ExpectMembers<LevelType>(
        {{LevelType::Bonus, 0, "Bonus"}, {LevelType::Tutorial, 1, "Tutorial"}, {LevelType::NormalLevel, 2, "NormalLevel"}});
    ExpectMembers<LevelResult>(
        {{LevelResult::NotDecided, 0, "NotDecided"}, {LevelResult::Win, 1, "Win"}, {LevelResult::Lose, 2, "Lose"}});
}

TEST(Vocabulary, FormsAndSkinsShareMembersAndValues) {
    // This literal table fixes TypeHuman; Skin has no table of its own and is checked against it
    // below. A member added to one enumeration must be added to the other at the same place.
    ExpectMembers<TypeHuman>({{TypeHuman::Human, 0, "Human"},
                              {TypeHuman::Aqua_Man, 1, "Aqua_Man"},
                              {TypeHuman::Bat_Man, 2, "Bat_Man"},
                              {TypeHuman::Back_Panther, 3, "Back_Panther"},
                              {TypeHuman::Doctor_Strange, 4, "Doctor_Strange"},
                              {TypeHuman::Frozen_Man, 5, "Frozen_Man"},
                              {TypeHuman::Hulk, 6, "Hulk"},
                              {TypeHuman::Iron_Man, 7, "Iron_Man"},
                              {TypeHuman::King_Shark, 8, "King_Shark"},
                              {TypeHuman::Thor, 9, "Thor"},
                              {TypeHuman::Rock_Man, 10, "Rock_Man"},
                              {TypeHuman::Spider_Man, 11, "Spider_Man"},
                              {TypeHuman::Super_Man, 12, "Super_Man"}});
    const auto& forms = EnumTraits<TypeHuman>::members;
    const auto& skins = EnumTraits<Skin>::members;
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(skins.size(), forms.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(skins[i].name, forms[i].name);
        // Equal numbers mean that a form and its skin convert into each other through their
        // integer: 7 is Iron_Man on both sides.
        EXPECT_EQ(static_cast<std::int32_t>(skins[i].value), static_cast<std::int32_t>(forms[i].value));
    }
}

TEST(Vocabulary, TrapKinds) {
    // The numbers follow the order of declaration, so a new kind put before HighWall would shift
    // it from 3 and fail here.
    ExpectMembers<typeTrap>({{typeTrap::Water, 0, "Water"},
                             {typeTrap::Abyss, 1, "Abyss"},
                             {typeTrap::Wall, 2, "Wall"},
                             {typeTrap::HighWall, 3, "HighWall"}});
}

TEST(Vocabulary, HeroStates) {
    // These 20 rows, numbered 0 to 19, are also the base for BotState, which the next test
    // compares with this enumeration.
    ExpectMembers<characterState>({{characterState::Idle, 0, "Idle"},
                                   {characterState::Run, 1, "Run"},
                                   {characterState::Climb, 2, "Climb"},
                                   {characterState::ClimbBatMan, 3, "ClimbBatMan"},
                                   {characterState::Fly, 4, "Fly"},
                                   {characterState::FlyIronMan, 5, "FlyIronMan"},
                                   {characterState::Jump, 6, "Jump"},
                                   {characterState::Swim, 7, "Swim"},
                                   {characterState::FrozenMan, 8, "FrozenMan"},
                                   {characterState::ChangeHero, 9, "ChangeHero"},
                                   {characterState::Punch, 10, "Punch"},
                                   {characterState::PunchRockMan, 11, "PunchRockMan"},
                                   {characterState::AttackThor, 12, "AttackThor"},
                                   {characterState::ClimbBlackPanther, 13, "ClimbBlackPanther"},
                                   {characterState::FlyDoctorStrange, 14, "FlyDoctorStrange"},
                                   {characterState::SwimKingShark, 15, "SwimKingShark"},
                                   {characterState::Boxing, 16, "Boxing"},
                                   {characterState::Trap, 17, "Trap"},
                                   {characterState::Die, 18, "Die"},
                                   {characterState::Win, 19, "Win"}});
}

TEST(Vocabulary, BotStatesRepeatTheHeroStatesThenAddTheirOwn) {
    const auto& hero = EnumTraits<characterState>::members;
    const auto& bot = EnumTraits<BotState>::members;
    // The 20 hero states plus FindIcon, GoBridge and FindPlayer make 23. A new hero state has to
    // be repeated in BotState, or this stops the test before the loop indexes both lists.
    ASSERT_EQ(bot.size(), hero.size() + 3);
    for (std::size_t i = 0; i < hero.size(); ++i) {
        EXPECT_EQ(bot[i].name, hero[i].name);
        EXPECT_EQ(static_cast<std::int32_t>(bot[i].value), static_cast<std::int32_t>(hero[i].value));
    }
    // Win is the last shared state, at 19, so the bot's own states begin at 20. Adding a hero
    // state after it would push all three of them up by one.
    EXPECT_EQ(static_cast<std::int32_t>(BotState::Win), static_cast<std::int32_t>(characterState::Win));
    EXPECT_EQ(static_cast<std::int32_t>(BotState::FindIcon), 20);
    EXPECT_EQ(ToString(BotState::FindIcon), "FindIcon");
    EXPECT_EQ(static_cast<std::int32_t>(BotState::GoBridge), 21);
    EXPECT_EQ(ToString(BotState::GoBridge), "GoBridge");
    EXPECT_EQ(static_cast<std::int32_t>(BotState::FindPlayer), 22);
    EXPECT_EQ(ToString(BotState::FindPlayer), "FindPlayer");
}

TEST(Vocabulary, EquipmentIsDeclaredHatFirstButSkinIsZero) {
    // Declaration order and numbers differ here: HAT comes first but is 2, while SKIN comes second
    // and is 0. Code that walks the members must not take the position for the number.
    ExpectMembers<TypeEquipment>({{TypeEquipment::HAT, 2, "HAT"},
                                  {TypeEquipment::SKIN, 0, "SKIN"},
                                  {TypeEquipment::PET, 1, "PET"},
                                  {TypeEquipment::SKILL, 3, "SKILL"}});
    // Storage keys are built from the name: prefix, member name, item id.
    EXPECT_EQ("DataTypeSkin" + std::string(ToString(TypeEquipment::HAT)) + "3", "DataTypeSkinHAT3");
}

TEST(Vocabulary, UnlockFlagsHaveNoValueOne) {
    // The members other than NONE are single bits, 2, 4 and 8, so that they can be combined with
    // the | operator.
    ExpectMembers<TypeUnlockSkin>({{TypeUnlockSkin::NONE, 0, "NONE"},
                                   {TypeUnlockSkin::SPIN, 2, "SPIN"},
                                   {TypeUnlockSkin::COIN, 4, "COIN"},
                                   {TypeUnlockSkin::VIDEO, 8, "VIDEO"}});
    EXPECT_FALSE(IsDefined(static_cast<TypeUnlockSkin>(1)));
}

TEST(Vocabulary, UnlockFlagsHasFlag) {
    using enum TypeUnlockSkin;
    // One question to HasFlag: whether the set in flags contains the whole of flag.
    struct Case {
        TypeUnlockSkin flags;
        TypeUnlockSkin flag;
        bool has;
    };
    // Every bit asked for must be present: COIN is 4 and SPIN | COIN is 6, so 4 & 6 gives 4, which
    // is not 6, and the answer is false. NONE asks for no bits and is therefore contained in each
    // set, even in NONE itself.
    const Case cases[] = {
        {NONE, NONE, true},          {SPIN, NONE, true},           {SPIN | COIN | VIDEO, NONE, true},
        {SPIN, SPIN, true},          {SPIN | COIN, COIN, true},    {SPIN | COIN, VIDEO, false},
        {NONE, SPIN, false},         {COIN, SPIN | COIN, false},   {SPIN | COIN | VIDEO, SPIN | VIDEO, true},
        {VIDEO, VIDEO, true},        {COIN | VIDEO, SPIN, false},
    };
    for (const Case& c : cases) {
        // The trace prints numbers because a combination such as SPIN | COIN, which is 6, has no
        // name and ToString would throw for it.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.flags) << " has " << static_cast<int>(c.flag));
        EXPECT_EQ(HasFlag(c.flags, c.flag), c.has);
    }
}

TEST(Vocabulary, RewardsCurrenciesAndDialogs) {
    // HAT, SKIN and PET also occur in TypeEquipment under other numbers: HAT is 4 here and 2
    // there. A cast between the two enumerations would pick the wrong member.
    ExpectMembers<TypeGift>({{TypeGift::GOLD, 0, "GOLD"},
                             {TypeGift::MINI_CEW, 1, "MINI_CEW"},
                             {TypeGift::X5_GOLD, 2, "X5_GOLD"},
                             {TypeGift::REMOVE_ADS, 3, "REMOVE_ADS"},
                             {TypeGift::HAT, 4, "HAT"},
                             {TypeGift::SKIN, 5, "SKIN"},
                             {TypeGift::PET, 6, "PET"}});
    ExpectMembers<TypeItem>({{TypeItem::Coin, 0, "Coin"}, {TypeItem::Key, 1, "Key"}});
    ExpectMembers<TypeDialogReward>(
        {{TypeDialogReward::LUCKY_WHEEL, 0, "LUCKY_WHEEL"}, {TypeDialogReward::END_GAME, 1, "END_GAME"}});
    ExpectMembers<TypeNoti>({{TypeNoti::None, 0, "None"}, {TypeNoti::Spin, 1, "Spin"}, {TypeNoti::Open_App, 2, "Open_App"}});
}

TEST(Vocabulary, PacksStartAtMinusOne) {
    // NONE is -1, which leaves 0 for the first real pack. A number is thus one less than its
    // position in the member list: GOLDEN stands at index 6 and is 5.
    ExpectMembers<IdPack>({{IdPack::NONE, -1, "NONE"},
                           {IdPack::ONE, 0, "ONE"},
                           {IdPack::HEAP, 1, "HEAP"},
                           {IdPack::PACK, 2, "PACK"},
                           {IdPack::CLOTH_SACK, 3, "CLOTH_SACK"},
                           {IdPack::IRON_CASE, 4, "IRON_CASE"},
                           {IdPack::GOLDEN, 5, "GOLDEN"},
                           {IdPack::NO_ADS_PREMIUM, 6, "NO_ADS_PREMIUM"},
                           {IdPack::NO_ADS_BASIC, 7, "NO_ADS_BASIC"}});
}

TEST(Vocabulary, PetNamesFormTheirResourcePaths) {
    ExpectMembers<TypePet>({{TypePet::PET_1, 0, "PET_1"},
                            {TypePet::PET_2, 1, "PET_2"},
                            {TypePet::PET_3, 2, "PET_3"},
                            {TypePet::PET_4, 3, "PET_4"},
                            {TypePet::PET_5, 4, "PET_5"},
                            {TypePet::PET_6, 5, "PET_6"}});
    // The digit in the name is one above the number, so the value 2 leads to PET_3. Building the
    // path from the number instead of the name would be off by one.
    EXPECT_EQ("Pets/" + std::string(ToString(static_cast<TypePet>(2))), "Pets/PET_3");
}

TEST(Vocabulary, CharacterActionsNameAnimatorParameters) {
    // The names are compared letter for letter, which keeps close ones such as Jump (16), Jumping
    // (10) and StartJump (11) apart.
    ExpectMembers<CharacterAction>({{CharacterAction::Attack, 0, "Attack"},
                                    {CharacterAction::Tremble, 1, "Tremble"},
                                    {CharacterAction::Victory, 2, "Victory"},
                                    {CharacterAction::Run, 3, "Run"},
                                    {CharacterAction::Idle, 4, "Idle"},
                                    {CharacterAction::Die, 5, "Die"},
                                    {CharacterAction::Action, 6, "Action"},
                                    {CharacterAction::Skill, 7, "Skill"},
                                    {CharacterAction::Taunt, 8, "Taunt"},
                                    {CharacterAction::TauntOption, 9, "TauntOption"},
                                    {CharacterAction::Jumping, 10, "Jumping"},
                                    {CharacterAction::StartJump, 11, "StartJump"},
                                    {CharacterAction::IsTauntAfterAttack, 12, "IsTauntAfterAttack"},
                                    {CharacterAction::VictoryAction, 13, "VictoryAction"},
                                    {CharacterAction::IsLoopVictory, 14, "IsLoopVictory"},
                                    {CharacterAction::RandomValue, 15, "RandomValue"},
                                    {CharacterAction::Jump, 16, "Jump"}});
}

// A value outside an enumeration has no name: asking for one is the caller's error.
template <class E>
void ExpectNoName(std::int32_t number, const std::string& message) {
    // The underlying type is fixed, so casting a number without a member is well defined and gives
    // a value that can be passed on.
    const E value = static_cast<E>(number);
    EXPECT_FALSE(IsDefined(value));
    try {
        (void)ToString(value);
        // Reached only when ToString returned instead of throwing. An exception of another type is
        // not caught here and fails the running test through the framework.
        ADD_FAILURE() << message << " was named";
    } catch (const std::invalid_argument& error) {
        // Compares the characters, since one side is a std::string. The whole message counts,
        // including the number and the name of the enumeration.
        EXPECT_EQ(error.what(), message);
    }
}

TEST(Vocabulary, ValuesOutsideAnEnumerationHaveNoName) {
    // The numbers lie mostly just outside the range: PET_6 is 5, so 6 is the first one too high,
    // and -1 is the first one too low. For IdPack, -1 is NONE, so the lower probe has to be -2.
    ExpectNoName<TypePet>(6, "6 is not a member of TypePet");
    ExpectNoName<TypePet>(-1, "-1 is not a member of TypePet");
    ExpectNoName<CharacterAction>(17, "17 is not a member of CharacterAction");
    ExpectNoName<TypeEquipment>(4, "4 is not a member of TypeEquipment");
    ExpectNoName<IdPack>(-2, "-2 is not a member of IdPack");
    ExpectNoName<TypeUnlockSkin>(1, "1 is not a member of TypeUnlockSkin");
    ExpectNoName<TypeUnlockSkin>(6, "6 is not a member of TypeUnlockSkin");  // a set of flags, not one member
    ExpectNoName<BotState>(23, "23 is not a member of BotState");
    ExpectNoName<GameState>(4, "4 is not a member of GameState");
}

TEST(Vocabulary, RewardedVideoPlacements) {
    struct Case {
        std::string_view constant;
        std::string_view text;
    };
    // The text usually equals the constant's name, but video_reward_x3_gold_end_game holds
    // "video_x3_gold_end_game", without "reward". The text therefore cannot be derived from the
    // name.
    const Case cases[] = {
        {RewardPlacements::video_shop_pet, "video_shop_pet"},
        {RewardPlacements::video_shop_skin, "video_shop_skin"},
        {RewardPlacements::video_shop_hat, "video_shop_hat"},
        {RewardPlacements::video_reward_end_game, "video_reward_end_game"},
        {RewardPlacements::video_reward_chest_key, "video_reward_chest_key"},
        {RewardPlacements::video_reward_lucky_wheel, "video_reward_lucky_wheel"},
        {RewardPlacements::video_reward_revive, "video_reward_revive"},
        {RewardPlacements::video_reward_x3_gold_end_game, "video_x3_gold_end_game"},
        {RewardPlacements::video_reward_gift_box, "video_reward_gift_box"},
    };
    // Both sides are string views, so the characters are compared and not the addresses.
    for (const Case& c : cases) EXPECT_EQ(c.constant, c.text);
}

}  // namespace
