#include "data/catalogues/CatalogueLoader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/catalogues/CatalogueFields.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/DataLuckyWheel.h"
#include "data/catalogues/DataNotification.h"
#include "data/catalogues/DataRewardEndGame.h"
#include "data/catalogues/DataShopIap.h"
#include "data/catalogues/DataShopSkin.h"
#include "data/catalogues/DataTexture.h"
#include "data/catalogues/DataTextureSkin.h"
#include "data/catalogues/StorageContent.h"
#include "framework/TypeHuman.h"
#include "framework/typeTrap.h"

namespace {

using nlohmann::json;

std::string Index(std::string_view key, std::size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

void NonNegativeTimes(CatalogueFields& f, std::initializer_list<std::pair<std::string_view, float*>> members) {
    for (auto [key, out] : members) f.Float(key, *out, 0.0f);
}

void Read(CatalogueFields& f, DataGame& d) {
    f.StringList("Tag_Hero_Follow_Enum", d.Tag_Hero_Follow_Enum);
    if (f.ok() && d.Tag_Hero_Follow_Enum.size() != EnumTraits<TypeHuman>::members.size())
        f.Fail("Tag_Hero_Follow_Enum", "needs one tag per TypeHuman value (" +
                                           std::to_string(EnumTraits<TypeHuman>::members.size()) + "), in value order");
    std::set<std::string> tags;
    for (std::size_t i = 0; f.ok() && i < d.Tag_Hero_Follow_Enum.size(); ++i)
        if (!tags.insert(d.Tag_Hero_Follow_Enum[i]).second) f.Fail(Index("Tag_Hero_Follow_Enum", i), "repeats a tag");

    f.String("Player_Template", d.Player_Template);
    f.String("Bot_Template", d.Bot_Template);
    f.String("Icon_Template", d.Icon_Template);
    f.String("Trap_Template", d.Trap_Template, true);
    f.String("Buff_Template", d.Buff_Template, true);
    f.StringList("Maps", d.Maps);

    // Written as {"Water": ["Aqua_Man", ...], ...}; held by typeTrap value.
    std::vector<std::vector<int>> pass(EnumTraits<typeTrap>::members.size());
    std::vector<bool> seen(pass.size(), false);
    f.EnumKeyed<typeTrap>("IdHero_Pass_IdTrap", [&](typeTrap kind, const json& value, const std::string& path) {
        const auto k = static_cast<std::size_t>(kind);
        seen[k] = true;
        if (!value.is_array()) return f.Fail(path, "expected a list of TypeHuman names");
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string item = path + "[" + std::to_string(i) + "]";
            auto form = f.EnumValue<TypeHuman>(value[i], item);
            if (!form) return;
            if (std::find(pass[k].begin(), pass[k].end(), static_cast<int>(*form)) != pass[k].end())
                return f.Fail(item, "repeats a form");
            pass[k].push_back(static_cast<int>(*form));
        }
    });
    for (const EnumMember<typeTrap>& kind : EnumTraits<typeTrap>::members)
        if (f.ok() && !seen[static_cast<std::size_t>(kind.value)])
            f.Fail("IdHero_Pass_IdTrap", "needs an entry for every typeTrap; " + std::string(kind.name) + " is missing");
    if (f.ok()) d.IdHero_Pass_IdTrap = std::move(pass);

    f.FloatList("Length_Maps", d.Length_Maps);
    f.Int("HumanAmount", d.HumanAmount, 1);
    if (f.ok() && d.HumanAmount > static_cast<int>(EnumTraits<TypeHuman>::members.size()))
        f.Fail("HumanAmount", "must not exceed the number of forms (" +
                                  std::to_string(EnumTraits<TypeHuman>::members.size()) + ")");
    f.Int("Number_Icon_In_Gruond", d.Number_Icon_In_Gruond, 0);
    f.Float("Space_Instan_X", d.Space_Instan_X);
    f.Float("Space_Instan_Z", d.Space_Instan_Z);
    f.Int("number_Icon_In_a_Row", d.number_Icon_In_a_Row, 0);
    f.Float("Inscreate_Scale_Each_Icon", d.Inscreate_Scale_Each_Icon, 0.0f);
    f.Float("Max_Scale", d.Max_Scale, 0.0f);
    f.Vec3("Force", d.Force);
    NonNegativeTimes(f, {{"Time_Revive_After_Vacham", &d.Time_Revive_After_Vacham},
                         {"Speed", &d.Speed},
                         {"SpeedUp", &d.SpeedUp},
                         {"SpeedDown", &d.SpeedDown},
                         {"Time_SpeedUp", &d.Time_SpeedUp},
                         {"Time_SpeedDown", &d.Time_SpeedDown},
                         {"Time_Sword", &d.Time_Sword}});
    f.Int("MaxFind_Icon", d.MaxFind_Icon, 0);
    f.Int("MinFind_Icon", d.MinFind_Icon, 0);
    f.Float("Rate_Find_Player", d.Rate_Find_Player, 0.0f);
    f.Int("Rate_Find_When_Has_Weapon", d.Rate_Find_When_Has_Weapon, 0);
    f.Int("Rate_Find_True_Bridge", d.Rate_Find_True_Bridge, 0);
    f.Float("Sau_May_Giay_Thi_Tu_Bo", d.Sau_May_Giay_Thi_Tu_Bo, 0.0f);
    f.Int("CoinAddInGame", d.CoinAddInGame, 0);
    // The heart bars divide by the two healths.
    f.Int("HeartBoss", d.HeartBoss, 1);
    f.Int("HeartPlayer", d.HeartPlayer, 1);
    f.Int("DamageBoss", d.DamageBoss, 0);
    f.Int("DamagePlayer", d.DamagePlayer, 0);
    f.Float("TimeBossHit", d.TimeBossHit, 0.0f);
    f.Float("TimeBonus", d.TimeBonus, 0.0f);
    f.Vec3("ForceX1Finish", d.ForceX1Finish);
    f.Vec3("BaseForceFinish", d.BaseForceFinish);
    f.Float("SpeedClimb", d.SpeedClimb, 0.0f);
    f.Float("SpeedRun", d.SpeedRun, 0.0f);
    f.Float("Color_S_Insceate", d.Color_S_Insceate);
    f.Float("Time_delay_Respawn_Bonus", d.Time_delay_Respawn_Bonus, 0.0f);
    f.Float("Time_Show_Ads", d.Time_Show_Ads, 0.0f);
}

void Read(CatalogueFields& f, DataTexture& d) {
    f.StringList("ListIconHats", d.ListIconHats);
    f.StringList("ListIconSkins", d.ListIconSkins);
    f.StringList("ListIconPets", d.ListIconPets);
    f.StringList("ListIconSkills", d.ListIconSkills);
    f.StringList("ListSprBgItemShops", d.ListSprBgItemShops);
    if (f.ok() && d.ListSprBgItemShops.size() < 2)
        f.Fail("ListSprBgItemShops", "needs the normal and the equipped cell background");
    f.String("IconCoin", d.IconCoin);
    f.String("IconCoinLuckyWheel", d.IconCoinLuckyWheel);
    f.StringList("ListIconSprKey", d.ListIconSprKey);
    if (f.ok() && d.ListIconSprKey.size() != 2) f.Fail("ListIconSprKey", "needs exactly the full and the empty key");
}

void ReadReward(CatalogueFields& f, RewardEndGame& r, int minWins) {
    f.Enum("Type", r.Type);
    f.Int("Id", r.Id, 0);
    f.Int("NumberWin", r.NumberWin, minWins);
    f.Int("NumberCoinReplace", r.NumberCoinReplace, 0);
}

// The wheel's artwork and its spin angles are made for eight pieces.
constexpr std::size_t kWheelPieces = 8;

void Read(CatalogueFields& f, DataLuckyWheel& d) {
    f.Int("NumberSpinDaily", d.NumberSpinDaily, 0);
    f.ObjectList("ListDataRewrds", d.ListDataRewrds, [](CatalogueFields& slot, DataRewardLuckyWheel& r) {
        slot.Enum("Type", r.Type);
        slot.Int("IdType", r.IdType, 0);
        slot.Int("Amount", r.Amount, 0);
        slot.Int("NumberCoinReplace", r.NumberCoinReplace, 0);
    });
    if (f.ok() && d.ListDataRewrds.size() != kWheelPieces)
        f.Fail("ListDataRewrds", "needs exactly " + std::to_string(kWheelPieces) + " slots, one per piece of the wheel");
    f.ObjectList("ListDataReceiveFrees", d.ListDataReceiveFrees,
                 [](CatalogueFields& m, RewardEndGame& r) { ReadReward(m, r, 0); });
}

void Read(CatalogueFields& f, DataRewardEndGame& d) {
    // A reward needs at least one win, or it would be offered before any.
    f.ObjectList("Datas", d.Datas, [](CatalogueFields& m, RewardEndGame& r) { ReadReward(m, r, 1); });
    if (f.ok() && d.Datas.empty()) f.Fail("Datas", "the reward track needs at least one reward");
}

void ReadShopList(CatalogueFields& f, std::string_view key, std::vector<DataShop>& out) {
    f.ObjectList(key, out, [](CatalogueFields& item, DataShop& s) {
        item.Int("idSkin", s.idSkin, 0);
        item.Flags("typeUnlock", s.typeUnlock);
        item.Int("numberVideoUnlock", s.numberVideoUnlock, 0);
        item.Int("numberCoinUnlock", s.numberCoinUnlock, 0);
        item.Int("levelUnlock", s.levelUnlock, 0);
    });
    std::set<int> ids;
    for (std::size_t i = 0; f.ok() && i < out.size(); ++i)
        if (!ids.insert(out[i].idSkin).second) f.Fail(Index(key, i) + ".idSkin", "repeats an item of this list");
}

void Read(CatalogueFields& f, DataShopSkin& d) {
    ReadShopList(f, "listDataShopHats", d.listDataShopHats);
    ReadShopList(f, "listDataShopSkins", d.listDataShopSkins);
    ReadShopList(f, "listDataShopPets", d.listDataShopPets);
    ReadShopList(f, "listDataShopSkills", d.listDataShopSkills);
}

void Read(CatalogueFields& f, DataShopIap& d) {
    f.EnumKeyedObjects<IdPack>("dictInfoPackage", [&](IdPack pack, CatalogueFields& p) {
        if (pack == IdPack::NONE) return p.Fail("", "NONE is not a pack");
        InfoPackage& info = d.dictInfoPackage[pack];
        p.String("name", info.name);
        p.ObjectList("listRewardPack", info.listRewardPack, [](CatalogueFields& g, DataElementGift& gift) {
            g.Enum("type", gift.type);
            g.Int("amount", gift.amount, 0);
        });
        if (p.ok() && info.listRewardPack.empty()) p.Fail("listRewardPack", "a pack must grant something");
    });
    for (const EnumMember<IdPack>& pack : EnumTraits<IdPack>::members)
        if (f.ok() && pack.value != IdPack::NONE && !d.dictInfoPackage.contains(pack.value))
            f.Fail("dictInfoPackage", "needs every pack; " + std::string(pack.name) + " is missing");
}

void Read(CatalogueFields& f, DataNotification& d) {
    f.EnumKeyedObjects<TypeNoti>("DictDataNoti", [&](TypeNoti kind, CatalogueFields& n) {
        DataNoti& noti = d.DictDataNoti[kind];
        n.StringList("ListTitles", noti.ListTitles);
        n.StringList("ListContents", noti.ListContents);
    });
    // Both reminders that are ever planned draw a title and a text.
    for (TypeNoti kind : {TypeNoti::Spin, TypeNoti::Open_App}) {
        if (!f.ok()) break;
        const auto it = d.DictDataNoti.find(kind);
        const std::string name(ToString(kind));
        if (it == d.DictDataNoti.end()) f.Fail("DictDataNoti", name + " is missing");
        else if (it->second.ListTitles.empty()) f.Fail("DictDataNoti." + name + ".ListTitles", "needs at least one title");
        else if (it->second.ListContents.empty()) f.Fail("DictDataNoti." + name + ".ListContents", "needs at least one text");
    }
}

template <class V, class F>
void ReadPerSkin(CatalogueFields& f, std::string_view key, std::map<Skin, V>& out, F&& readValue) {
    std::map<Skin, V> values;
    f.EnumKeyed<Skin>(key, [&](Skin skin, const json& value, const std::string& path) {
        if (auto parsed = readValue(value, path)) values[skin] = *parsed;
    });
    for (const EnumMember<Skin>& skin : EnumTraits<Skin>::members)
        if (f.ok() && !values.contains(skin.value))
            f.Fail(key, "needs every Skin; " + std::string(skin.name) + " is missing");
    if (f.ok()) out = std::move(values);
}

void Read(CatalogueFields& f, DataTextureSkin& d) {
    ReadPerSkin(f, "dictColorSkin", d.dictColorSkin,
                [&](const json& value, const std::string& path) { return f.ColourValue(value, path); });
    ReadPerSkin(f, "dictTextureSkin", d.dictTextureSkin,
                [&](const json& value, const std::string& path) { return f.StringValue(value, path); });
    f.StringList("bodyOutlineMaterials", d.bodyOutlineMaterials);
    f.StringList("hatOutlineMaterials", d.hatOutlineMaterials);
}

void Read(CatalogueFields& f, StorageContent& d) {
    f.StringList("Hats", d.Hats);
    f.String("DefaultHat", d.DefaultHat, true);
    f.StringList("skyboxes", d.skyboxes);
    if (f.ok() && d.skyboxes.empty()) f.Fail("skyboxes", "needs at least one sky material");
    f.StringList("Pets", d.Pets);
    // Bots draw pets 0 to 4.
    if (f.ok() && d.Pets.size() < 5) f.Fail("Pets", "needs the pet templates 0 to 4 at least");
    f.String("FxCartoon", d.FxCartoon);
    f.String("FxTeleport", d.FxTeleport);
    f.String("FxSlow", d.FxSlow);
    f.String("FxSword", d.FxSword);
    f.String("FxFlame", d.FxFlame);
    f.String("FxLoot", d.FxLoot);
    f.String("FxSpeedup", d.FxSpeedup);
    f.String("Shader_Fade", d.Shader_Fade);
}

}  // namespace

