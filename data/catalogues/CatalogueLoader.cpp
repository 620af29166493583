/*
 * Turns the text of a catalogue document into a filled record, or into an error that names the
 * file and the member. Load reads the file and hands its text to Parse, which picks the Read
 * overload for the record type and runs it under one shared set of rules. Each Read takes the
 * fields first and then checks what a single field cannot show, such as list lengths, repeats and
 * missing enumeration entries. Those checks run only while the reader has not failed, because
 * after a fault the members may not hold what the document says.
 */
#include "data/catalogues/CatalogueLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "data/catalogues/DataGame.h"
#include "data/catalogues/DataLuckyWheel.h"
#include "data/catalogues/DataNotification.h"
#include "data/catalogues/DataRewardEndGame.h"
#include "data/catalogues/DataShopIap.h"
#include "data/catalogues/DataShopSkin.h"
#include "data/catalogues/DataTexture.h"
#include "data/catalogues/DataTextureSkin.h"
#include "data/catalogues/StorageContent.h"
#include "engine/content/FieldDocument.h"
#include "framework/TypeHuman.h"
#include "framework/typeTrap.h"

namespace {

using engine::AtLeast;
using engine::Empty;
using engine::FieldReader;

// Every member is required, texts are not empty, enumerations are written by name.
constexpr engine::FieldRules kCatalogueRules{.required = true, .nonEmptyText = true, .namesOnly = true};

// Builds the member path of a list element for error messages: key "Datas" with i = 3 gives
// "Datas[3]".
std::string Index(std::string_view key, std::size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

void Read(const FieldReader& f, DataGame& d) {
    // Read ahead of the other fields because its length is tied to TypeHuman: adding a form to
    // that enumeration makes every existing document fail here until it gets a tag for it.
    READ_FIELDS(f, d, Tag_Hero_Follow_Enum);
    if (!f.failed() && d.Tag_Hero_Follow_Enum.size() != EnumTraits<TypeHuman>::members.size())
        f.Fail("Tag_Hero_Follow_Enum", "needs one tag per TypeHuman value (" +
                                           std::to_string(EnumTraits<TypeHuman>::members.size()) + "), in value order");
    // insert() reports false in .second when the tag is already in the set, so the fault lands on
    // the later of two equal tags, and the loop ends there.
    std::set<std::string> tags;
    for (std::size_t i = 0; !f.failed() && i < d.Tag_Hero_Follow_Enum.size(); ++i)
        if (!tags.insert(d.Tag_Hero_Follow_Enum[i]).second) f.Fail(Index("Tag_Hero_Follow_Enum", i), "repeats a tag");

    READ_FIELDS(f, d, Player_Template, Bot_Template, Icon_Template);
    READ_FIELD(f, d, Trap_Template, Empty::Allowed);
    READ_FIELD(f, d, Buff_Template, Empty::Allowed);
    READ_FIELDS(f, d, Maps);

    // Written as {"Water": ["Aqua_Man", ...], ...}; held by typeTrap value.
    std::map<typeTrap, std::vector<TypeHuman>> lanes;
    // Read into a local map first, because the document is keyed by trap name while the record
    // wants rows that can be indexed by number.
    f.Get("IdHero_Pass_IdTrap", lanes);
    // One row per typeTrap member, created up front and empty. The row number is the numeric value
    // of the trap, so the enumeration's values have to run from 0 without gaps; a value beyond the
    // member count would index past the end of this table.
    std::vector<std::vector<int>> pass(EnumTraits<typeTrap>::members.size());
    for (const auto& [kind, forms] : lanes) {
        auto& lane = pass[static_cast<std::size_t>(kind)];
        for (std::size_t i = 0; !f.failed() && i < forms.size(); ++i) {
            // A plain search of the row built so far. After a repeat the form is still appended,
            // but the failed reader stops the loop and the table is never stored.
            if (std::find(lane.begin(), lane.end(), static_cast<int>(forms[i])) != lane.end())
                f.Fail(Index("IdHero_Pass_IdTrap." + std::string(ToString(kind)), i), "repeats a form");
            lane.push_back(static_cast<int>(forms[i]));
        }
    }
    // Asks only whether the key is present, so a trap that no form is listed for still has to be
    // written, with its list left empty.
    for (const EnumMember<typeTrap>& kind : EnumTraits<typeTrap>::members)
        if (!f.failed() && !lanes.contains(kind.value))
            f.Fail("IdHero_Pass_IdTrap", "needs an entry for every typeTrap; " + std::string(kind.name) + " is missing");
    // Stored only after the repeat and completeness checks, so the record never receives a table
    // that failed either of them.
    if (!f.failed()) d.IdHero_Pass_IdTrap = std::move(pass);

    READ_FIELDS(f, d, Length_Maps);
    // Together with the check below, this keeps the value between 1 and the number of TypeHuman
    // members, both included.
    READ_FIELD(f, d, HumanAmount, AtLeast(1));
    if (!f.failed() && d.HumanAmount > static_cast<int>(EnumTraits<TypeHuman>::members.size()))
        f.Fail("HumanAmount", "must not exceed the number of forms (" +
                                  std::to_string(EnumTraits<TypeHuman>::members.size()) + ")");
    // The macros are given no separate key, so the member's own spelling is also the name in the
    // document. Changing the spelling of a field here means changing the JSON files with it.
    READ_FIELD(f, d, Number_Icon_In_Gruond, AtLeast(0));
    READ_FIELDS(f, d, Space_Instan_X, Space_Instan_Z);
    READ_FIELD(f, d, number_Icon_In_a_Row, AtLeast(0));
    READ_FIELD(f, d, Inscreate_Scale_Each_Icon, AtLeast(0));
    READ_FIELD(f, d, Max_Scale, AtLeast(0));
    READ_FIELDS(f, d, Force);
    READ_FIELD(f, d, Time_Revive_After_Vacham, AtLeast(0));
    READ_FIELD(f, d, Speed, AtLeast(0));
    READ_FIELD(f, d, SpeedUp, AtLeast(0));
    READ_FIELD(f, d, SpeedDown, AtLeast(0));
    READ_FIELD(f, d, Time_SpeedUp, AtLeast(0));
    READ_FIELD(f, d, Time_SpeedDown, AtLeast(0));
    READ_FIELD(f, d, Time_Sword, AtLeast(0));
    READ_FIELD(f, d, MaxFind_Icon, AtLeast(0));
    READ_FIELD(f, d, MinFind_Icon, AtLeast(0));
    READ_FIELD(f, d, Rate_Find_Player, AtLeast(0));
    READ_FIELD(f, d, Rate_Find_When_Has_Weapon, AtLeast(0));
    READ_FIELD(f, d, Rate_Find_True_Bridge, AtLeast(0));
    READ_FIELD(f, d, Sau_May_Giay_Thi_Tu_Bo, AtLeast(0));
    READ_FIELD(f, d, CoinAddInGame, AtLeast(0));
    // The heart bars divide by the two healths.
    READ_FIELD(f, d, HeartBoss, AtLeast(1));
    READ_FIELD(f, d, HeartPlayer, AtLeast(1));
    READ_FIELD(f, d, DamageBoss, AtLeast(0));
    READ_FIELD(f, d, DamagePlayer, AtLeast(0));
    READ_FIELD(f, d, TimeBossHit, AtLeast(0));
    READ_FIELD(f, d, TimeBonus, AtLeast(0));
    // No AtLeast on these two, so no lower bound is checked, unlike the speeds and times around
    // them.
    READ_FIELDS(f, d, ForceX1Finish, BaseForceFinish);
    READ_FIELD(f, d, SpeedClimb, AtLeast(0));
    READ_FIELD(f, d, SpeedRun, AtLeast(0));
    READ_FIELDS(f, d, Color_S_Insceate);
    READ_FIELD(f, d, Time_delay_Respawn_Bonus, AtLeast(0));
    READ_FIELD(f, d, Time_Show_Ads, AtLeast(0));
}

void Read(const FieldReader& f, DataTexture& d) {
    // The item icon lists have no minimum length here; only the backgrounds do, and more than two
    // of those are accepted.
    READ_FIELDS(f, d, ListIconHats, ListIconSkins, ListIconPets, ListIconSkills, ListSprBgItemShops);
    if (!f.failed() && d.ListSprBgItemShops.size() < 2)
        f.Fail("ListSprBgItemShops", "needs the normal and the equipped cell background");
    READ_FIELDS(f, d, IconCoin, IconCoinLuckyWheel, ListIconSprKey);
    // Exactly two here, the full key and then the empty one; unlike the backgrounds, a third entry
    // is refused.
    if (!f.failed() && d.ListIconSprKey.size() != 2) f.Fail("ListIconSprKey", "needs exactly the full and the empty key");
    READ_FIELDS(f, d, ListNameHats, ListNameSkins, ListNamePets, ListNameSkills);
    // A name list, when given, names every item of its icon list.
    const auto sameLength = [&](const char* field, const std::vector<std::string>& names,
                                const std::vector<std::string>& icons) {
        // An empty name list passes whatever the number of icons. With three icons, three names
        // pass, while two fail with "has 2 names for 3 icons".
        if (!f.failed() && !names.empty() && names.size() != icons.size())
            f.Fail(field, "has " + std::to_string(names.size()) + " names for " + std::to_string(icons.size()) + " icons");
    };
    sameLength("ListNameHats", d.ListNameHats, d.ListIconHats);
    sameLength("ListNameSkins", d.ListNameSkins, d.ListIconSkins);
    sameLength("ListNamePets", d.ListNamePets, d.ListIconPets);
    sameLength("ListNameSkills", d.ListNameSkills, d.ListIconSkills);
}

// Shared by the wheel's free rewards and the end-of-game track, which differ only in the smallest
// NumberWin: the wheel passes 0 and the track passes 1.
void ReadReward(const FieldReader& f, RewardEndGame& r, int minWins) {
    READ_FIELDS(f, r, Type);
    READ_FIELD(f, r, Id, AtLeast(0));
    READ_FIELD(f, r, NumberWin, AtLeast(minWins));
    READ_FIELD(f, r, NumberCoinReplace, AtLeast(0));
}

// The wheel's artwork and its spin angles are made for eight pieces.
constexpr std::size_t kWheelPieces = 8;

void Read(const FieldReader& f, DataLuckyWheel& d) {
    READ_FIELD(f, d, NumberSpinDaily, AtLeast(0));
    // The lambda runs once per slot with a reader for that slot, so a fault inside it is reported
    // against the slot's own member.
    READ_FIELD(f, d, ListDataRewrds, [](DataRewardLuckyWheel& r, const FieldReader& slot) {
        READ_FIELDS(slot, r, Type);
        READ_FIELD(slot, r, IdType, AtLeast(0));
        READ_FIELD(slot, r, Amount, AtLeast(0));
        READ_FIELD(slot, r, NumberCoinReplace, AtLeast(0));
    });
    // Can only be checked once the whole list is in; seven or nine valid slots are refused just as
    // an invalid slot is.
    if (!f.failed() && d.ListDataRewrds.size() != kWheelPieces)
        f.Fail("ListDataRewrds", "needs exactly " + std::to_string(kWheelPieces) + " slots, one per piece of the wheel");
    READ_FIELD(f, d, ListDataReceiveFrees, [](RewardEndGame& r, const FieldReader& m) { ReadReward(m, r, 0); });
}

void Read(const FieldReader& f, DataRewardEndGame& d) {
    // A reward needs at least one win, or it would be offered before any.
    READ_FIELD(f, d, Datas, [](RewardEndGame& r, const FieldReader& m) { ReadReward(m, r, 1); });
    if (!f.failed() && d.Datas.empty()) f.Fail("Datas", "the reward track needs at least one reward");
}

// A list of flag names, e.g. ["COIN", "VIDEO"]; [] is NONE.
void ReadFlags(const FieldReader& f, std::string_view key, TypeUnlockSkin& out) {
    std::vector<TypeUnlockSkin> flags;
    // On a failed read `out` keeps the value it had; the caller sees the fault through the reader.
    if (!f.Get(key, flags)) return;
    TypeUnlockSkin parsed = TypeUnlockSkin::NONE;
    // Starts from NONE and folds in one flag at a time, so ["COIN", "VIDEO"] ends as COIN | VIDEO
    // and an empty list stays NONE.
    for (TypeUnlockSkin flag : flags) parsed = parsed | flag;
    out = parsed;
}

void ReadShopList(const FieldReader& f, std::string_view key, std::vector<DataShop>& out) {
    // The key comes in as a parameter, so the four shop lists share one set of item rules and
    // errors still name the list at fault.
    f.Get(key, out, [](DataShop& s, const FieldReader& item) {
        READ_FIELD(item, s, idSkin, AtLeast(0));
        READ_FIELD(item, s, typeUnlock, ReadFlags);
        READ_FIELD(item, s, numberVideoUnlock, AtLeast(0));
        READ_FIELD(item, s, numberCoinUnlock, AtLeast(0));
        READ_FIELD(item, s, levelUnlock, AtLeast(0));
    });
    // The set is local to one call, so an id must be unique within its own list but may appear in
    // several lists. Ids 0, 1, 1 in listDataShopHats fail at "listDataShopHats[2].idSkin".
    std::set<int> ids;
    for (std::size_t i = 0; !f.failed() && i < out.size(); ++i)
        if (!ids.insert(out[i].idSkin).second) f.Fail(Index(key, i) + ".idSkin", "repeats an item of this list");
}

void Read(const FieldReader& f, DataShopSkin& d) {
    // READ_FIELD accepts a function in place of a rule; ReadShopList receives the reader, the key
    // and the member to fill.
    READ_FIELD(f, d, listDataShopHats, ReadShopList);
    READ_FIELD(f, d, listDataShopSkins, ReadShopList);
    READ_FIELD(f, d, listDataShopPets, ReadShopList);
    READ_FIELD(f, d, listDataShopSkills, ReadShopList);
}

void Read(const FieldReader& f, DataShopIap& d) {
    READ_FIELD(f, d, dictInfoPackage, [](InfoPackage& info, const FieldReader& p) {
        READ_FIELDS(p, info, name);
        READ_FIELD(p, info, listRewardPack, [](DataElementGift& gift, const FieldReader& g) {
            READ_FIELDS(g, gift, type);
            READ_FIELD(g, gift, amount, AtLeast(0));
        });
        // Checked inside the pack's own reader, so the error path leads to the pack concerned and
        // not just to the dictionary.
        if (!p.failed() && info.listRewardPack.empty()) p.Fail("listRewardPack", "a pack must grant something");
    });
    // NONE is a proper member name of IdPack and therefore parses as a key, which is why it has to
    // be refused separately.
    if (!f.failed() && d.dictInfoPackage.contains(IdPack::NONE)) f.Fail("dictInfoPackage.NONE", "NONE is not a pack");
    // The mirror of the check above: every IdPack except NONE must have an entry, so a new pack in
    // the enumeration needs one in the document too.
    for (const EnumMember<IdPack>& pack : EnumTraits<IdPack>::members)
        if (!f.failed() && pack.value != IdPack::NONE && !d.dictInfoPackage.contains(pack.value))
            f.Fail("dictInfoPackage", "needs every pack; " + std::string(pack.name) + " is missing");
}

void Read(const FieldReader& f, DataNotification& d) {
    READ_FIELD(f, d, DictDataNoti,
               [](DataNoti& noti, const FieldReader& n) { READ_FIELDS(n, noti, ListTitles, ListContents); });
    // Both reminders that are ever planned draw a title and a text.
    for (TypeNoti kind : {TypeNoti::Spin, TypeNoti::Open_App}) {
        // After a fault the dictionary may be incomplete, and looking further would blame a
        // reminder for being missing when something else was wrong.
        if (f.failed()) break;
        const auto it = d.DictDataNoti.find(kind);
        const std::string name(ToString(kind));
        // The order of this chain matters: the iterator may be dereferenced only once it is known
        // not to be end(). Kinds other than the two in the loop are not required by this check.
        if (it == d.DictDataNoti.end()) f.Fail("DictDataNoti", name + " is missing");
        else if (it->second.ListTitles.empty()) f.Fail("DictDataNoti." + name + ".ListTitles", "needs at least one title");
        else if (it->second.ListContents.empty()) f.Fail("DictDataNoti." + name + ".ListContents", "needs at least one text");
    }
}

// A table keyed by Skin names that must hold every skin.
constexpr auto kEverySkin = [](const FieldReader& f, std::string_view key, auto& values) {
    // `values` is a generic parameter, so the same check serves both the colour and the texture
    // table. Any map with Skin keys and contains() will do.
    if (!f.Get(key, values)) return;
    for (const EnumMember<Skin>& skin : EnumTraits<Skin>::members)
        if (!f.failed() && !values.contains(skin.value))
            f.Fail(key, "needs every Skin; " + std::string(skin.name) + " is missing");
};

void Read(const FieldReader& f, DataTextureSkin& d) {
    READ_FIELD(f, d, dictColorSkin, kEverySkin);
    READ_FIELD(f, d, dictTextureSkin, kEverySkin);
    READ_FIELDS(f, d, bodyOutlineMaterials, hatOutlineMaterials);
}

void Read(const FieldReader& f, StorageContent& d) {
    READ_FIELDS(f, d, Hats);
    READ_FIELD(f, d, DefaultHat, Empty::Allowed);
    READ_FIELDS(f, d, skyboxes);
    if (!f.failed() && d.skyboxes.empty()) f.Fail("skyboxes", "needs at least one sky material");
    READ_FIELDS(f, d, Pets);
    // Bots draw pets 0 to 4.
    if (!f.failed() && d.Pets.size() < 5) f.Fail("Pets", "needs the pet templates 0 to 4 at least");
    READ_FIELDS(f, d, FxCartoon, FxTeleport, FxSlow, FxSword, FxFlame, FxLoot, FxSpeedup, Shader_Fade);
}

}  // namespace

// Read(f, *record) is chosen by the record type, and only overloads declared above this template
// are found, so a Read for a new catalogue belongs in the namespace above. The record is returned
// only when the whole document was accepted; otherwise it is freed on return and the caller gets
// null.
template <class T>
std::shared_ptr<T> CatalogueLoader::Parse(std::string_view text, const std::string& fileName, CatalogueError& error) {
    auto record = std::make_shared<T>();
    engine::FieldDocument document(fileName, text, kCatalogueRules);
    if (document.Read([&](const FieldReader& f) { Read(f, *record); })) {
        // Clears what an earlier failed call may have left, so a caller can reuse one error object
        // for several catalogues.
        error = CatalogueError{};
        return record;
    }
    error = CatalogueError{fileName, document.error().field, document.error().message};
    return nullptr;
}

template <class T>
std::shared_ptr<T> CatalogueLoader::Load(const std::filesystem::path& file, CatalogueError& error) {
    // Passing an error_code picks the overload that does not throw; a path that cannot be examined
    // simply counts as not being a regular file. The code itself is not needed, since the open
    // check below reports the failure.
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ignored)) in.open(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // A stream that was never opened still tests as good, so is_open() is what catches a missing
    // file or a directory. An empty file gets past this point with empty text, and Parse decides
    // on it.
    if (!in.is_open() || in.bad()) {
        error = CatalogueError{file.string(), "", "missing or unreadable"};
        return nullptr;
    }
    // Errors from here on carry the path as it was given to Load, the same form as in the
    // unreadable case above.
    return Parse<T>(text.str(), file.string(), error);
}

// These return string literals, which live as long as the program, so callers have nothing to
// free. The header declares each specialisation, so that other sources do not instantiate the
// undefined general template.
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
// The one file name that differs from its record type: StorageContent is read from
// TemplateStorage.json.
template <>
const char* CatalogueLoader::FileName<StorageContent>() { return "TemplateStorage.json"; }

// The bodies of Parse and Load are visible only in this source, so other sources can link only
// against the instantiations made here. For a type left out of the list, a call elsewhere compiles
// but fails to link.
#define ICONRUSH_CATALOGUE(T)                                                                            \
    template std::shared_ptr<T> CatalogueLoader::Parse<T>(std::string_view, const std::string&, CatalogueError&); \
    template std::shared_ptr<T> CatalogueLoader::Load<T>(const std::filesystem::path&, CatalogueError&);
// A new catalogue needs a line here, a Read overload above Parse, and a FileName specialisation
// declared in the header.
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
