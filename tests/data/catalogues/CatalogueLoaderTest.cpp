// Malformed catalogue documents are refused whole, with an error naming the file and member.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/catalogues/CatalogueLoader.h"
#include "data/catalogues/Catalogues.h"
#include "framework/TypeHuman.h"
#include "framework/typeTrap.h"
#include "tests/support/TestSupport.h"

namespace {

using nlohmann::json;

const std::filesystem::path kFolder = std::filesystem::path(ICONRUSH_CONTENT_DIR) / "catalogues";

// Gives each caller its own parsed copy, so a case can change the document without affecting the
// file or another case. If the file does not open, json::parse throws on the empty input and the
// test fails there.
json Shipped(const char* file) {
    std::ifstream in(kFolder / file);
    return json::parse(in);
}

// Reduces the typed result of Parse to a bool, so that the loaders of all catalogue types fit the
// single function pointer type held in Malformed.
template <class T>
bool ParseAs(const std::string& text, const std::string& file, CatalogueError& error) {
    return CatalogueLoader::Parse<T>(text, file, error) != nullptr;
}

// One way to break a catalogue and the error it must produce. A row uses either patch, applied to
// the shipped document, or rawText, and leaves the other one empty or null.
struct Malformed {
    const char* name;
    const char* file;  // the shipped document the case starts from
    bool (*parse)(const std::string&, const std::string&, CatalogueError&);
    std::function<void(json&)> patch;  // empty: the raw text below is parsed instead
    const char* rawText;
    // The exact path expected in the error: members joined by dots and list positions counted from
    // 0, as in Datas[1].NumberWin. It is empty where the document as a whole is refused, and a
    // repeated top-level member counts as such: its name appears in the message only.
    const char* field;
    const char* message;  // a fragment of the reason
};

// The raw rows include texts that no patch could produce, because a json object is always well
// formed and keeps one value per name. The other rows start from a shipped document and break a
// single rule, so the error can only come from that change. Several rules tie a list's length to
// something else: erasing slot 7 leaves seven of the eight wheel slots, and erasing one skin name
// leaves 12 names for 13 icons. A new row needs the full field path but only a telling piece of
// the message.
const Malformed kCases[] = {
    {"InvalidJson", "DataRewardEndGame.json", &ParseAs<DataRewardEndGame>, {}, R"({"Datas": [)", "",
     "invalid JSON"},
    {"NotAnObject", "DataRewardEndGame.json", &ParseAs<DataRewardEndGame>, {}, "[1, 2]", "", "expected an object"},
    {"RepeatedMember", "DataLuckyWheel.json", &ParseAs<DataLuckyWheel>, {},
     R"({"NumberSpinDaily": 3, "NumberSpinDaily": 4})", "", "'NumberSpinDaily' appears twice"},
    {"MissingField", "DataRewardEndGame.json", &ParseAs<DataRewardEndGame>,
     [](json& d) { d["Datas"][1].erase("NumberWin"); }, nullptr, "Datas[1].NumberWin", "is required"},
    {"WrongType", "DataRewardEndGame.json", &ParseAs<DataRewardEndGame>,
     [](json& d) { d["Datas"][0]["NumberWin"] = "3"; }, nullptr, "Datas[0].NumberWin", "expected a whole number"},
    {"FractionForWholeNumber", "DataLuckyWheel.json", &ParseAs<DataLuckyWheel>,
     [](json& d) { d["NumberSpinDaily"] = 2.5; }, nullptr, "NumberSpinDaily", "expected a whole number"},
    {"UnknownEnumName", "DataRewardEndGame.json", &ParseAs<DataRewardEndGame>,
     [](json& d) { d["Datas"][2]["Type"] = "SHOES"; }, nullptr, "Datas[2].Type", "'SHOES' is not a TypeEquipment"},
    {"EnumValueAsNumber", "DataLuckyWheel.json", &ParseAs<DataLuckyWheel>,
     [](json& d) { d["ListDataRewrds"][0]["Type"] = 0; }, nullptr, "ListDataRewrds[0].Type", "expected a TypeGift name"},
    {"UnknownMember", "DataTexture.json", &ParseAs<DataTexture>, [](json& d) { d["IconCoins"] = "icon_gold"; },
     nullptr, "IconCoins", "unknown field"},
    {"NegativeCount", "DataShopSkin.json", &ParseAs<DataShopSkin>,
     [](json& d) { d["listDataShopPets"][1]["numberCoinUnlock"] = -5; }, nullptr,
     "listDataShopPets[1].numberCoinUnlock", "must not be negative"},
    {"UnknownFlag", "DataShopSkin.json", &ParseAs<DataShopSkin>,
     [](json& d) { d["listDataShopSkins"][0]["typeUnlock"] = {"COIN", "GOLD"}; }, nullptr,
     "listDataShopSkins[0].typeUnlock[1]", "'GOLD' is not a TypeUnlockSkin"},
    {"RepeatedShopItem", "DataShopSkin.json", &ParseAs<DataShopSkin>,
     [](json& d) { d["listDataShopHats"][1]["idSkin"] = d["listDataShopHats"][0]["idSkin"]; }, nullptr,
     "listDataShopHats[1].idSkin", "repeats"},
    {"MisspeltForm", "DataGame.json", &ParseAs<DataGame>,
     [](json& d) { d["IdHero_Pass_IdTrap"]["HighWall"][2] = "Black_Panther"; }, nullptr,
     "IdHero_Pass_IdTrap.HighWall[2]", "'Black_Panther' is not a TypeHuman"},
    {"RepeatedForm", "DataGame.json", &ParseAs<DataGame>,
     [](json& d) { d["IdHero_Pass_IdTrap"]["HighWall"][1] = "Spider_Man"; }, nullptr, "IdHero_Pass_IdTrap.HighWall[1]",
     "repeats a form"},
    {"LaneEntryNotAList", "DataGame.json", &ParseAs<DataGame>,
     [](json& d) { d["IdHero_Pass_IdTrap"]["Water"] = "Aqua_Man"; }, nullptr, "IdHero_Pass_IdTrap.Water",
     "expected an array"},
    {"LaneKindMissing", "DataGame.json", &ParseAs<DataGame>, [](json& d) { d["IdHero_Pass_IdTrap"].erase("Abyss"); },
     nullptr, "IdHero_Pass_IdTrap", "Abyss is missing"},
    {"UnknownLaneKind", "DataGame.json", &ParseAs<DataGame>,
     [](json& d) { d["IdHero_Pass_IdTrap"]["Lava"] = json::array(); }, nullptr, "IdHero_Pass_IdTrap.Lava",
     "'Lava' is not a typeTrap"},
    {"TagMissing", "DataGame.json", &ParseAs<DataGame>, [](json& d) { d["Tag_Hero_Follow_Enum"].erase(12); }, nullptr,
     "Tag_Hero_Follow_Enum", "one tag per TypeHuman value"},
    {"NoBotForms", "DataGame.json", &ParseAs<DataGame>, [](json& d) { d["HumanAmount"] = 0; }, nullptr,
     "HumanAmount", "at least 1"},
    {"ZeroBossHealth", "DataGame.json", &ParseAs<DataGame>, [](json& d) { d["HeartBoss"] = 0; }, nullptr,
     "HeartBoss", "at least 1"},
    {"ShortVector", "DataGame.json", &ParseAs<DataGame>, [](json& d) { d["Force"] = {0.0, 9.0}; }, nullptr, "Force",
     "expected [x, y, z]"},
    {"SevenSlotWheel", "DataLuckyWheel.json", &ParseAs<DataLuckyWheel>,
     [](json& d) { d["ListDataRewrds"].erase(7); }, nullptr, "ListDataRewrds", "exactly 8 slots"},
    {"OneKeyImage", "DataTexture.json", &ParseAs<DataTexture>, [](json& d) { d["ListIconSprKey"].erase(1); },
     nullptr, "ListIconSprKey", "full and the empty key"},
    {"AnUnnamedSkin", "DataTexture.json", &ParseAs<DataTexture>, [](json& d) { d["ListNameSkins"].erase(2); },
     nullptr, "ListNameSkins", "12 names for 13 icons"},
    {"EmptyRewardTrack", "DataRewardEndGame.json", &ParseAs<DataRewardEndGame>,
     [](json& d) { d["Datas"] = json::array(); }, nullptr, "Datas", "at least one reward"},
    {"PackMissing", "DataShopIap.json", &ParseAs<DataShopIap>,
     [](json& d) { d["dictInfoPackage"].erase("GOLDEN"); }, nullptr, "dictInfoPackage", "GOLDEN is missing"},
    {"PackForNone", "DataShopIap.json", &ParseAs<DataShopIap>,
     [](json& d) { d["dictInfoPackage"]["NONE"] = d["dictInfoPackage"]["ONE"]; }, nullptr, "dictInfoPackage.NONE",
     "not a pack"},
    {"UnknownGift", "DataShopIap.json", &ParseAs<DataShopIap>,
     [](json& d) { d["dictInfoPackage"]["HEAP"]["listRewardPack"][0]["type"] = "DIAMOND"; }, nullptr,
     "dictInfoPackage.HEAP.listRewardPack[0].type", "'DIAMOND' is not a TypeGift"},
    {"ReminderWithoutText", "DataNotification.json", &ParseAs<DataNotification>,
     [](json& d) { d["DictDataNoti"]["Spin"]["ListContents"] = json::array(); }, nullptr,
     "DictDataNoti.Spin.ListContents", "at least one text"},
    {"BadColour", "DataTextureSkin.json", &ParseAs<DataTextureSkin>,
     [](json& d) { d["dictColorSkin"]["Hulk"] = "green"; }, nullptr, "dictColorSkin.Hulk", "colour"},
    {"SkinWithoutTexture", "DataTextureSkin.json", &ParseAs<DataTextureSkin>,
     [](json& d) { d["dictTextureSkin"].erase("Thor"); }, nullptr, "dictTextureSkin", "Thor is missing"},
    {"NoSky", "TemplateStorage.json", &ParseAs<StorageContent>, [](json& d) { d["skyboxes"] = json::array(); },
     nullptr, "skyboxes", "at least one sky"},
    {"EmptyEffectName", "TemplateStorage.json", &ParseAs<StorageContent>, [](json& d) { d["FxFlame"] = ""; },
     nullptr, "FxFlame", "must not be empty"},
};

class MalformedCatalogue : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedCatalogue, IsRefusedNamingFileAndMember) {
    const Malformed& c = GetParam();
    // Patched rows carry a null rawText, and a std::string must not be built from a null pointer.
    std::string text = c.rawText ? c.rawText : "";
    if (c.patch) {
        json document = Shipped(c.file);
        c.patch(document);
        // Written back to text so that a patched document passes through the same parsing as a raw
        // one, starting with the JSON syntax.
        text = document.dump(2);
    }
    // Parse receives the text itself, so this path serves as a label: it must come back unchanged
    // in error.file and show up in ToString(). For raw rows the shipped file is never opened.
    const std::string fileName = std::string("content/catalogues/") + c.file;
    CatalogueError error;
    EXPECT_FALSE(c.parse(text, fileName, error));
    EXPECT_EQ(error.file, fileName);
    // The field must match exactly, while the message is searched for a fragment, so its wording
    // can change around that fragment without breaking the row.
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
    EXPECT_NE(error.ToString().find(fileName), std::string::npos);
}