namespace {

// Parses a document, refusing bad syntax and members repeated within one object (the parser
// itself would silently keep the last one).
std::optional<json> ParseDocument(std::string_view text, CatalogueError& error) {
    std::vector<std::set<std::string>> open;
    std::string repeated;
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) open.emplace_back();
        else if (event == json::parse_event_t::object_end && !open.empty()) open.pop_back();
        else if (event == json::parse_event_t::key && !open.empty() && repeated.empty() &&
                 !open.back().insert(parsed.get<std::string>()).second)
            repeated = parsed.get<std::string>();
        return true;
    };
    try {
        json document = json::parse(text.begin(), text.end(), watch);
        if (!repeated.empty()) {
            error.field = repeated;
            error.message = "appears twice in one object";
            return std::nullopt;
        }
        return document;
    } catch (const json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string reason = e.what();
        if (const auto close = reason.find("] "); close != std::string::npos) reason.erase(0, close + 2);
        error.field.clear();
        error.message = "not valid JSON: " + reason;
        return std::nullopt;
    }
}

}  // namespace

template <class T>
std::shared_ptr<T> CatalogueLoader::Parse(std::string_view text, const std::string& fileName, CatalogueError& error) {
    error = CatalogueError{};
    std::optional<json> document = ParseDocument(text, error);
    auto record = std::make_shared<T>();
    if (document) {
        CatalogueFields fields(*document, "", error);
        Read(fields, *record);
        fields.Finish();
    }
    if (!error.empty()) {
        error.file = fileName;
        return nullptr;
    }
    return record;
}