// The row's name becomes part of the test's name. Google Test needs these names to be unique
// within the table, so keep them to letters and digits and do not reuse one.
INSTANTIATE_TEST_SUITE_P(Table, MalformedCatalogue, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The good path of Parse: enum names, flag lists, vectors and colours written as text must arrive
// as the values the game works with. Parts of it read the shipped files, so changing the forms for
// Wall, the Force vector or Hulk's colour there means changing the expectations here.
TEST(CatalogueLoader, ReadsNamesIntoValues) {
    CatalogueError error;
    const auto game = CatalogueLoader::Parse<DataGame>(Shipped("DataGame.json").dump(), "DataGame.json", error);
    ASSERT_TRUE(game) << error.ToString();
    // Entry k of the pass table is typeTrap value k; forms are TypeHuman values.
    EXPECT_EQ(game->IdHero_Pass_IdTrap[static_cast<int>(typeTrap::Wall)],
              (std::vector<int>{static_cast<int>(TypeHuman::Hulk), static_cast<int>(TypeHuman::Rock_Man),
                                static_cast<int>(TypeHuman::Thor)}));
    // The JSON array fills the vector in the order x, y, z.
    EXPECT_EQ(game->Force, engine::Vec3(0.0f, 9.0f, -7.0f));

    // A small document of its own shows that Parse accepts empty shop lists. It sees this one text
    // only, so whether skin 3 has an icon is not a question here; checks across catalogues are
    // tested through Catalogues::Load below.
    const auto shop = CatalogueLoader::Parse<DataShopSkin>(
        R"({"listDataShopHats": [], "listDataShopPets": [], "listDataShopSkills": [],
            "listDataShopSkins": [{"idSkin": 3, "typeUnlock": ["SPIN", "VIDEO"], "numberVideoUnlock": 6,
                                   "numberCoinUnlock": 0, "levelUnlock": 2}]})",
        "shop.json", error);
    ASSERT_TRUE(shop) << error.ToString();
    // The names in the list are combined into one value with a bit set for each, so their order in
    // the document does not matter.
    EXPECT_EQ(shop->listDataShopSkins[0].typeUnlock, TypeUnlockSkin::SPIN | TypeUnlockSkin::VIDEO);

    // Members starting with '_' are comments, in records and in keyed objects alike.
    json packs = Shipped("DataShopIap.json");
    // The keys of this object are otherwise read as IdPack names, so without the underscore rule
    // "_note" would be refused as an unknown pack. The value is not looked at either: a text
    // passes here and the number 42 passes inside the pack below.
    packs["dictInfoPackage"]["_note"] = "the store lists these in IdPack order";
    packs["dictInfoPackage"]["ONE"]["_note"] = 42;
    EXPECT_TRUE(CatalogueLoader::Parse<DataShopIap>(packs.dump(), "packs", error)) << error.ToString();

    const auto looks = CatalogueLoader::Parse<DataTextureSkin>(Shipped("DataTextureSkin.json").dump(), "looks", error);
    ASSERT_TRUE(looks) << error.ToString();
    // Each pair of hex digits is one channel divided by 255: 4C is 76, giving about 0.298, AF is
    // 175, giving about 0.686, and 50 is 80, giving about 0.314. Six digits carry no alpha, which
    // then becomes 1.
    const engine::Color hulk = looks->dictColorSkin.at(Skin::Hulk);  // "#4CAF50"
    EXPECT_FLOAT_EQ(hulk.r, 0x4C / 255.0f);
    EXPECT_FLOAT_EQ(hulk.g, 0xAF / 255.0f);
    EXPECT_FLOAT_EQ(hulk.b, 0x50 / 255.0f);
    EXPECT_FLOAT_EQ(hulk.a, 1.0f);
}

// The game cannot start without its catalogues: one bad or missing file refuses the lot.
class CatalogueFolder : public ::testing::Test {
protected:
    // Every test gets a new fixture and with it a new folder holding a full copy of the shipped
    // catalogues. A test can therefore damage or delete a file without touching the real content
    // or the next test. A failed copy throws, which fails the test before its body runs.
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(kFolder))
            std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the caller goes on to Load.
    void Write(const char* file, const json& document) { std::ofstream(dir.path() / file) << document.dump(2); }

    testing_support::TempDir dir;
};

// The baseline for the tests below: since the untouched copy loads, a refusal there comes from the
// one change each test makes.
TEST_F(CatalogueFolder, LoadsACompleteFolder) {
    CatalogueError error;
    EXPECT_TRUE(Catalogues::Load(dir.path(), error)) << error.ToString();
    EXPECT_TRUE(error.empty());
}

TEST_F(CatalogueFolder, OneBrokenFileRefusesEveryCatalogue) {
    // The text stops in the middle of the object, as a half-written file would. The other
    // catalogues in the folder are still good, yet Load must return nothing at all.
    std::ofstream(dir.path() / "DataNotification.json") << R"({"DictDataNoti": {"Spin": )";
    CatalogueError error;
    EXPECT_FALSE(Catalogues::Load(dir.path(), error));
    EXPECT_EQ(error.file, (dir.path() / "DataNotification.json").string());
    EXPECT_NE(error.message.find("invalid JSON"), std::string::npos) << error.ToString();
}