template <class T>
std::shared_ptr<T> CatalogueLoader::Load(const std::filesystem::path& file, CatalogueError& error) {
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ignored)) in.open(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        error = CatalogueError{file.string(), "", "missing or unreadable"};
        return nullptr;
    }
    return Parse<T>(text.str(), file.string(), error);
}

template <>
const char* CatalogueLoader::FileName<DataGame>() { return "DataGame.json"; }
template <>
const char* CatalogueLoader::FileName<DataTexture>() { return "DataTexture.json"; }
template <>
const char* CatalogueLoader::FileName<DataLuckyWheel>() { return "DataLuckyWheel.json"; }
template <>
const char* CatalogueLoader::FileName<DataRewardEndGame>() { return "DataRewardEndGame.json"; }
template <>
const char* CatalogueLoader::FileName<DataShopSkin>() { return "DataShopSkin.json"; }
template <>
const char* CatalogueLoader::FileName<DataShopIap>() { return "DataShopIap.json"; }
template <>
const char* CatalogueLoader::FileName<DataNotification>() { return "DataNotification.json"; }
template <>
const char* CatalogueLoader::FileName<DataTextureSkin>() { return "DataTextureSkin.json"; }
template <>
const char* CatalogueLoader::FileName<StorageContent>() { return "TemplateStorage.json"; }

#define ICONRUSH_CATALOGUE(T)                                                                            \
    template std::shared_ptr<T> CatalogueLoader::Parse<T>(std::string_view, const std::string&, CatalogueError&); \
    template std::shared_ptr<T> CatalogueLoader::Load<T>(const std::filesystem::path&, CatalogueError&);
ICONRUSH_CATALOGUE(DataGame)
ICONRUSH_CATALOGUE(DataTexture)
ICONRUSH_CATALOGUE(DataLuckyWheel)
ICONRUSH_CATALOGUE(DataRewardEndGame)
ICONRUSH_CATALOGUE(DataShopSkin)
ICONRUSH_CATALOGUE(DataShopIap)
ICONRUSH_CATALOGUE(DataNotification)
ICONRUSH_CATALOGUE(DataTextureSkin)
ICONRUSH_CATALOGUE(StorageContent)
#undef ICONRUSH_CATALOGUE