TEST_F(CatalogueFolder, MissingFileIsNamed) {
    std::filesystem::remove(dir.path() / "DataShopIap.json");
    CatalogueError error;
    EXPECT_FALSE(Catalogues::Load(dir.path(), error));
    // Load reports the path it looked under, folder included, even though no file is there.
    EXPECT_EQ(error.file, (dir.path() / "DataShopIap.json").string());
    EXPECT_EQ(error.message, "missing or unreadable");
}

// The changed shop is well formed by itself: id 13 is wrong only because the skin icons end at 12.
// This shows up when Load compares the catalogues, and the error must point at the shop entry that
// uses the id, not at the icon list that is too short for it.
TEST_F(CatalogueFolder, ItemWithoutIconIsRefusedWhereItIsUsed) {
    json shop = Shipped("DataShopSkin.json");
    shop["listDataShopSkins"][4]["idSkin"] = 13;  // skins are 0 … 12
    Write("DataShopSkin.json", shop);
    CatalogueError error;
    EXPECT_FALSE(Catalogues::Load(dir.path(), error));
    EXPECT_EQ(error.file, (dir.path() / "DataShopSkin.json").string());
    EXPECT_EQ(error.field, "listDataShopSkins[4].idSkin");
    EXPECT_NE(error.message.find("ListIconSkins"), std::string::npos) << error.ToString();
}

// Another rule that spans catalogues: a pet that can be won or bought needs a template at its
// index. Removing entry 5 leaves indices 0 to 4, so pet 5 has nothing to be built from. Only the
// message is checked, since more than one catalogue may refer to that pet.
TEST_F(CatalogueFolder, PetWithoutTemplateIsRefused) {
    json storage = Shipped("TemplateStorage.json");
    storage["Pets"].erase(5);  // the wheel gives pet 5
    Write("TemplateStorage.json", storage);
    CatalogueError error;
    EXPECT_FALSE(Catalogues::Load(dir.path(), error));
    EXPECT_NE(error.message.find("pet 5 has no template"), std::string::npos) << error.ToString();
}

}  // namespace
